#!/bin/bash
# On X11 the word processor 'C#+A' is reached like 'MSWD': by a paste into its window.
exec "$(dirname "$0")/setSelectionMSWD.sh" "$@"
