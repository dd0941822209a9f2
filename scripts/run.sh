#!/usr/bin/env bash
# Installs what is needed, builds the program with its database and resources (not the
# tests) and starts it. Extra arguments go to the program (a pupil document to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel "$(nproc)" --target zarazavur default_phrase_db app_resources
exec build/app/bin/zarazavur "$@"
