#!/usr/bin/env bash
# Configures and builds into build/ (the application folder is build/app).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja "$@"
cmake --build build --parallel "$(nproc)"
