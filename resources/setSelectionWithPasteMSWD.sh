#!/bin/bash
# On X11 the word processor 'MSWD' takes a paste like any other program.
exec "$(dirname "$0")/setSelectionWithPaste.sh" "$@"
