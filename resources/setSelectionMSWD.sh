#!/bin/bash
# The word processor 'MSWD' has no insertion interface of its own on X11: its front
# document's selection is replaced by a paste into the program's window, like any other.
exec "$(dirname "$0")/setSelectionWithPaste.sh" "$@"
