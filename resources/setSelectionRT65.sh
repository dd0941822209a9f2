#!/bin/bash
# On X11 the word processor 'C#+A' is reached like 'MSWD': by typing into its window.
exec "$(dirname "$0")/setSelectionMSWD.sh" "$@"
