#!/usr/bin/env bash
# Builds everything into a build folder and runs every test.
# Usage: tools/test.sh [build-dir] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DBAVOLTA_BUILD_TESTS=ON "$@"
cmake --build "$dir" -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
