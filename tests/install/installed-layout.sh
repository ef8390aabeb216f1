#!/usr/bin/env bash
# cmake --install of the build under a temporary DESTDIR: every file where the desktop,
# man, bash and the editors look for it; the manual pages shown by man -l; the runtime
# finding its toolkit module in lib/velmora; the file type known to shared-mime-info.
# Usage: installed-layout.sh BUILD-FOLDER
set -uo pipefail
build=$(realpath "$1")
source "$(dirname "$0")/../lib/test-work.sh"
cd "$work" || exit 1

if ! DESTDIR="$work/root" cmake --install "$build" > install-log 2>&1; then
    fail "cmake --install"
    sed 's/^/    /' install-log
    exit 1
fi
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
root=$work/root$prefix

for file in bin/velmora bin/velmora-pack bin/velmora-reg lib/velmora/velmora-qt.so \
    share/man/man1/velmora.1.gz share/man/man1/velmora-pack.1.gz share/man/man1/velmora-reg.1.gz \
    share/man/man5/velmora-script.5.gz share/applications/velmora.desktop share/mime/packages/velmora.xml \
    share/icons/hicolor/scalable/apps/velmora.svg share/icons/hicolor/scalable/mimetypes/text-x-velmora.svg \
    share/bash-completion/completions/velmora share/bash-completion/completions/velmora-pack \
    share/bash-completion/completions/velmora-reg share/org.kde.syntax-highlighting/syntax/velmora.xml \
    share/vim/vimfiles/syntax/velmora.vim share/vim/vimfiles/ftdetect/velmora.vim \
    share/velmora/textmate/velmora.tmLanguage.json share/doc/velmora/README.md share/doc/velmora/reference.md \
    share/doc/velmora/copyright share/doc/velmora/changelog.gz share/doc/velmora/LICENSE \
    share/doc/velmora/examples/hello.vel share/doc/velmora/examples/renamer.vel \
    share/doc/velmora/examples/renamer.robot share/doc/velmora/examples/extension/textkit.c; do
    [ -s "$root/$file" ] || fail "not installed: $prefix/$file"
done
# Every module the build made (the sound and power modules only where their libraries are).
for module in "$build"/velmora-*.so; do
    [ -s "$root/lib/velmora/$(basename "$module")" ] || fail "not installed in $prefix/lib/velmora: $(basename "$module")"
done

# The licence: MIT, in the machine-readable copyright file too.
grep -qx 'License: MIT' "$root/share/doc/velmora/copyright" || fail "the copyright file names no MIT licence"
grep -qx 'MIT License' "$root/share/doc/velmora/LICENSE" || fail "LICENSE is not the MIT licence"
[ -x "$root/share/doc/velmora/examples/notes-server" ] || fail "the notes server example is not executable"
# No installed program or module needs Qt's test library (the robot makes its own input).
for binary in "$root"/bin/velmora* "$root"/lib/velmora/*.so; do
    ! readelf -d "$binary" | grep -q 'NEEDED.*libQt6Test' || fail "$(basename "$binary") needs libQt6Test"
done

# Each page: its name line, a section of its own, and no complaint from the formatter.
# page           a text the page must show
pages="man1/velmora.1.gz|--check SCRIPT
man1/velmora-pack.1.gz|--bundle
man1/velmora-reg.1.gz|HKEY_CURRENT_USER
man5/velmora-script.5.gz|no such label"
while IFS='|' read -r page text; do
    name=$(basename "$page" .gz)
    if ! MANWIDTH=80 man --warnings -l "$root/share/man/$page" > shown 2> warnings; then
        fail "man -l $page"
    fi
    grep -q "^NAME" shown || fail "$page shows no NAME section"
    grep -q "^       ${name%.*} - " shown || fail "$page shows no name line"
    grep -qF -- "$text" shown || fail "$page does not show: $text"
    [ ! -s warnings ] || { fail "$page: the formatter warns"; sed 's/^/    /' warnings; }
done <<< "$pages"

# The language's page names every command and function of the runtime's tables and
# every error code; it does not say that FILE makes shortcuts.
MANWIDTH=200 man -l "$root/share/man/man5/velmora-script.5.gz" > script-page 2> /dev/null
"$build/velmora-words" > words
while read -r kind word meaning; do
    case $kind in
        command) grep -qE "^ {7}$word( |$)" script-page || fail "velmora-script(5) has no entry for the command $word" ;;
        function) grep -qF "@$word" script-page || fail "velmora-script(5) does not name the function @$word" ;;
        error) grep -qF -- "$word  $meaning" script-page || fail "velmora-script(5) does not give error $word: $meaning" ;;
    esac
done < words
grep -q "also makes shortcuts" script-page && fail "velmora-script(5) says FILE makes shortcuts"
grep -qF "reference.md" script-page || fail "velmora-script(5) does not point to reference.md"
# Examples keep their lines and their leading dot (roff would eat both).
MANWIDTH=80 man -l "$root/share/man/man1/velmora-pack.1.gz" > pack-page 2> /dev/null
grep -qE '^ +\./greeter "Ada Lovelace"$' pack-page || fail "velmora-pack(1) loses the example ./greeter line"
MANWIDTH=80 man -l "$root/share/man/man1/velmora-reg.1.gz" > reg-page 2> /dev/null
[ "$(grep -cE '^ +velmora-reg (set|get|export) ' reg-page)" = 3 ] || fail "velmora-reg(1) does not show its three examples on lines of their own"

# The installed runtime, alone in bin/, finds its module in ../lib/velmora.
printf 'INFO "from the installed runtime"\n' > box.vel
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/velmora" --headless box.vel > output 2>&1 || status=$?
[ "$status" = 0 ] && grep -qF '"from the installed runtime"' output \
    || { fail "the installed runtime did not show a box: exit code $status"; sed 's/^/    /' output; }

# shared-mime-info takes the package's XML and gives *.vel and the #! line the new type.
mkdir -p mime/packages
cp "$root/share/mime/packages/velmora.xml" mime/packages/
if update-mime-database "$work/mime" > mime-log 2>&1; then
    grep -qx 'text/x-velmora:\*\.vel' mime/globs || fail "*.vel is not text/x-velmora"
    grep -q 'text/x-velmora' mime/magic || fail "the #! line is not known as text/x-velmora"
else
    fail "update-mime-database"
    sed 's/^/    /' mime-log
fi
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$root/share/applications/velmora.desktop" > desktop-log 2>&1 \
        || { fail "the desktop file"; sed 's/^/    /' desktop-log; }
fi
grep -qx 'MimeType=text/x-velmora;' "$root/share/applications/velmora.desktop" || fail "the desktop file opens no scripts"
# A double-clicked script that is not executable asks before it runs.
grep -qx 'Exec=velmora --open %f' "$root/share/applications/velmora.desktop" || fail "the desktop file runs scripts without --open"

[ "$failed" -eq 0 ] && echo "ok   installed layout"
exit "$failed"
