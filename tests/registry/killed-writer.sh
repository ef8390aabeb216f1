#!/usr/bin/env bash
# A runtime killed (SIGKILL) in the middle of writing leaves a store that is sound and
# holds exactly the values it had finished writing; the next runtime writes on.
# Usage: killed-writer.sh VELMORA VELMORA-REG
set -euo pipefail
runtime=$1
reg=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELMORA_REGISTRY="$work/registry.sqlite"

# Writes V1, V2, ... in order, each a few kilobytes, until it is killed.
{
    echo '%I = 0'
    echo "%P = $(printf 'p%.0s' $(seq 2000))"
    echo 'REPEAT'
    echo '%I = @SUCC(%I)'
    echo 'REGISTRY WRITE,CURUSER,Software\Killed,V%I,%I%P'
    echo 'UNTIL @EQUAL(1,0)'
} > "$work/endless.vel"

value_count() { "$reg" list 'HKCU\Software\Killed' 2> /dev/null | wc -l; }

failed=0
previous=0
for round in 1 2 3; do
    "$runtime" --headless "$work/endless.vel" 2> /dev/null &
    writer=$!
    # Kill it once it has written a good number of values beyond the last round's.
    for _ in $(seq 2000); do
        [ "$(value_count)" -ge $((previous + 40)) ] && break
        sleep 0.02
    done
    kill -KILL "$writer"
    wait "$writer" 2> /dev/null || true

    if ! "$reg" check > /dev/null; then
        echo "round $round: the store is damaged"; failed=1; break
    fi
    listing=$("$reg" list 'HKCU\Software\Killed')
    count=$(echo "$listing" | wc -l)
    # Each round starts again at V1, so the names are V1..Vn without a gap.
    expected=$(for i in $(seq "$count"); do printf 'V%s\n' "$i"; done)
    if [ "$(echo "$listing" | cut -f1 | sort -V)" != "$expected" ] || [ "$count" -lt $((previous + 40)) ]; then
        echo "round $round: $count values, expected V1..Vn with n >= $((previous + 40))"; failed=1; break
    fi
    last=$("$reg" get 'HKCU\Software\Killed' "V$count")
    if [ "$last" != "$count$(printf 'p%.0s' $(seq 2000))" ]; then
        echo "round $round: V$count holds a torn value"; failed=1; break
    fi
    previous=$count
done

# The killed writers left no lock behind.
echo 'REGISTRY WRITE,CURUSER,Software\Killed,After,done' > "$work/after.vel"
echo 'INFO [@OK()][@REGREAD(CURUSER,Software\Killed,After,-)]' >> "$work/after.vel"
if ! "$runtime" --headless "$work/after.vel" 2>&1 | grep -qF '"[1][done]"'; then
    echo "a runtime after the killed ones cannot write"; failed=1
fi
[ "$failed" -eq 0 ] && echo "ok: three writers killed mid-write, the store stayed sound ($previous values)"
exit "$failed"
