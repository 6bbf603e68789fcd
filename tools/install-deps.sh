#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Bavolta; with --tests, also what
# the tests and benchmarks need.
# Usage: tools/install-deps.sh [--tests]
set -euo pipefail
# The game: compiler and build tools, Qt 6 Widgets and Multimedia, Qt's own Japanese translations
# (the standard dialogs and buttons), the IPA Gothic fonts and the desktop's opener (xdg-open),
# through which the help menu opens its pages.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
          fonts-ipafont-gothic xdg-utils)
# The tests and benchmarks: make (tools/test.sh's build folders use CMake's default generator),
# GoogleTest, Google Benchmark, and for the window test that runs the real program a virtual X
# server with the Xlib and X test extension headers.
test_packages=(make libgtest-dev libgmock-dev libbenchmark-dev xvfb libx11-dev libxtst-dev)
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: tools/install-deps.sh [--tests]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
