#!/bin/bash
# Tells whether a process of the named program runs for this user: prints "running" or
# "closed", nothing when that cannot be known. Names are compared ignoring case and, as
# the system keeps them, cut to 15 characters; "OpenOffice.org", stored for the office
# suite, stands for its process soffice.bin.
name=${1,,}
[ -n "$name" ] || exit 1
case $name in openoffice.org | libreoffice*) name=soffice.bin ;; esac
pgrep -u "$(id -u)" -i -x -- "${name:0:15}" >/dev/null
case $? in
  0) echo running ;;
  1) echo closed ;;
  *) exit 1 ;;
esac
