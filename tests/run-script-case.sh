#!/usr/bin/env bash
# Runs the cases of one .vcase file through the real runtime, headless unless a case asks
# to run attended.
#
# A case file holds one case, or several each opened by "=== NAME". A case is made of
# sections opened by "--- KIND":
#   script          the script, one line per line (LF line ends)
#   script-printf   the script as a printf %b text, for CR, NUL and other raw bytes
#   script-command  bash code whose output is the script, for long generated scripts
#   script-path     the script argument to give instead of the written script
#   robot           the robot plan; {case} stands for the case's folder
#   args            parameters for the script, one per line
#   options         runtime options placed before the script, one per line
#   attended        run without the test mode (no --headless, no VELMORA_HEADLESS), as a
#                   person would with no display: standard input is /dev/null and
#                   standard error a file, so no one can be asked
#   no-script       run the runtime with no script at all
#   program         run this program (made by setup in the case's folder, such as a
#                   packed script or a link to the runtime) instead of the runtime; the
#                   runtime's options reach it through their environment twins, and only
#                   a script-path section names a script for it
#   stdin           what the runtime reads on standard input, through a pipe (no
#                   section: standard input is empty)
#   env             NAME=VALUE lines for the runtime's environment; {case} in a value
#                   stands for the case's folder (absolute), where the run starts
#   file NAME       a file created in the case's folder before the run
#   transcript      the expected transcript, exactly (no section: no box may appear);
#                   {case} stands for the case's folder, as in env
#   exit            the expected exit code (default 0)
#   stderr, stdout  lines that must each appear in that output
#   setup           bash code run in the case's folder before the run
#   check           bash code run in the case's folder after the run; it must succeed
# Lines before the first section are comments; blank lines that end a section are
# dropped (use script-printf for a script that must end with empty lines).
set -u
runtime=$(realpath "$1")
# Setup and check code find the tools built beside the runtime (velmora-reg) on PATH.
tools=$(dirname "$runtime")
case_file=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v root="$work" '
    function open_case(name) { finish(); count++; dir = sprintf("%s/%03d", root, count); system("mkdir -p \"" dir "/files\""); print name > (dir "/name"); close(dir "/name"); out = "" }
    function finish() { if (out != "") close(out); pending = 0 }
    /^=== / { open_case(substr($0, 5)); next }
    /^--- / {
        if (count == 0) open_case("")
        finish()
        kind = substr($0, 5)
        if (kind ~ /^file /) {
            out = dir "/files/" substr(kind, 6)
            folder = out; sub(/\/[^\/]*$/, "", folder); system("mkdir -p \"" folder "\"")
        } else {
            out = dir "/" kind
        }
        printf "" > out
        next
    }
    out == "" { next }
    # Blank lines at the end of a section only separate it from the next one.
    /^$/ { pending++; next }
    { while (pending > 0) { print "" >> out; pending-- } print >> out }
' "$case_file"

failures=0
for dir in "$work"/*/; do
    dir=${dir%/}
    name=$(cat "$dir/name")
    [ -n "$name" ] || name=$(basename "$case_file" .vcase)
    run="$dir/files"
    transcript="$dir/actual-transcript"
    : > "$transcript"
    environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u VELMORA_TRANSCRIPT -u VELMORA_ROBOT -u VELMORA_HEADLESS)
    test_mode=(--headless)
    [ -f "$dir/attended" ] && test_mode=()
    if [ -f "$dir/program" ]; then
        command=("$(head -n1 "$dir/program")")
        environment+=("VELMORA_TRANSCRIPT=$transcript")
        [ -f "$dir/attended" ] || environment+=(VELMORA_HEADLESS=1)
        [ -f "$dir/robot" ] && environment+=("VELMORA_ROBOT=$dir/robot")
    else
        command=("$runtime" "${test_mode[@]}" --transcript "$transcript")
        [ -f "$dir/robot" ] && command+=(--robot "$dir/robot")
    fi
    if [ -f "$dir/robot" ]; then
        plan=$(cat "$dir/robot")
        printf '%s\n' "${plan//"{case}"/$run}" > "$dir/robot"
    fi
    if [ -f "$dir/options" ]; then
        while IFS= read -r line; do command+=("$line"); done < "$dir/options"
    fi
    if [ ! -f "$dir/no-script" ]; then
        if [ -f "$dir/script-printf" ]; then
            printf '%b' "$(cat "$dir/script-printf")" > "$run/case.vel"
        elif [ -f "$dir/script-command" ]; then
            bash "$dir/script-command" > "$run/case.vel"
        else
            [ -f "$dir/script" ] && cp "$dir/script" "$run/case.vel"
        fi
        if [ -f "$dir/script-path" ]; then
            command+=("$(head -n1 "$dir/script-path")")
        elif [ ! -f "$dir/program" ]; then
            command+=(case.vel)
        fi
        if [ -f "$dir/args" ]; then
            while IFS= read -r line; do command+=("$line"); done < "$dir/args"
        fi
    fi
    if [ -f "$dir/env" ]; then
        while IFS= read -r line; do [ -n "$line" ] && environment+=("${line//"{case}"/$run}"); done < "$dir/env"
    fi
    if [ -f "$dir/setup" ]; then
        (cd "$run" && PATH="$tools:$PATH" bash -e "$dir/setup") || echo "  setup failed" >&2
    fi
    input=/dev/null
    [ -f "$dir/stdin" ] && input="$dir/stdin"
    (cd "$run" && timeout 60 "${environment[@]}" "${command[@]}" > "$dir/actual-stdout" 2> "$dir/actual-stderr") < <(cat "$input")
    status=$?
    expected_status=0
    [ -f "$dir/exit" ] && expected_status=$(head -n1 "$dir/exit")

    problems=()
    [ "$status" = "$expected_status" ] || problems+=("exit code $status, expected $expected_status")
    [ -f "$dir/transcript" ] || : > "$dir/transcript"
    expected_transcript=$(cat "$dir/transcript")
    printf '%s' "${expected_transcript//"{case}"/$run}" > "$dir/transcript"
    [ -s "$dir/transcript" ] && echo >> "$dir/transcript"
    if ! diff -u "$dir/transcript" "$transcript" > "$dir/transcript-diff"; then
        problems+=("transcript differs:"$'\n'"$(cat "$dir/transcript-diff")")
    fi
    if [ -f "$dir/check" ] && ! (cd "$run" && PATH="$tools:$PATH" bash -e "$dir/check" > "$dir/check-output" 2>&1); then
        problems+=("check failed:"$'\n'"$(cat "$dir/check-output")")
    fi
    for stream in stderr stdout; do
        [ -f "$dir/$stream" ] || continue
        while IFS= read -r line; do
            [ -z "$line" ] && continue
            grep -qF -- "$line" "$dir/actual-$stream" || problems+=("$stream lacks: $line")
        done < "$dir/$stream"
    done
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "FAIL $name"
        printf '  %s\n' "${problems[@]}"
        echo "  stderr was:"
        sed 's/^/    /' "$dir/actual-stderr" | head -n 30
    else
        echo "ok   $name"
    fi
done
[ "$failures" -eq 0 ]
