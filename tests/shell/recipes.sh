#!/usr/bin/env bash
# The "velmora in shell scripts" recipes, run as a shell script would run them, with a
# robot in place of the person: their exit codes and what reaches standard output.
set -u
runtime=$(realpath "$1")
recipes=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM VELMORA_TRANSCRIPT VELMORA_ROBOT
export VELMORA_HEADLESS=1
velmora() { timeout 60 "$runtime" "$@" 2>> "$work/stderr"; }
failures=0
expect() {  # NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1: expected $(printf %q "$2"), got $(printf %q "$3")"
        failures=$((failures + 1))
    fi
}
robot() { printf '%s\n' "$@" > "$work/robot"; export VELMORA_ROBOT="$work/robot"; }

# ask: the answer is the exit code.
robot 'answer 6'
velmora "$recipes/ask.vel" "Delete the old backups?"; expect "ask: Yes is 0" 0 $?
robot 'answer 7'
velmora "$recipes/ask.vel" "Delete the old backups?"; expect "ask: No is 1" 1 $?

# entry: the text on standard output, without a CR that $(...) would keep.
robot 'input "Ada Lovelace, Countess"'
name=$(velmora "$recipes/entry.vel" "Your name:" "me"); status=$?
expect "entry: the text typed" "Ada Lovelace, Countess" "$name"
expect "entry: OK is 0" 0 $status
robot 'input-cancel'
name=$(velmora "$recipes/entry.vel" "Your name:"); status=$?
expect "entry: Cancel is 1" 1 $status
expect "entry: Cancel writes nothing" "" "$name"
unset VELMORA_ROBOT  # the box takes its default answer: OK with its text
velmora "$recipes/entry.vel" "Your name:" "kept" > typed.txt
expect "entry: a regular file keeps CR LF" "6b 65 70 74 0d 0a" "$(od -An -tx1 typed.txt | xargs)"

# pick: the lines come from a pipe, the chosen one goes to standard output.
robot 'choose Items "beta two"' 'click OK'
choice=$(printf 'alpha\nbeta two\ngamma\n' | velmora "$recipes/pick.vel" "Pick one"); status=$?
expect "pick: the line chosen" "beta two" "$choice"
expect "pick: OK is 0" 0 $status
robot 'click Cancel'
choice=$(printf 'alpha\nbeta\n' | velmora "$recipes/pick.vel" "Pick one"); status=$?
expect "pick: Cancel is 1" 1 $status

# progress: fed by a loop; it ends at 100, or with Cancel.
unset VELMORA_ROBOT
state=$work/progress
velmora "$recipes/progress.vel" "Copying" "$state" & shown=$!
for percent in 10 40 70 100; do
    echo "$percent" > "$state.new" && mv "$state.new" "$state"
done
wait $shown; expect "progress: ends at 100 with 0" 0 $?
rm -f "$state"
robot 'click Cancel'
velmora "$recipes/progress.vel" "Copying" "$state"; expect "progress: Cancel is 1" 1 $?

if [ "$failures" -gt 0 ]; then
    echo "standard error was:"
    sed 's/^/    /' "$work/stderr"
fi
[ "$failures" -eq 0 ]
