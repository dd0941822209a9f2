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
#   elsewhere  with --from-here second: a window of another program stands in front
# (activateWindow.sh brings it forward.) The program's transfers ask --from-here: the
# window is then brought forward only from this program's windows or the target's own,
# never from under the teacher's hands in another program she went to while the texts
# before were pasted.
here=$(dirname "$0")
windows=$("$here/listWindows.sh") || exit 1
window=$(printf '%s\n' "$windows" | "$here/chooseWindow.sh" "$1") || { echo missing; exit 0; }
if [ "$2" = --from-here ] && [ "$("$here/frontWindow.sh" "$window" "$1")" = inactive ]; then
  "$here/ownWindowInFront.sh" || { echo elsewhere; exit 0; }
fi
front=$("$here/activateWindow.sh" "$window" "$1")
if [ "$front" = active ]; then
  echo "active $window"
else
  echo "$front"
fi
