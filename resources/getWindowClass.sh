#!/bin/bash
# Prints the class of a window's WM_CLASS, the name of its program, byte for byte.
# xprop's usual output escapes quotes, backslashes and letters beyond ASCII, so the
# property is read as hexadecimal bytes: the instance name, a 0, the class, a 0.
hex=$(xprop -id "$1" -notype -f WM_CLASS 8x ':$0+' WM_CLASS 2>/dev/null) || exit 1
read -ra bytes <<< "${hex#*:}"
field=0
class=
for byte in "${bytes[@]}"; do
  byte=${byte%,}
  case $byte in
    0x0) field=$((field + 1)) ;;
    0x[0-9a-f] | 0x[0-9a-f][0-9a-f]) [ $field -eq 1 ] && class+="\\x${byte#0x}" ;;
    *) exit 1 ;; # "not found."
  esac
  [ $field -lt 2 ] || break
done
printf '%b' "$class"
