#!/bin/bash
# Prints the class of a window's WM_CLASS, the name of its program, byte for byte.
line=$("$(dirname "$0")/listWindows.sh" "$1") && [ -n "$line" ] || exit 1
printf '%s' "${line##*$'\t'}"
