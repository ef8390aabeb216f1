#!/usr/bin/env bash
# A library that blocks every signal in a call and returns leaves the runtime as it was:
# SIGTERM still ends it while it waits. Before, the mask stayed and the wait ran out.
# Usage: signal-mask.sh RUNTIME EXTENSION_DIR
set -u
runtime=$(realpath "$1")
extensions=$2
work=$(mktemp -d)
runtime_pid=
cleanup() {
    [ -n "$runtime_pid" ] && kill -KILL "$runtime_pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

cp "$extensions/probe.so" "$work/"
cat > "$work/case.vel" << 'SCRIPT'
EXTERNAL probe.so,MYCMD 2 16
MYCMD mask
LIST 1,CREATE
LIST 1,ADD,masked
LIST 1,SAVEFILE,ready.txt
WAIT 600
SCRIPT

cd "$work" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u VELMORA_ROBOT -u VELMORA_TRANSCRIPT \
    "$runtime" --headless case.vel > stdout 2> stderr < /dev/null &
runtime_pid=$!

# The script has made its masking call once ready.txt is there.
for _ in $(seq 600); do
    [ -e ready.txt ] && break
    kill -0 "$runtime_pid" 2> /dev/null || break
    sleep 0.1
done
if [ ! -e ready.txt ]; then
    echo "FAIL the script did not get to its wait"
    sed 's/^/    /' stderr
    exit 1
fi

kill -TERM "$runtime_pid"
# Ended by the signal, well before its wait would have: a generous bound, not a timing.
for _ in $(seq 600); do
    kill -0 "$runtime_pid" 2> /dev/null || break
    sleep 0.1
done
if kill -0 "$runtime_pid" 2> /dev/null; then
    echo "FAIL SIGTERM did not end the runtime after the library's call"
    exit 1
fi
wait "$runtime_pid"
status=$?
runtime_pid=
if [ "$status" != $((128 + 15)) ]; then
    echo "FAIL exit status $status, expected $((128 + 15)) (ended by SIGTERM)"
    exit 1
fi
echo "ok   SIGTERM ends the runtime after a call that blocked it"
