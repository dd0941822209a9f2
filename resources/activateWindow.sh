#!/bin/bash
# Brings WINDOW (0x and hexadecimal digits) of the program NAME to the front for a paste
# and prints what stands in front then, as frontWindow.sh tells it:
#   active    WINDOW is the active window
#   covered   another window of the program came to the front instead (a window
#             manager brings a dialog that blocks the document forward with it)
#   inactive  WINDOW did not come to the front within 3 s, or names no window
# Activating restores a minimised window and switches to its desktop. The window manager
# gets up to 3 s to make it the active window, which a window may never become. Once
# another window of the program has stood in front for a while, it is taken to stay there.
here=$(dirname "$0")
[[ $1 =~ ^0x[0-9a-fA-F]{1,8}$ ]] || { echo inactive; exit 0; }
xdotool windowactivate "$1" >/dev/null 2>&1
end=$((${EPOCHREALTIME/[.,]/} + 3000000))
covered_since=
while :; do
  front=$("$here/frontWindow.sh" "$1" "$2")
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
echo "$front"
