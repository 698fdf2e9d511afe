#!/usr/bin/env bash
# Runs a command through Qt on a real X server of its own: a virtual screen (Xvfb) that picks a free
# display itself and tells it (-displayfd), so that tests run side by side never race for a display
# number. The screen goes with the command, whose exit status this gives back.
#   on_screen.sh [--size WIDTHxHEIGHT] COMMAND [ARGUMENT...]    (default size: 1366x768)
set -euo pipefail
size=1366x768
if [ "${1:-}" = "--size" ]; then
    size=$2
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: on_screen.sh [--size WIDTHxHEIGHT] COMMAND [ARGUMENT...]" >&2; exit 2; }

folder=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ] && kill "$server" 2>/dev/null; then wait "$server" 2>/dev/null || true; fi
    rm -rf "$folder"
}
trap cleanup EXIT

# Only a client holding the cookie may connect; the server reads it at its start.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$folder/server"
xauth -q -f "$folder/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -auth "$folder/server" \
    3>"$folder/display" >"$folder/log" 2>&1 </dev/null &
server=$!
display=
read -r -t 30 display <"$folder/display" || true
if [ -z "$display" ]; then
    echo "on_screen.sh: Xvfb gave no display" >&2
    cat "$folder/log" >&2
    exit 1
fi

export XAUTHORITY="$folder/client"
: >"$XAUTHORITY"
xauth -q add ":$display" MIT-MAGIC-COOKIE-1 "$cookie"
status=0
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
