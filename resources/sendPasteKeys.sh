#!/bin/bash
# Sends the paste keys to the window in front, which setSelectionWithPaste.sh brought
# there. Prints "sent"; nothing when xdotool failed.
# A call of its own: chained after a search, xdotool would send the keys as synthetic
# events, which most programs ignore.
xdotool key --clearmodifiers ctrl+v || exit 1
echo sent
