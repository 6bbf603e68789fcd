#!/usr/bin/env bash
# Builds the program and its plug-ins into build/bin and starts the game. The build folder is
# configured only the first time, for Ninja: on an up-to-date tree its check takes well under a
# second, where make spends seconds starting a CMake process per target.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DBAVOLTA_BUILD_TESTS=OFF -DBAVOLTA_BUILD_BENCH=OFF
fi
cmake --build build -j "$(nproc)"
# From build/bin, so that the help page ./online_help/index.html is found.
cd build/bin
exec ./bavolta
