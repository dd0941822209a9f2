#!/bin/bash
# Prints the four-character creator code of the program whose window is active:
# 'QXMb' for this program, 'QXMg' for the report program, nothing for any other.
# Given a program name (a window class), prints the code of that program instead;
# getCreatorToProcName.sh relies on this, so the table below is the only one.
# Runs on every focus loss of the program, which does not wait for it.
if [ $# -gt 0 ]; then
  class=$1
else
  class=$("$(dirname "$0")/getFrontprocessname.sh")
fi

# Qt takes the window class from the application name; both spellings are ours.
case "${class,,}" in
  zarazavur | "ra zarazavur") echo QXMb ;;
  kobalund*) echo QXMg ;;
esac
