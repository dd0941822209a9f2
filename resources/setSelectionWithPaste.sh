#!/bin/bash
# Brings the window of the named program to the front and pastes the clipboard into it.
# The name is a window class or a program file's name, matched whole and ignoring case
# against the class and the instance name of the visible windows.
name=$1
[ -n "$name" ] || exit 1
if [ "${name,,}" = "openoffice.org" ]; then
  # Stored in place of "soffice.bin"; the office suite's windows carry either name.
  pattern='^(soffice.*|openoffice.*|libreoffice.*)$'
else
  pattern="^$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
fi
window=$(xdotool search --onlyvisible --limit 1 --class --classname "$pattern")
[ -n "$window" ] || exit 1
# Two calls: chained after a search, xdotool would send the keys as synthetic events,
# which most programs ignore. Only the keys are sent here: the clipboard's owner (this
# program) serves the paste once the script has returned.
exec xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+v
