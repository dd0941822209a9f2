#!/bin/bash
# Describes the given windows, or without arguments every window the window manager
# manages, from the top of its stacking order down (_NET_CLIENT_LIST_STACKING read from
# its end). One line a window, its fields divided by tabs:
#   id, override-redirect (yes/no), map state (IsViewable, IsUnviewable, IsUnMapped),
#   "hidden" when minimised or on another desktop else "shown", width, height,
#   window type (the first it names, "-" for none), "transient" when it belongs to another
#   window (a dialog of a document, say) else "own", instance name, class name.
# chooseWindow.sh reads these lines. The names come last, as they may hold blanks; they
# are read as hexadecimal bytes, since xprop's usual output escapes quotes, backslashes
# and letters beyond ASCII.

# Decodes WM_CLASS bytes ("0x6d, 0x6f, 0x0, 0x4d, 0x0") into "instance<tab>class". Names
# holding a control character (a newline would add a line) are left out, as are bytes
# that are none, leaving both names empty.
names() {
  local -a bytes
  local byte field=0 text=
  read -ra bytes <<< "$1"
  for byte in "${bytes[@]}"; do
    byte=${byte%,}
    case $byte in
      0x0) field=$((field + 1)); [ $field -lt 2 ] || break; text+='\t' ;;
      0x[1-9a-f] | 0x1[0-9a-f] | 0x7f) printf '\t'; return ;;
      0x[2-9a-f][0-9a-f]) text+="\\x${byte#0x}" ;;
      *) printf '\t'; return ;;
    esac
  done
  # A class property without its last zero byte still gives both fields.
  [ $field -gt 0 ] || text+='\t'
  printf '%b' "$text"
}

describe() {
  local id=$1 line override=no map= width= height= shown=shown type=- transient=own class=$'\t'
  while IFS= read -r line; do
    case $line in
      "  Width: "*) width=${line#*: } ;;
      "  Height: "*) height=${line#*: } ;;
      "  Map State: "*) map=${line#*: } ;;
      "  Override Redirect State: "*) override=${line#*: } ;;
    esac
  done < <(xwininfo -id "$id" 2>/dev/null)
  # A window closed meanwhile is left out.
  [ -n "$map" ] || return 0
  while IFS= read -r line; do
    case $line in
      WM_CLASS:0x*) class=$(names "${line#WM_CLASS:}") ;;
      *"window state: Iconic"* | "_NET_WM_STATE = "*_NET_WM_STATE_HIDDEN*) shown=hidden ;;
      "_NET_WM_DESKTOP = "*)
        # 0xFFFFFFFF: on every desktop.
        case ${line#*= } in "$desktop" | 4294967295) ;; *) [ -z "$desktop" ] || shown=hidden ;; esac ;;
      "_NET_WM_WINDOW_TYPE = "*) type=${line#*= } type=${type%%,*} ;;
      "WM_TRANSIENT_FOR: window id # 0x"*) transient=transient ;;
    esac
  done < <(xprop -id "$id" -notype -f WM_CLASS 8x ':$0+\n' \
             WM_CLASS WM_STATE _NET_WM_STATE _NET_WM_DESKTOP _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR 2>/dev/null)
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$id" "$override" "$map" "$shown" "$width" "$height" "$type" \
    "$transient" "$class"
}

desktop=$(xprop -root -notype _NET_CURRENT_DESKTOP 2>/dev/null)
[[ $desktop == *" = "* ]] && desktop=${desktop##* } || desktop=
if [ $# -gt 0 ]; then
  windows=("$@")
else
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null) || exit 1
  windows=()
  for window in $(printf '%s' "${stack#*# }" | tr ',' ' '); do
    [[ $window == 0x* ]] && windows=("$window" "${windows[@]}")
  done
fi
for window in "${windows[@]}"; do
  describe "$window"
done
