#!/usr/bin/env bash
# RUNH, RUNM and RUNZ on a real display (Xvfb with openbox): a program that ends without
# showing a window does not hold the script for the time a window is given, and a
# program that shows one still has it hidden. The bounds are generous: they tell a hang
# from a return, nothing finer.
# Usage: show-modes.sh VELMORA
set -uo pipefail
runtime=$(realpath "$1")
source "$(dirname "$0")/../lib/xvfb-test.sh"

start_desktop programs || exit 1

printf '#!/bin/sh\nexit 3\n' > code.sh
chmod +x code.sh

# Runs the script on standard input; its boxes' texts, one a line, in $texts and the
# milliseconds the run took in $took.
run() {
    cat > case.vel
    rm -f case.json
    local start end
    start=$(date +%s%N)
    timeout 60 "$runtime" --headless --transcript case.json case.vel > case.out 2>&1 \
        || fail "the run ended with $?: $(cat case.out)"
    end=$(date +%s%N)
    took=$(((end - start) / 1000000))
    texts=$(sed -n 's/.*"text":"\(.*\)","style".*/\1/p' case.json 2> /dev/null)
}

# A window is given five seconds to appear; an ended program is not waited for at all.
for line in "RUNH true" "RUNM true" "RUNZ true" "RUNH ./code.sh,WAIT" "RUNZ nosuchprogram"; do
    run <<< "$line"
    [ "$took" -lt 3000 ] || fail "$line took $took ms: the script waited for a window of a program that had ended"
done
run <<< $'RUNH ./code.sh,WAIT\nINFO [@RETCODE()] [@OK()]\nRUNH true\nINFO [@RETCODE()] [@OK()]'
[ "$texts" = $'[3] [1]\n[0] [1]' ] || fail "exit codes after RUNH: [$texts]"

# A program with a window: found and hidden as before.
run <<< "RUNH xterm -T HiddenByRunh"
started=$(timeout 10 xdotool search --sync --name '^HiddenByRunh$' | head -n1)
if [ -z "$started" ]; then
    fail "xterm did not show"
else
    pid=$(xprop -id "$started" _NET_WM_PID | sed -n 's/.*= //p')
    [ -n "$pid" ] && pids+=("$pid")
    for _ in $(seq 200); do
        xwininfo -id "$started" | grep -q IsUnMapped && break
        sleep 0.1
    done
    xwininfo -id "$started" | grep -q IsUnMapped || fail "RUNH left the xterm window mapped"
fi

exit $failed
