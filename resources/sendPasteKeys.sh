#!/bin/bash
# Sends the paste keys to WINDOW of the program NAME, which setSelectionWithPaste.sh
# brought to the front, once more making sure that it is still the active window: keys
# that a dialog in front received would paste into the dialog. Prints "sent", else what
# stands in front (frontWindow.sh), or "held" where a modifier key stayed held; nothing
# when a tool failed.
# WINDOW is never brought forward again: any other window in front, this program's too,
# is where the teacher works now, and what she types there must not go into the
# document. She may have clicked there after the program looked, so the script looks
# for itself.
# A call of its own: chained after a search, xdotool would send the keys as synthetic
# events, which most programs ignore.
here=$(dirname "$0")
front=$("$here/frontWindow.sh" "$1" "$2")
[ "$front" = active ] || { echo "$front"; exit 0; }

# The keys go as Ctrl+V alone: with a modifier the teacher holds they would be another
# shortcut (Ctrl+Shift+V opens a word processor's dialog for a special paste). Every
# modifier key held down is released, and none is pressed again afterwards: pressed
# again on the X server's test keyboard, it stays held after she has let go of hers (the
# Control of Ctrl+U). Where a key stays held all the same, as one on her own keyboard
# may, the keys wait up to 2 s for her to let go of it.
end=$((${EPOCHREALTIME/[.,]/} + 2000000))
waited=
while :; do
  held=$("$here/heldModifiers") || exit 1
  [ -n "$held" ] || break
  [ "${EPOCHREALTIME/[.,]/}" -lt "$end" ] || { echo held; exit 0; }
  [ -z "$waited" ] || sleep 0.03
  # shellcheck disable=SC2086 # one key code a word
  xdotool keyup $held || exit 1
  waited=yes
done
# While she held a key, something else may have come to the front.
if [ -n "$waited" ]; then
  front=$("$here/frontWindow.sh" "$1" "$2")
  [ "$front" = active ] || { echo "$front"; exit 0; }
fi
xdotool key ctrl+v || exit 1
echo sent
