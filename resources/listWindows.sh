#!/bin/bash
# Describes the given windows, or without arguments every window the window manager
# manages, from the top of its stacking order down (_NET_CLIENT_LIST_STACKING read from
# its end). A window is named by 0x and hexadecimal digits, as xprop prints it; an
# argument of any other form is skipped. One line a window, its fields divided by tabs:
#   id, override-redirect (yes/no), map state (IsViewable, IsUnviewable, IsUnMapped),
#   "hidden" when minimised or on another desktop else "shown", width, height,
#   window type (the first it names: _NET_WM_WINDOW_TYPE_NORMAL or
#   _NET_WM_WINDOW_TYPE_DIALOG, "other" for any other, "-" for none), the id of the
#   window it belongs to (a dialog of a document, say) else "own", instance name, class
#   name.
# chooseWindow.sh reads these lines. The names come last, as they may hold blanks; they
# are read as hexadecimal bytes, since xprop's usual output escapes quotes, backslashes
# and letters beyond ASCII. Only the first 512 bytes of a window's class are read, room
# for the names of any program: a name that goes on beyond them is left out, so that a
# window of another program with a class of any length is read as quickly as any other.
# xprop prints atom names byte for byte as the server keeps them, so a name holding a
# newline would add a line that reads as another property. Every property is therefore
# read as numbers, and the atoms told apart are compared by their numbers, asked of the
# server once.
# What the tools print about a window is taken whole and split into lines, rather than
# read a byte at a time as bash reads a pipe; no word of it is ever taken for a file
# pattern. A tool whose errors are silenced is started with exec, or bash would start a
# second process for it.
set -f

window_id='^0x[0-9a-fA-F]{1,8}$'
# Also the bound for the window's other properties, none of which holds as much.
class_bytes=512

