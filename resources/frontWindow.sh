#!/bin/bash
# Tells what stands in front for a paste into WINDOW (0x and hexadecimal digits) of the
# program NAME: prints
#   active    WINDOW is the active window
#   covered   another window of the program is, or a window that belongs to WINDOW (a
#             dialog of the document, whatever class its toolkit gives it)
#   inactive  a window of some other program is, or none, or WINDOW names no window
# The paste keys go to the active window; they are sent only when it is WINDOW.
here=$(dirname "$0")
[[ $1 =~ ^0x[0-9a-fA-F]{1,8}$ ]] || { echo inactive; exit 0; }
# Both ids are checked to be digits before they are read as numbers, and then written
# alike, as xprop writes them.
printf -v window '0x%x' "$((16#${1#0x}))"
active=$(xdotool getactivewindow 2>/dev/null) && [[ $active =~ ^[0-9]{1,10}$ ]] || { echo inactive; exit 0; }
printf -v active '0x%x' "$((10#$active))"
if [ "$active" = "$window" ]; then
  echo active
  exit 0
fi
line=$("$here/listWindows.sh" "$active")
IFS=$'\t' read -r _ _ _ _ _ _ _ owner _ <<< "$line"
if [ "$owner" = "$window" ] || printf '%s\n' "$line" | "$here/chooseWindow.sh" --any "$2" >/dev/null; then
  echo covered
else
  echo inactive
fi
