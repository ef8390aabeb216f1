# shellcheck shell=bash
a=0
while :; do
    a=$((a + 1))
    ((a == 1000000)) && break
done
