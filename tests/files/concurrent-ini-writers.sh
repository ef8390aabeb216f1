#!/usr/bin/env bash
# Several runtimes write different keys into one INI file at the same time, starting before
# the file exists, through a link and by its own name. Afterwards every key of every
# writer must be in the file, with its value, and no temporary file may be left.
# Usage: concurrent-ini-writers.sh VELMORA
set -euo pipefail
runtime=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
count=150
writers=(A B C)
mkdir "$work/data"
ln -s data/shared.ini "$work/link.ini"

# %1 names the writer, %2 is how many keys it writes, %3 the INI file.
cat > "$work/writer.vel" <<'SCRIPT'
INIFILE OPEN,%3
%I = 0
REPEAT
%I = @SUCC(%I)
INIFILE WRITE,Shared,%1-%I,%I
INIFILE WRITE,%1,Key%I,%1%I
UNTIL @EQUAL(%I,%2)
SCRIPT

for writer in "${writers[@]}"; do
    file="$work/data/shared.ini"
    [ "$writer" = B ] && file="$work/link.ini"
    "$runtime" --headless "$work/writer.vel" "$writer" "$count" "$file" 2> "$work/$writer.err" &
    pids+=("$!")
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
pids=()
[ "$status" = 0 ] || { echo "a writer failed with $status"; cat "$work"/*.err; exit 1; }

ini="$work/data/shared.ini"
lost=0
for writer in "${writers[@]}"; do
    for i in $(seq "$count"); do
        grep -qx "$writer-$i=$i" "$ini" || lost=$((lost + 1))
        grep -qx "Key$i=$writer$i" "$ini" || lost=$((lost + 1))
    done
done
if [ "$lost" != 0 ]; then
    echo "$lost of $((count * 2 * ${#writers[@]})) values were lost"
    exit 1
fi
[ "$(grep -c '^\[' "$ini")" = $((1 + ${#writers[@]})) ] || { echo "sections repeated:"; grep '^\[' "$ini"; exit 1; }
[ -L "$work/link.ini" ] || { echo "the link was replaced"; exit 1; }
leftovers=$(ls -A "$work/data" | grep -v -x -e shared.ini -e .shared.ini.lock || true)
[ -z "$leftovers" ] || { echo "left behind: $leftovers"; exit 1; }
echo "all $((count * 2 * ${#writers[@]})) values written"
