# shellcheck shell=bash
a=0
while :; do
    /bin/true
    a=$((a + 1))
    ((a == 1000)) && break
done
