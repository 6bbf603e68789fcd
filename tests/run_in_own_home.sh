#!/bin/sh
# Runs a test of Qt programs the way a desktop session runs a program, with a home, a runtime
# folder and a temporary folder of its own, all empty at the start, and fails when the test leaves
# anything in the home or the temporary folder: running the tests must leave the tester's machine
# as it was.
# Usage: run_in_own_home.sh <folder for the runs' folders> <test program> [arguments...]
#
# The folders lie in the build tree, never in the tester's TMPDIR, each run's under the folder
# named by its process id. A run that ends removes its own; a run killed outright (a ctest timeout
# sends SIGKILL, which no trap sees) leaves them there, and the next run to start removes those of
# every run whose process is gone.
set -u
runs=$1
shift
mkdir -p "$runs" || exit 1
for left in "$runs"/*; do
  id=${left##*/}
  case $id in
    ''|*[!0-9]*) continue ;;
  esac
  # The folder named by this run's own id can only be a killed run's.
  if [ "$id" = "$$" ] || [ ! -d "/proc/$id" ]; then rm -rf "$left"; fi
done
root=$runs/$$
trap 'rm -rf "$root"' EXIT
# Interrupted (Ctrl+C, a SIGTERM), it still removes the folders on its way out.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -m 700 "$root" "$root/home" "$root/runtime" "$root/tmp" || exit 1
# The standard folders for settings, caches and data lie in the home when these are unset.
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
HOME=$root/home XDG_RUNTIME_DIR=$root/runtime TMPDIR=$root/tmp "$@"
status=$?
for folder in home tmp; do
  left=$(find "$root/$folder" -mindepth 1)
  if [ -n "$left" ]; then
    printf 'run_in_own_home: the test left these in its %s folder:\n%s\n' "$folder" "$left" >&2
    # A pass or a skip that leaves files behind is a failure.
    case $status in 0|77) status=1 ;; esac
  fi
done
exit "$status"
