# shellcheck shell=bash
s=
a=0
while :; do
    s+=x
    a=$((a + 1))
    ((a == 200000)) && break
done
