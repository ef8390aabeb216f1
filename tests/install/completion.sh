#!/usr/bin/env bash
# Bash completion of velmora, velmora-pack and velmora-reg: what a Tab offers after each
# command line, in a folder of this test's own.
# Usage: completion.sh COMPLETION-FILE
set -uo pipefail
completion=$(realpath "$1")
source "$(dirname "$0")/../lib/test-work.sh"
cd "$work" || exit 1
bash_completion=/usr/share/bash-completion/bash_completion
[ -r "$bash_completion" ] || { fail "bash-completion is not installed"; exit 1; }

mkdir sub
touch greet.vel notes.txt plan.robot store.sqlite

# command line (a trailing blank starts a new word) | what Tab offers, sorted
cases='velmora --h|--headless --help
velmora |greet.vel sub
velmora --robot |greet.vel notes.txt plan.robot store.sqlite sub
velmora --headless --robot plan.robot g|greet.vel
velmora greet.vel |greet.vel notes.txt plan.robot store.sqlite sub
velmora greet.vel --h|
velmora --check greet.vel |greet.vel sub
velmora-pack greet.vel --b|--bundle
velmora-pack greet.vel -o |greet.vel notes.txt plan.robot store.sqlite sub
velmora-pack |greet.vel sub
velmora-reg |check delete export get list set
velmora-reg --store |store.sqlite sub
velmora-reg --store store.sqlite l|list
velmora-reg get HKC|HKCC HKCR HKCU
velmora-reg set HKCU\Demo Count --type d|dword
velmora-reg set HKCU\Demo Count --t|--type
velmora-reg check |'

while IFS='|' read -r line expected; do
    offered=$(bash --norc --noprofile -c '
        source "$1" && source "$2" || exit 9
        read -r -a COMP_WORDS <<< "$3"
        [[ $3 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$3
        COMP_POINT=${#3}
        function=$(complete -p "${COMP_WORDS[0]}" | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
        "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' completion "$bash_completion" "$completion" "$line" 2>&1 \
        | sed 's:/$::' | sort | tr '\n' ' ' | sed 's/ *$//')
    [ "$offered" = "$expected" ] || fail "'$line<Tab>' offers '$offered', expected '$expected'"
done <<< "$cases"

[ "$failed" -eq 0 ] && echo "ok   completion"
exit "$failed"
