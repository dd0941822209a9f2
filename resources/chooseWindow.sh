#!/bin/bash
# Reads window descriptions (listWindows.sh), topmost first, and prints the id of the
# first document window of the named program: the one the teacher worked in last.
# Minimised windows and windows on another desktop count, as activating restores them.
# Helper windows never do: override-redirect ones, unmapped ones that the window
# manager does not hide, tiny ones (GTK makes a 1x1 one during a drag), those of a
# type other than normal or dialog, and those that belong to another window (a dialog
# of a document). With --any first, the first window of the program of whatever kind.
# The name is matched whole and ignoring case against the instance and the class name;
# "OpenOffice.org", stored for the office suite, matches any of the suite's windows.
# Prints nothing and fails when there is none.
any=
[ "$1" = --any ] && { any=yes; shift; }
name=${1,,}
[ -n "$name" ] || exit 1

named() {
  [ "$1" = "$name" ] && return 0
  [ "$name" = openoffice.org ] || return 1
  case $1 in soffice* | openoffice* | libreoffice*) return 0 ;; esac
  return 1
}

document() {
  local override=$1 map=$2 shown=$3 width=$4 height=$5 type=$6 owner=$7
  [ "$override" = no ] || return 1
  [ "$map" != IsUnMapped ] || [ "$shown" = hidden ] || return 1
  [ "$width" -ge 10 ] 2>/dev/null && [ "$height" -ge 10 ] 2>/dev/null || return 1
  case $type in - | _NET_WM_WINDOW_TYPE_NORMAL | _NET_WM_WINDOW_TYPE_DIALOG) ;; *) return 1 ;; esac
  [ "$owner" = own ]
}

# An empty instance name lets the class fill both fields; both are matched alike.
while IFS=$'\t' read -r id override map shown width height type owner instance class; do
  [ -n "$any" ] || document "$override" "$map" "$shown" "$width" "$height" "$type" "$owner" || continue
  if named "${instance,,}" || named "${class,,}"; then
    printf '%s\n' "$id"
    exit 0
  fi
done
exit 1
