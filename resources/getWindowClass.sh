#!/bin/bash
# Prints the name of the program that WINDOW (decimal, as xdotool prints it) belongs
# to: the class of its WM_CLASS, byte for byte. A window that belongs to another (a
# dialog of a document) counts as that window's program, as a toolkit may give its
# dialogs a class of their own; an owner without a class, such as the hidden window a
# toolkit makes its dialogs without a parent belong to, leaves the dialog's own.
here=$(dirname "$0")
[[ $1 =~ ^[0-9]{1,10}$ ]] || exit 1
printf -v window '0x%x' "$((10#$1))"
class=
# A dialog of a dialog leads on to the document; owners that name each other in a
# circle end after a few steps.
for _ in 1 2 3 4; do
  line=$("$here/listWindows.sh" "$window") && [ -n "$line" ] || break
  IFS=$'\t' read -r _ _ _ _ _ _ _ owner _ <<< "$line"
  [ -z "${line##*$'\t'}" ] || class=${line##*$'\t'}
  [ "$owner" != own ] || break
  window=$owner
done
[ -n "$class" ] || exit 1
printf '%s' "$class"
