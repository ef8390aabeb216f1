# Shared by the tests that start processes of their own: a work folder in `work`, removed
# at exit; every process listed in `pids` is stopped by its pid at exit; `fail` reports a
# failure and remembers it in `failed`.

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "FAIL $*"
    failed=1
}
