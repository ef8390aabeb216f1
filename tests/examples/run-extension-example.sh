#!/usr/bin/env bash
# Runs examples/extension/textkit.vel with its robot plan and the library the build made,
# as the README shows it, and checks its transcript.
# Usage: run-extension-example.sh VELMORA TEXTKIT_SO
set -uo pipefail
runtime=$(realpath "$1")
library=$(realpath "$2")
example=$(cd "$(dirname "$0")/../../examples/extension" && pwd)
readme="$example/../../README.md"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

grep -qF -- "--headless --robot \$examples/extension/textkit.robot textkit.vel" "$readme" \
    || { echo "FAIL the README does not show how to run the extension example"; failed=1; }
cp "$example/textkit.vel" "$library" "$work/"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 "$runtime" --headless --robot "$example/textkit.robot" \
    --transcript transcript textkit.vel > output 2>&1)
status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL exit code $status"
    sed 's/^/    /' "$work/output"
    failed=1
elif ! diff "$example/textkit.transcript" "$work/transcript" > "$work/diff"; then
    echo "FAIL transcript differs"
    sed 's/^/    /' "$work/diff"
    failed=1
fi
exit $failed
