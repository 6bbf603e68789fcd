#!/usr/bin/env bash
# Builds the program and its plug-ins into build/bin and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DBAVOLTA_BUILD_TESTS=OFF -DBAVOLTA_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"
# From build/bin, so that the help page ./online_help/index.html is found.
cd build/bin
exec ./bavolta
