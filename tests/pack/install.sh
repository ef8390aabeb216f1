#!/usr/bin/env bash
# cmake --install lays out the programs and the toolkit module, and a script whose first
# line is "#!/usr/bin/env velmora" then runs by its name. Installs under a temporary
# DESTDIR only.
# Usage: install.sh BUILD-FOLDER
set -uo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
    echo "FAIL $*"
    failed=1
}

DESTDIR="$work/root" cmake --install "$build" > "$work/install-log" 2>&1 || { fail "cmake --install"; sed 's/^/    /' "$work/install-log"; }
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
bin="$work/root$prefix/bin"
for program in velmora velmora-pack velmora-reg; do
    [ -x "$bin/$program" ] || fail "$program is not installed in $prefix/bin"
done
find "$work/root$prefix" -name velmora-qt.so -path '*/velmora/*' | grep -q . || fail "the toolkit module is not installed in a velmora folder"

printf '#!/usr/bin/env velmora\nIF @EQUAL(%%1,go)\n  STOP 7\nEND\n' > "$work/tool.vel"
chmod 755 "$work/tool.vel"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$bin:/usr/bin:/bin" ./tool.vel go > output 2>&1)
status=$?
[ "$status" = 7 ] || { fail "the script did not run by its name: exit code $status"; sed 's/^/    /' "$work/output"; }

[ "$failed" -eq 0 ] && echo "ok   install"
exit "$failed"
