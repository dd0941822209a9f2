#!/bin/bash
# Brings the window of the named program to the front for a paste of the clipboard. The
# window is the one chooseWindow.sh picks from the top of the stacking order. The paste
# keys follow from sendPasteKeys.sh once the program watches its clipboard, so that only
# a fetch after the keys counts as the paste. The runner hands back nothing of a script
# that failed, so the outcome is printed:
#   active ID  the program's window ID is in front, ready for the paste
#   missing    the program has no window open
#   covered    another window of the program came to the front instead
#   inactive   its window did not come to the front within 3 s
#   elsewhere  with --in-front second: another window stands in front
# (activateWindow.sh brings it forward.) With --in-front the window is not brought
# forward, only looked at: the program brought it forward as the teacher asked for the
# text, and whatever she went over to since is hers, this program's windows too.
here=$(dirname "$0")
windows=$("$here/listWindows.sh") || exit 1
window=$(printf '%s\n' "$windows" | "$here/chooseWindow.sh" "$1") || { echo missing; exit 0; }
if [ "$2" = --in-front ]; then
  front=$("$here/frontWindow.sh" "$window" "$1")
  [ "$front" != inactive ] || front=elsewhere
else
  front=$("$here/activateWindow.sh" "$window" "$1")
fi
if [ "$front" = active ]; then
  echo "active $window"
else
  echo "$front"
fi
