#!/bin/bash
# Prints the name of the program whose window is active: the class of its WM_CLASS.
xprop -id "$(xdotool getactivewindow)" WM_CLASS 2>/dev/null |
  sed -n 's/^WM_CLASS([^)]*) = ".*", "\(.*\)"$/\1/p'
