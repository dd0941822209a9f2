#!/bin/bash
# Sends the paste keys to WINDOW of the program NAME, which setSelectionWithPaste.sh
# brought to the front, once more making sure that it is still the active window: keys
# that a dialog in front received would paste into the dialog. Where a window of another
# program came to the front meanwhile (the teacher clicked into this program while the
# keys waited), WINDOW is brought forward again as it was at first. Prints "sent", else
# what stands in front (frontWindow.sh); nothing when xdotool failed.
# A call of its own: chained after a search, xdotool would send the keys as synthetic
# events, which most programs ignore.
here=$(dirname "$0")
front=$("$here/frontWindow.sh" "$1" "$2")
[ "$front" = inactive ] && front=$("$here/activateWindow.sh" "$1" "$2")
[ "$front" = active ] || { echo "$front"; exit 0; }
# Only the keys pressed here are released here. Clearing the modifiers held at the start
# would press them again at the end on the X server's test keyboard, where they then stay
# held after the teacher has let go of hers (the Control of Ctrl+U, "Übernehmen").
xdotool key ctrl+v || exit 1
echo sent
