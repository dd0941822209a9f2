#!/usr/bin/env bash
# Installs what is needed, checks the layers of src/, builds and runs every test, then the
# tests that need no display a second time as on a German desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-layers.sh
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE= \
  ctest --test-dir build --output-on-failure --parallel "$(nproc)" --label-regex headless
