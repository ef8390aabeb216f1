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

# The sections are gathered first and written at the end, so that one mkdir makes every
# folder: a process per case costs more than the case on a busy machine.
awk -v root="$work" '
    function open_case(name) { finish(); count++; dir = sprintf("%s/%03d", root, count); folders = folders " \"" dir "/files\""; keep(dir "/name", name "\n"); out = "" }
    function finish() { pending = 0 }
    function keep(path, text) { if (!(path in content)) order[++files] = path; content[path] = content[path] text }
    /^=== / { open_case(substr($0, 5)); next }
    /^--- / {
        if (count == 0) open_case("")
        finish()
        kind = substr($0, 5)
        if (kind ~ /^file /) {
            out = dir "/files/" substr(kind, 6)
            folder = out; sub(/\/[^\/]*$/, "", folder); folders = folders " \"" folder "\""
        } else {
            out = dir "/" kind
        }
        keep(out, "")
        next
    }
    out == "" { next }
    # Blank lines at the end of a section only separate it from the next one.
    /^$/ { pending++; next }
    { while (pending > 0) { keep(out, "\n"); pending-- } keep(out, $0 "\n") }
    END {
        if (folders != "") system("mkdir -p" folders)
        for (index_ = 1; index_ <= files; index_++) { printf "%s", content[order[index_]] > order[index_]; close(order[index_]) }
    }
' "$case_file"

# The whole of a file (which holds no NUL), without running a program.
file_text() {
    local text=""
    IFS= read -r -d '' text < "$1"
    printf -v "$2" '%s' "$text"
}
# The first line of a file.
first_line() {
    local line=""
    IFS= read -r line < "$1"
    printf -v "$2" '%s' "$line"
}
timeout_program=$(type -P timeout)

failures=0
for dir in "$work"/*/; do
    dir=${dir%/}
    first_line "$dir/name" name
    if [ -z "$name" ]; then
        name=${case_file##*/}
        name=${name%.vcase}
    fi
    run="$dir/files"
    transcript="$dir/actual-transcript"
    : > "$transcript"
    # Set in the runtime's environment; the ones left out are removed from it.
    environment=()
    test_mode=(--headless)
    [ -f "$dir/attended" ] && test_mode=()
    if [ -f "$dir/program" ]; then
        first_line "$dir/program" program
        command=("$program")
        environment+=("VELMORA_TRANSCRIPT=$transcript")
        [ -f "$dir/attended" ] || environment+=(VELMORA_HEADLESS=1)
        [ -f "$dir/robot" ] && environment+=("VELMORA_ROBOT=$dir/robot")
    else
        command=("$runtime" "${test_mode[@]}" --transcript "$transcript")
        [ -f "$dir/robot" ] && command+=(--robot "$dir/robot")
    fi
    if [ -f "$dir/robot" ]; then
        file_text "$dir/robot" plan
        while [[ $plan == *$'\n' ]]; do plan=${plan%$'\n'}; done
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
        elif [ -f "$dir/script" ]; then
            file_text "$dir/script" script
            printf '%s' "$script" > "$run/case.vel"
        fi
        if [ -f "$dir/script-path" ]; then
            first_line "$dir/script-path" script_path
            command+=("$script_path")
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
    # Standard input is a pipe, empty unless the case gives a text.
    (
        cd "$run" || exit 125
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM VELMORA_TRANSCRIPT VELMORA_ROBOT VELMORA_HEADLESS
        for assignment in "${environment[@]}"; do export "$assignment"; done
        exec "$timeout_program" 60 "${command[@]}" > "$dir/actual-stdout" 2> "$dir/actual-stderr"
    ) < <(if [ -f "$dir/stdin" ]; then cat "$dir/stdin"; fi)
    status=$?
    expected_status=0
    [ -f "$dir/exit" ] && first_line "$dir/exit" expected_status

    problems=()
    [ "$status" = "$expected_status" ] || problems+=("exit code $status, expected $expected_status")
    expected_transcript=""
    [ -f "$dir/transcript" ] && file_text "$dir/transcript" expected_transcript
    while [[ $expected_transcript == *$'\n' ]]; do expected_transcript=${expected_transcript%$'\n'}; done
    expected_transcript=${expected_transcript//"{case}"/$run}
    [ -n "$expected_transcript" ] && expected_transcript+=$'\n'
    file_text "$transcript" actual_transcript
    # diff only runs to show a difference.
    if [ "$expected_transcript" != "$actual_transcript" ]; then
        printf '%s' "$expected_transcript" > "$dir/transcript"
        diff -u "$dir/transcript" "$transcript" > "$dir/transcript-diff"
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
