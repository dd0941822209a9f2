#!/bin/bash
# Brings the window of the named program to the front and pastes the clipboard into it.
# The window is the one chooseWindow.sh picks from the top of the stacking order. Only
# the keys are sent here: the clipboard's owner (this program) serves the paste once the
# script has returned. The runner hands back nothing of a script that failed, so the
# outcome is printed:
#   pasted    the paste keys went to the program's window
#   missing   the program has no window open
#   inactive  its window did not come to the front within 3 s
here=$(dirname "$0")
windows=$("$here/listWindows.sh") || exit 1
window=$(printf '%s\n' "$windows" | "$here/chooseWindow.sh" "$1") || { echo missing; exit 0; }
# Activating restores a minimised window and switches to its desktop. --sync waits until
# the window manager has made it the active window, which a window may never become.
timeout 3 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || { echo inactive; exit 0; }
# Two calls: chained after a search, xdotool would send the keys as synthetic events,
# which most programs ignore.
xdotool key --clearmodifiers ctrl+v || exit 1
echo pasted