# Sets class to the names that the WM_CLASS bytes ("0x6d, 0x6f, 0x0, 0x4d, 0x0") hold:
# "instance<tab>class". Names holding a control character (a newline would add a line)
# are left out, as are bytes that are none, leaving both names empty.
names() {
  local IFS=', ' byte name
  local -a bytes=($1) escaped=() found=()
  # Each byte is looked at once: a name is gathered as escapes and decoded at its end.
  for byte in "${bytes[@]:0:class_bytes}"; do
    case $byte in
      0x0)
        printf -v name '%b' "${escaped[@]}"
        found+=("$name") escaped=()
        [ ${#found[@]} -lt 2 ] || break ;;
      0x[1-9a-f] | 0x1[0-9a-f] | 0x7f) class=$'\t'; return ;;
      0x[2-9a-f][0-9a-f]) escaped+=("\\x${byte#0x}") ;;
      *) class=$'\t'; return ;;
    esac
  done
  # A class property without its last zero byte still gives both fields, unless the
  # bytes read end within its last name.
  if [ ${#found[@]} -lt 2 ] && [ ${#bytes[@]} -lt $class_bytes ]; then
    printf -v name '%b' "${escaped[@]}"
    found+=("$name")
  fi
  class="${found[0]}"$'\t'"${found[1]}"
}

# Sets root to the root window's id, asked of the server once and only where a window
# names an owner.
findRoot() {
  local line
  root=-
  # The root window's name, which follows its id, cannot come before it.
  while IFS= read -r line; do
    [[ $line =~ ^xwininfo:\ Window\ id:\ (0x[0-9a-f]+)\  ]] && { root=${BASH_REMATCH[1]}; return; }
  done < <(xwininfo -root 2>/dev/null)
}

describe() {
  local id=$1 line override=no map= width= height= shown=shown type=- owner=own class=$'\t' IFS=$'\n'
  local -a lines
  # xwininfo prints the window's name first, byte for byte; the lines it prints itself
  # follow, so the last of each counts.
  lines=($(exec xwininfo -id "$id" 2>/dev/null))
  for line in "${lines[@]}"; do
    case $line in
      "  Width: "*) width=${line#"  Width: "} ;;
      "  Height: "*) height=${line#"  Height: "} ;;
      "  Map State: "*) map=${line#"  Map State: "} ;;
      "  Override Redirect State: "*) override=${line#"  Override Redirect State: "} ;;
    esac
  done
  # A window closed meanwhile is left out.
  [ -n "$map" ] || return 0
  lines=($(exec xprop -id "$id" -len $class_bytes -notype -f WM_CLASS 8x ':$0+\n' -f WM_STATE 32c ' = $0\n' \
             -f _NET_WM_STATE 32c ' = $0+\n' -f _NET_WM_DESKTOP 32c ' = $0\n' -f _NET_WM_WINDOW_TYPE 32c ' = $0\n' \
             -f WM_TRANSIENT_FOR 32x ' = $0\n' \
             WM_CLASS WM_STATE _NET_WM_STATE _NET_WM_DESKTOP _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR 2>/dev/null))
  for line in "${lines[@]}"; do
    case $line in
      WM_CLASS:0x*) names "${line#WM_CLASS:}" ;;
      # 3: iconic.
      "WM_STATE = 3") shown=hidden ;;
      "_NET_WM_STATE = "*) [[ ", ${line#"_NET_WM_STATE = "}, " != *", $hidden, "* ]] || shown=hidden ;;
      "_NET_WM_DESKTOP = "*)
        # 0xFFFFFFFF: on every desktop.
        case ${line#"_NET_WM_DESKTOP = "} in
          "$desktop" | 4294967295) ;;
          *) [ -z "$desktop" ] || shown=hidden ;;
        esac ;;
      "_NET_WM_WINDOW_TYPE = "*)
        case ${line#"_NET_WM_WINDOW_TYPE = "} in
          "$normal") type=_NET_WM_WINDOW_TYPE_NORMAL ;;
          "$dialog") type=_NET_WM_WINDOW_TYPE_DIALOG ;;
          *) type=other ;;
        esac ;;
      "WM_TRANSIENT_FOR = 0x"*) owner=${line#"WM_TRANSIENT_FOR = "} ;;
    esac
  done
  # None, or the root window, which ICCCM has stand for the window's group, names no
  # window it belongs to.
  if [ "$owner" = 0x0 ]; then
    owner=own
  elif [ "$owner" != own ]; then
    [ -n "$root" ] || findRoot
    [ "$owner" != "$root" ] || owner=own
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$id" "$override" "$map" "$shown" "$width" "$height" "$type" \
    "$owner" "$class"
}

# An atom the server does not know names no window: "-" is no number.
hidden=- normal=- dialog=-
while IFS=$'\t' read -r number name; do
  case $name in
    _NET_WM_STATE_HIDDEN) hidden=$number ;;
    _NET_WM_WINDOW_TYPE_NORMAL) normal=$number ;;
    _NET_WM_WINDOW_TYPE_DIALOG) dialog=$number ;;
  esac
done < <(xlsatoms -name _NET_WM_STATE_HIDDEN -name _NET_WM_WINDOW_TYPE_NORMAL -name _NET_WM_WINDOW_TYPE_DIALOG \
           2>/dev/null)

root=
desktop=
stack=
screen=$(exec xprop -root -notype -f _NET_CURRENT_DESKTOP 32c ' = $0\n' -f _NET_CLIENT_LIST_STACKING 32x ' = $0+\n' \
           _NET_CURRENT_DESKTOP _NET_CLIENT_LIST_STACKING 2>/dev/null) || [ $# -gt 0 ] || exit 1
while IFS= read -r line; do
  case $line in
    "_NET_CURRENT_DESKTOP = "*) desktop=${line#* = } ;;
    "_NET_CLIENT_LIST_STACKING = "*) stack=${line#* = } ;;
  esac
done <<< "$screen"

windows=()
if [ $# -gt 0 ]; then
  for window in "$@"; do
    [[ $window =~ $window_id ]] && windows+=("$window")
  done
else
  IFS=', ' read -ra listed <<< "$stack"
  for window in "${listed[@]}"; do
    [[ $window =~ $window_id ]] && windows=("$window" "${windows[@]}")
  done
fi
for window in "${windows[@]}"; do
  describe "$window"
done
