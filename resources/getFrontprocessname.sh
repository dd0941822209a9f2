#!/bin/bash
# Prints the name of the program whose window is active: the class of its WM_CLASS, or
# of the window it belongs to when it is a dialog (getWindowClass.sh).
window=$(xdotool getactivewindow 2>/dev/null) || exit 1
exec "$(dirname "$0")/getWindowClass.sh" "$window"
