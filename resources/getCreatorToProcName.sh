#!/bin/bash
# Prints the creator code of the program with the given name, from the table that
# getFrontprocess.sh keeps; nothing for a program it does not know.
[ -n "$1" ] || exit 0
exec "$(dirname "$0")/getFrontprocess.sh" "$1"
