#!/usr/bin/env bash
# velmora-pack as a program: what it writes, what it refuses, and that a refusal leaves
# nothing behind and changes nothing. Then cmake --install of the build (under a temporary
# DESTDIR only), and a "#!/usr/bin/env velmora" script run by its name.
# Usage: velmora-pack.sh VELMORA VELMORA-PACK
set -uo pipefail
runtime=$(realpath "$1")
pack=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

fail() {
    echo "FAIL $*"
    failed=1
}

# expect DESCRIPTION EXPECTED-STATUS EXPECTED-STDERR-TEXT COMMAND...
expect() {
    local description=$1 status=$2 message=$3
    shift 3
    local actual_status=0
    "$@" > stdout 2> stderr || actual_status=$?
    local message_seen=1
    if [ -n "$message" ]; then grep -qF -- "$message" stderr || message_seen=0; else [ ! -s stderr ] || message_seen=0; fi
    if [ "$actual_status" != "$status" ] || [ "$message_seen" = 0 ]; then
        fail "$description: status $actual_status (expected $status), stderr:"
        sed 's/^/    /' stderr
    fi
}

# Only the files named may be in the folder: no temporary file is left over.
expect_files() {
    local listing
    listing=$(ls -A | grep -v -x -e stdout -e stderr | sort | tr '\n' ' ')
    [ "$listing" = "$* " ] || fail "$description_of_files: files are '$listing', expected '$* '"
}

printf 'INFO [%%1]\n' > hello.vel
cp "$runtime" rt
chmod 755 rt

# A program that runs, packed reproducibly.
export SOURCE_DATE_EPOCH=1700000000
expect "packs a script" 0 "" "$pack" hello.vel -o hello --runtime ./rt
[ -x hello ] || fail "the program is not executable"
# The program finds the toolkit module beside itself, as when shipped that way.
ln -s "$(dirname "$runtime")/velmora-qt.so" .
VELMORA_HEADLESS=1 VELMORA_TRANSCRIPT=transcript ./hello "a b" 2> /dev/null || fail "the program did not run"
rm velmora-qt.so
grep -qF '"text":"[a b]"' transcript || fail "the program's script did not see its parameter"
cp hello first
printf 'INFO [%%1]\r\n' > crlf.vel
printf 'INFO [%%1]\r' > cr.vel
expect "packs a CR LF script" 0 "" "$pack" crlf.vel -o hello --runtime ./rt
cmp -s hello first || fail "CR LF line ends packed differently from LF, or the date is not reproducible"
expect "packs a CR script over the old program" 0 "" "$pack" cr.vel -o hello --runtime ./rt
cmp -s hello first || fail "CR line ends packed differently from LF"
# The header's date, unscrambled here with the format's key (start 0x6B, +0x0D below
# 0xC8, else +0x3B); the closing header gives the payload's length.
size=$(stat -c %s hello)
length=$(od -An -tu4 -j $((size - 12)) -N4 hello | tr -d ' ')
read -r -a bytes <<< "$(tail -c "$length" hello | head -c 96 | od -An -tu1 -v | tr -s ' \n' ' ')"
key=$((0x6B)) date=""
for ((index = 1; index < 40; index++)); do
    [ "$index" -ge 20 ] && date+=$(printf '\\x%02x' $((bytes[index] ^ key)))
    key=$(((key + (key < 0xC8 ? 0x0D : 0x3B)) % 256))
done
[ "$(printf '%b' "$date")" = "2023-11-14T22:13:20Z" ] || fail "the header's packing date is '$(printf '%b' "$date")'"
rm -f first crlf.vel cr.vel transcript

# Refusals: a clear message, a non-zero exit, and nothing written.
description_of_files="after the refusals"
printf 'INFO one\nINFO t\0wo\n' > nul.vel
expect "a NUL byte in a line" 1 "line 2 of nul.vel holds a NUL byte" "$pack" nul.vel -o out --runtime ./rt
expect "a missing script" 1 "cannot read the script missing.vel" "$pack" missing.vel -o out --runtime ./rt
expect "a missing runtime" 1 "cannot read the runtime ./none" "$pack" hello.vel -o out --runtime ./none
expect "the output is the runtime" 1 "is the runtime itself" "$pack" hello.vel -o ./rt --runtime rt
ln -s rt rt-link
expect "the output is the runtime through a link" 1 "is the runtime itself" "$pack" hello.vel -o rt-link --runtime ./rt
expect "the output is the script" 1 "is the script itself" "$pack" hello.vel -o ./hello.vel --runtime ./rt
expect "the runtime already carries a script" 1 "already carries a script" "$pack" hello.vel -o out --runtime ./hello
expect "an output folder that does not exist" 1 "cannot write no/such/out" "$pack" hello.vel -o no/such/out --runtime ./rt
expect "no output" 2 "no output given" "$pack" hello.vel --runtime ./rt
expect "no script" 2 "no script given" "$pack" -o out
expect "an unknown option" 2 "unknown option --fast" "$pack" --fast hello.vel -o out
expect "two scripts" 2 "one script at a time" "$pack" hello.vel other.vel -o out
# Under the runtime's own names a program would read options instead of running its script.
for name in velmora VELMORA qzrun Qzrun.EXE velmora.exe ./velmora; do
    expect "the output is named $name" 1 "has the runtime's own name" "$pack" hello.vel -o "$name" --runtime ./rt
done
expect "--bundle without a toolkit module" 1 "cannot find the module velmora-qt.so" "$pack" hello.vel -o out --runtime ./rt --bundle
cmp -s rt "$runtime" || fail "the runtime was changed"
expect_files hello hello.vel nul.vel rt rt-link

