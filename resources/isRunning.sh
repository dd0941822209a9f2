#!/bin/bash
# Tells whether a process of the named program runs for this user: prints "running" or
# "closed", nothing when that cannot be known. Names are compared whole, ignoring case
# and, as the system keeps them, cut to 15 characters; "OpenOffice.org", stored for the
# office suite, stands for its process soffice.bin.
name=${1,,}
[ -n "$name" ] || exit 1
case $name in openoffice.org | libreoffice*) name=soffice.bin ;; esac
# Compared here rather than by pgrep, which would read the name as a pattern.
processes=$(ps -u "$(id -u)" -o comm=) || exit 1
while IFS= read -r process; do
  [ "${process,,}" != "${name:0:15}" ] || { echo running; exit 0; }
done <<< "$processes"
echo closed
