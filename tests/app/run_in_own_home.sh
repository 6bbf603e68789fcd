#!/bin/sh
# Runs a window test the way a desktop session runs a program, with a home, a runtime folder and a
# temporary folder of its own, all empty at the start, and fails when the test leaves anything in
# the home or the temporary folder: running the tests must leave the tester's machine as it was.
# Usage: run_in_own_home.sh <test program> [arguments...]
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/bavolta-test.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -m 700 "$root/home" "$root/runtime" "$root/tmp" || exit 1
# The standard folders for settings, caches and data lie in the home when these are unset.
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
HOME=$root/home XDG_RUNTIME_DIR=$root/runtime TMPDIR=$root/tmp "$@"
status=$?
for folder in home tmp; do
  left=$(find "$root/$folder" -mindepth 1)
  if [ -n "$left" ]; then
    echo "run_in_own_home: the test left these in its $folder folder:" >&2
    echo "$left" >&2
    [ "$status" -ne 0 ] || status=1
  fi
done
exit "$status"
