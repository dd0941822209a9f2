#!/bin/bash
# Puts the text into the front document of the word processor, in place of its
# selection. No word processor on X11 answers by its creator code, so the target is
# the topmost window of another program: the one this program took the focus from.
# Typing the text would lose the case of capital umlauts, so it goes in by a paste.
# The text comes on standard input: an argument could not hold a long one.
stack=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null) || exit 1
read -ra windows <<< "$(printf '%s' "${stack#*# }" | tr ',' ' ')"
for ((i = ${#windows[@]} - 1; i >= 0; i--)); do
  class=$("$(dirname "$0")/getWindowClass.sh" "${windows[i]}")
  case "${class,,}" in
    "" | zarazavur | "ra zarazavur") continue ;;
  esac
  # xclip stays in the background as the clipboard's owner until the next copy.
  xclip -selection clipboard -in >/dev/null 2>&1
  exec xdotool windowactivate --sync "${windows[i]}" key --clearmodifiers ctrl+v
done
exit 1
