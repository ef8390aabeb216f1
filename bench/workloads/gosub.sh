# shellcheck shell=bash
bump() {
    a=$((a + 1))
}
a=0
while :; do
    bump
    ((a == 200000)) && break
done
