#!/usr/bin/env bash
# Two runtimes write many values into one store at the same time, both starting before
# the store exists, while velmora-reg keeps reading it. Afterwards every value of both
# writers must be there, and no read may have failed.
# Usage: concurrent-writers.sh VELMORA VELMORA-REG
set -euo pipefail
runtime=$1
reg=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELMORA_REGISTRY="$work/store/registry.sqlite"
count=100

# %1 names the writer, %2 is how many values it writes into its own key and the shared one.
cat > "$work/writer.vel" <<'SCRIPT'
%I = 0
%F = 0
REPEAT
%I = @SUCC(%I)
REGISTRY WRITE,CURUSER,Software\Shared,%1-%I,%I
IF @NOT(@OK())
%F = @SUCC(%F)
END
REGISTRY WRITE,DEFAULT,Writer%1,V%I,%1%I
IF @NOT(@OK())
%F = @SUCC(%F)
END
UNTIL @EQUAL(%I,%2)
INFO failed writes: %F
SCRIPT

reader() {
    # Readers never wait for writers; "no such key" (1) is fine before the first write.
    while [ ! -e "$work/done" ]; do
        status=0
        "$reg" list 'HKCU\Software\Shared' > /dev/null 2>> "$work/reader-errors" || status=$?
        if [ "$status" -gt 1 ]; then
            echo "velmora-reg list failed with $status while the writers ran" >> "$work/reader-errors"
        fi
    done
}
reader &
reader_pid=$!

"$runtime" --headless "$work/writer.vel" A "$count" 2> "$work/A.err" &
writer_a=$!
"$runtime" --headless "$work/writer.vel" B "$count" 2> "$work/B.err" &
writer_b=$!
wait "$writer_a"
wait "$writer_b"
touch "$work/done"
wait "$reader_pid"

failed=0
for writer in A B; do
    if ! grep -q "failed writes: 0" "$work/$writer.err"; then
        echo "writer $writer reported:"; cat "$work/$writer.err"; failed=1
    fi
    values=$("$reg" list "HKCU\\Software\\Tarnwick\\Velmora\\2.0\\UserScripts\\Writer$writer")
    expected=$(for i in $(seq "$count"); do printf 'V%s\tREG_SZ\t%s%s\n' "$i" "$writer" "$i"; done)
    if [ "$values" != "$expected" ]; then
        echo "writer $writer's key lost values: $(echo "$values" | wc -l) of $count there"; failed=1
    fi
done
shared=$("$reg" list 'HKCU\Software\Shared' | sort)
expected=$(for writer in A B; do for i in $(seq "$count"); do printf '%s-%s\tREG_SZ\t%s\n' "$writer" "$i" "$i"; done; done | sort)
if [ "$shared" != "$expected" ]; then
    echo "the shared key lost values: $(echo "$shared" | wc -l) of $((2 * count)) there"; failed=1
fi
if grep -q "failed with" "$work/reader-errors"; then
    echo "reads failed:"; cat "$work/reader-errors"; failed=1
fi
"$reg" check > /dev/null || failed=1
[ "$failed" -eq 0 ] && echo "ok: $((4 * count)) writes from two processes, none lost"
exit "$failed"
