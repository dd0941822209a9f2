#!/bin/bash
# Lets the user click a window and prints its program's name (its window class, or for a
# dialog the class of the window it belongs to); nothing when the user cancels the choice.
window=$(xdotool selectwindow 2>/dev/null) || exit 0
exec "$(dirname "$0")/getWindowClass.sh" "$window"
