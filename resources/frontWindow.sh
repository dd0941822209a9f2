#!/bin/bash
# Tells what stands in front for a paste into WINDOW of the program NAME: prints
#   active    WINDOW is the active window
#   covered   another window of the program is, or a window that belongs to WINDOW (a
#             dialog of the document, whatever class its toolkit gives it)
#   inactive  a window of some other program is, or none
# The paste keys go to the active window; they are sent only when it is WINDOW.
here=$(dirname "$0")
active=$(xdotool getactivewindow 2>/dev/null) || { echo inactive; exit 0; }
window=$(printf '0x%x' "$(($1))")
if [ "$active" = "$(($1))" ]; then
  echo active
elif [[ $(xprop -id "$active" WM_TRANSIENT_FOR 2>/dev/null) == *"# $window" ]] \
  || "$here/listWindows.sh" "$(printf '0x%x' "$active")" | "$here/chooseWindow.sh" --any "$2" >/dev/null; then
  echo covered
else
  echo inactive
fi
