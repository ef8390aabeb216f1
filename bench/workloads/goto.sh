# shellcheck shell=bash
# goto.vel's jump loop, written as a plain loop with a branch.
a=0
while :; do
    a=$((a + 1))
    if ((a == 200000)); then
        break
    fi
done