# By default the runtime beside velmora-pack is copied.
expect "the default runtime" 0 "" "$pack" hello.vel -o default
[ "$(stat -c %s default)" -gt "$(stat -c %s "$runtime")" ] || fail "the default program is not the runtime plus a payload"
expect "--help" 0 "" "$pack" --help
grep -qF "usage: velmora-pack SCRIPT -o PROGRAM" stdout || fail "--help shows no usage"

# --bundle puts every module the runtime may load beside the program (each module the
# build made: the window module too, which no box needs) and says what else it needs.
# One missing from beside the runtime refuses the bundle, naming it.
modules=$(cd "$(dirname "$runtime")" && ls velmora-*.so | tr '\n' ' ')
mkdir -p kit ship
cp "$runtime" kit/velmora
for module in $modules; do
    [ "$module" = velmora-x11.so ] || cp "$(dirname "$runtime")/$module" kit/
done
expect "--bundle without the window module" 1 "cannot find the module velmora-x11.so" "$pack" hello.vel -o ship/hello --runtime kit/velmora --bundle
[ -z "$(ls ship)" ] || fail "a refused bundle left $(ls ship)"
cp "$(dirname "$runtime")/velmora-x11.so" kit/
expect "--bundle" 0 "" "$pack" hello.vel -o ship/hello --runtime kit/velmora --bundle
for module in $modules; do
    cmp -s "kit/$module" "ship/$module" || fail "--bundle did not copy $module"
done
grep -qF "Qt 6" stdout || fail "--bundle does not say what else the program needs: $(cat stdout)"
[ "$(ls ship | tr '\n' ' ')" = "hello $modules" ] || fail "--bundle left $(ls ship | tr '\n' ' '), expected hello $modules"

# A runtime that knows --check is asked about the script: a failure warns, and the
# program is made all the same. A runtime without it is not asked (the default runtime
# above: no word on standard error).
mkdir -p checking
printf '#!/bin/sh
case "$1" in
--help) echo "  --check SCRIPT  checks it" ;;
--check) ! grep -q FOO "$2" || { echo "$2:1: error 1: unknown command: FOO"; exit 1; } ;;
esac
' > checking/velmora
chmod 755 checking/velmora
printf 'FOO
' > broken.vel
expect "a script that fails --check" 0 "warning: broken.vel does not pass velmora --check" "$pack" broken.vel -o checked --runtime checking/velmora
grep -qF "broken.vel:1: error 1: unknown command: FOO" stderr || fail "the warning does not carry the check's words"
[ -x checked ] || fail "a script that fails --check was not packed"
expect "a script that passes --check" 0 "" "$pack" hello.vel -o checked --runtime checking/velmora

expect "--version" 0 "" "$pack" --version
grep -qE "^velmora-pack 2\.22 \(.* build, $(getconf LONG_BIT)-bit\)$" stdout || fail "--version says $(cat stdout)"
grep -qxF "Free to use under the MIT licence" stdout || fail "--version names no licence: $(cat stdout)"

# The build folder holds the runtime; it is installed under a folder of this test's own.
build=$(dirname "$runtime")
if DESTDIR="$work/root" cmake --install "$build" > install-log 2>&1; then
    prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
    bin="$work/root$prefix/bin"
    for program in velmora velmora-pack velmora-reg; do
        [ -x "$bin/$program" ] || fail "$program is not installed in $prefix/bin"
    done
    find "$work/root$prefix" -name velmora-qt.so -path '*/velmora/*' | grep -q . || fail "the toolkit module is not installed in a velmora folder"
    # The installed velmora-pack bundles the modules from where the installed runtime
    # loads them (../lib/velmora from bin/, wherever the tree lies); the program then
    # shows its box with nothing but its own folder.
    printf 'INFO "from a bundle"\n' > box.vel
    mkdir -p installed-ship
    expect "--bundle from the installed tree" 0 "" "$bin/velmora-pack" box.vel -o installed-ship/box --bundle
    [ "$(ls installed-ship | tr '\n' ' ')" = "box $modules" ] || fail "the installed --bundle left $(ls installed-ship | tr '\n' ' '), expected box $modules"
    status=0
    (cd / && env -u DISPLAY -u WAYLAND_DISPLAY VELMORA_HEADLESS=1 "$work/installed-ship/box") > output 2>&1 || status=$?
    [ "$status" = 0 ] && grep -qF '"from a bundle"' output || { fail "the bundled program: exit code $status"; sed 's/^/    /' output; }
    printf '#!/usr/bin/env velmora\nIF @EQUAL(%%1,go)\n  STOP 7\nEND\n' > tool.vel
    chmod 755 tool.vel
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY PATH="$bin:/usr/bin:/bin" ./tool.vel go > output 2>&1 || status=$?
    [ "$status" = 7 ] || { fail "an installed script did not run by its name: exit code $status"; sed 's/^/    /' output; }
    # An extension built as docs/extensions.md says, against the installed header alone.
    example=$(cd "$(dirname "$0")/../../examples/extension" && pwd)
    if cc -shared -fPIC -I"$work/root$prefix/include" -o textkit.so "$example/textkit.c" -pthread > build-log 2>&1; then
        printf 'EXTERNAL textkit.so
STOP @TEXTKIT(WORDS,one two three)
' > words.vel
        status=0
        env -u DISPLAY -u WAYLAND_DISPLAY "$bin/velmora" words.vel > output 2>&1 || status=$?
        [ "$status" = 3 ] || { fail "the extension built against the installed header: exit code $status"; sed 's/^/    /' output; }
    else
        fail "no extension builds against the installed header"
        sed 's/^/    /' build-log
    fi
else
    fail "cmake --install"
    sed 's/^/    /' install-log
fi

[ "$failed" -eq 0 ] && echo "ok   velmora-pack"
exit "$failed"
