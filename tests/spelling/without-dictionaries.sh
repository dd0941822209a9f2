#!/bin/sh
# Runs the given command in a user and mount namespace of its own, with Hunspell's
# dictionary folder covered by an empty one. Exits 77 (skipped) where no namespace is allowed.
set -u
# Tells the tests that no German dictionary is to be found in this run.
export ZARAZAVUR_TEST_WITHOUT_DICTIONARIES=1
dictionaries=/usr/share/hunspell
if [ ! -d "$dictionaries" ]; then
  exec "$@"
fi
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "no user namespaces here: the run without dictionaries is skipped"
  exit 77
fi
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
unshare --user --map-root-user --mount sh -c 'mount --bind "$0" "$1" && shift && exec "$@"' \
  "$empty" "$dictionaries" "$@"
