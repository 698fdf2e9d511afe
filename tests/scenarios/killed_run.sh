#!/usr/bin/env bash
# A run of the runner killed in the middle leaves its folder; the next run removes it, and leaves the
# folder of a process that is still there.
# killed_run.sh RUNNER LONG_SCRIPT SHORT_SCRIPT
set -euo pipefail
runner=$1 long=$2 short=$3
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

"$runner" "$long" >/dev/null 2>&1 &
killed=$!
for _ in $(seq 300); do
    [ -d "$TMPDIR/scenario-$killed" ] && break
    sleep 0.1
done
kill -KILL "$killed"
wait "$killed" 2>/dev/null || true
[ -d "$TMPDIR/scenario-$killed" ] || { echo "expected the killed run's folder, got none"; exit 1; }

mkdir "$TMPDIR/scenario-$$" "$TMPDIR/scenario-other"
"$runner" "$short"
[ ! -e "$TMPDIR/scenario-$killed" ] || { echo "expected the killed run's folder removed, got it kept"; exit 1; }
[ -d "$TMPDIR/scenario-$$" ] || { echo "expected a live process's folder kept, got it removed"; exit 1; }
[ -d "$TMPDIR/scenario-other" ] || { echo "expected a folder of another name kept, got it removed"; exit 1; }
echo "the killed run's folder was removed"
