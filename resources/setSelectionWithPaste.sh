#!/bin/bash
# Brings the window of the named program to the front for a paste of the clipboard. The
# window is the one chooseWindow.sh picks from the top of the stacking order. The paste
# keys follow from sendPasteKeys.sh once the program watches its clipboard, so that only
# a fetch after the keys counts as the paste. The runner hands back nothing of a script
# that failed, so the outcome is printed:
#   active ID  the program's window ID is in front, ready for the paste
#   missing    the program has no window open
#   covered    another window of the program came to the front instead (a window
#              manager brings a dialog that blocks the document forward with it)
#   inactive   its window did not come to the front within 3 s
here=$(dirname "$0")
windows=$("$here/listWindows.sh") || exit 1
window=$(printf '%s\n' "$windows" | "$here/chooseWindow.sh" "$1") || { echo missing; exit 0; }
# Activating restores a minimised window and switches to its desktop. The window manager
# gets up to 3 s to make it the active window, which a window may never become. A window
# manager brings a dialog that blocks the document forward in its place: once another
# window of the program has stood in front for a while, it is taken to stay there.
xdotool windowactivate "$window" >/dev/null 2>&1
end=$((${EPOCHREALTIME/[.,]/} + 3000000))
covered_since=
while :; do
  front=$("$here/frontWindow.sh" "$window" "$1")
  now=${EPOCHREALTIME/[.,]/}
  [ "$front" = active ] && break
  if [ "$front" = covered ]; then
    covered_since=${covered_since:-$now}
    [ $((now - covered_since)) -lt 400000 ] || break
  else
    covered_since=
  fi
  [ "$now" -lt "$end" ] || break
  sleep 0.03
done
if [ "$front" = active ]; then
  echo "active $window"
else
  echo "$front"
fi
