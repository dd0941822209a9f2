#!/bin/bash
# Lets the user click a window and prints its program's name (its window class);
# nothing when the user cancels the choice.
window=$(xdotool selectwindow 2>/dev/null) || exit 0
xprop -id "$window" WM_CLASS 2>/dev/null |
  sed -n 's/^WM_CLASS([^)]*) = ".*", "\(.*\)"$/\1/p'
