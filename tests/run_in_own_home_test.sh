#!/bin/sh
# The own-home wrapper when a run is killed outright, as ctest ends a test that runs past its
# time: nothing is left in the tester's TMPDIR, the next run removes the folders the killed one
# left, and a run that is still going keeps its own.
# Usage: run_in_own_home_test.sh <run_in_own_home.sh> <scratch folder>
set -u
wrapper=$1
work=$(mktemp -d "$2/own-home-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/runs" || exit 1
fail() {
  echo "run_in_own_home_test: $*" >&2
  exit 1
}
own() { TMPDIR=$work/tmp "$wrapper" "$work/runs" "$@"; }

# The test kills the wrapper, then itself, by SIGKILL: no trap runs.
own sh -c 'kill -KILL $PPID; kill -KILL $$'
[ -z "$(ls -A "$work/tmp")" ] || fail "a killed run left in TMPDIR: $(ls -A "$work/tmp")"
[ -n "$(ls -A "$work/runs")" ] || fail "the killed run's folders are not where the next run looks"

# A run that goes on until told, started before the next one.
mkfifo "$work/go" || exit 1
TMPDIR=$work/tmp "$wrapper" "$work/runs" \
  sh -c 'read go < "$1"; [ -d "$HOME" ] && [ -d "$TMPDIR" ]' sh "$work/go" &
going=$!
polls=0
until [ -d "$work/runs/$going/home" ]; do
  polls=$((polls + 1))
  [ "$polls" -le 600 ] || fail "the running wrapper made no folders"
  sleep 0.1
done

# The next run sees its own folders and the running one's, no longer the killed one's.
own sh -c 'test "$(ls "$1" | sort)" = "$(printf "%s\n" "$2" "$PPID" | sort)"' sh \
  "$work/runs" "$going" || fail "the next run did not find only its own and the running one's"
echo go > "$work/go"
wait "$going" || fail "the running wrapper's folders went while it ran"
[ -z "$(ls -A "$work/runs")" ] || fail "runs that ended left their folders"
[ -z "$(ls -A "$work/tmp")" ] || fail "runs left files in TMPDIR"
echo "run_in_own_home_test: a killed run left nothing in TMPDIR, and its folders went at the next start"
