#!/bin/bash
# Runs a test program as the user nobody when started as root, so that the cases about
# files and folders a user may not write run where the tests run as root (CI): the
# superuser may write into anything, and these cases skip for it. The program is copied
# into a folder of that user's own, so the build folder need not be open to it; its home,
# configuration, data, runtime and temporary folders lie there too.
# Usage: run-unprivileged.sh <test program> [arguments...]
set -euo pipefail
program=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
cp "$program" "$home/"
chown -R 65534:65534 "$home"
cd "$home"
env HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home/runtime" \
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  setpriv --reuid=65534 --regid=65534 --clear-groups "$home/$(basename "$program")" "$@"
