#!/bin/bash
# Sends the paste keys to WINDOW of the program NAME, which setSelectionWithPaste.sh
# brought to the front, once more making sure that it is still the active window: keys
# that a dialog in front received would paste into the dialog. Prints "sent", else what
# frontWindow.sh saw; nothing when xdotool failed.
# A call of its own: chained after a search, xdotool would send the keys as synthetic
# events, which most programs ignore.
front=$("$(dirname "$0")/frontWindow.sh" "$1" "$2")
[ "$front" = active ] || { echo "$front"; exit 0; }
# Only the keys pressed here are released here. Clearing the modifiers held at the start
# would press them again at the end on the X server's test keyboard, where they then stay
# held after the teacher has let go of hers (the Control of Ctrl+U, "Übernehmen").
xdotool key ctrl+v || exit 1
echo sent
