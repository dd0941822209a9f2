#!/usr/bin/env bash
# Installs what is needed, builds and starts the program. Extra arguments go to the program
# (a pupil document to open, for instance).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/app/bin/zarazavur "$@"
