#!/usr/bin/env bash
# The Vim files at work: a *.vel file gets the velmora file type, and each form of a line
# gets its highlighting group (what synID reports at a column).
# Usage: vim-syntax.sh SYNTAX-FOLDER FTDETECT-FILE
set -uo pipefail
syntax=$(realpath "$1")
ftdetect=$(realpath "$2")
source "$(dirname "$0")/../lib/test-work.sh"
cd "$work" || exit 1
command -v vim > /dev/null || { fail "vim is not installed"; exit 1; }

mkdir -p vimfiles/syntax vimfiles/ftdetect
cp "$syntax/velmora.vim" vimfiles/syntax/velmora.vim
cp "$ftdetect" vimfiles/ftdetect/velmora.vim
cat > sample.vel <<'SCRIPT'
REM a note, @CHR(65) too
:Start
INFO Hello %A @CHR(65) "%B"
  gosub Start
FOO bar
DIALOG set,Name,x
LIST %A,Add,x
DIALOG SETX,a
DIALOG SET ,a
SCRIPT

# line:column  group
expected='1:1 velmoraComment
1:13 velmoraComment
2:1 velmoraLabel
3:1 velmoraCommand
3:6 
3:12 velmoraVariable
3:16 velmoraFunction
3:25 velmoraString
4:3 velmoraCommand
5:1 velmoraCommandWord
6:1 velmoraCommand
6:8 velmoraSub_DIALOG
7:6 velmoraVariable
7:9 velmoraSub_LIST
8:8 velmoraSubCommandWord
9:8 '

{
    echo 'set nocompatible'
    echo "set runtimepath^=$work/vimfiles"
    echo 'syntax on'
    echo 'filetype on'
    echo 'edit sample.vel'
    echo 'let out = ["filetype " . &filetype]'
    while read -r place group; do
        echo "call add(out, '$place ' . synIDattr(synID(${place%:*}, ${place#*:}, 1), 'name'))"
    done <<< "$expected"
    echo "call writefile(out, 'result')"
    echo 'qall!'
} > probe.vim
HOME=$work vim -N -u NONE -i NONE -es -S probe.vim < /dev/null > vim-log 2>&1
[ -f result ] || { fail "vim wrote no result"; sed 's/^/    /' vim-log; exit 1; }

printf 'filetype velmora\n%s\n' "$expected" | sed 's/ *$//' > wanted
sed 's/ *$//' result > got
diff wanted got > difference || { fail "highlighting differs (- wanted, + got):"; sed 's/^/    /' difference; }

[ "$failed" -eq 0 ] && echo "ok   vim syntax"
exit "$failed"
