#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian chroot (debootstrap, minimal variant)
# with apt, as a user would, and runs a packed program and a dialog script from it on
# Qt's offscreen platform. Needs root and the network; everything lives in a temporary
# folder, and /proc is mounted in a mount namespace of the test's own.
# Usage: chroot-install.sh PACKAGE.deb   (VELMORA_DEBIAN_MIRROR picks the mirror)
set -uo pipefail
package=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/test-work.sh"
mirror=${VELMORA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
suite=${VELMORA_DEBIAN_SUITE:-bookworm}
[ "$(id -u)" -eq 0 ] || { fail "the chroot test needs root"; exit 1; }
root=$work/root

echo "== debootstrap $suite into $root"
if ! debootstrap --variant=minbase "$suite" "$root" "$mirror" > "$work/debootstrap.log" 2>&1; then
    fail "debootstrap"
    tail -20 "$work/debootstrap.log"
    exit 1
fi

mkdir -p "$root/test"
cp "$package" "$here/greeter.vel" "$here/form.vel" "$here/form.robot" "$root/test/"

# in_chroot COMMAND...: runs in the chroot with its own /proc, no display, no bus.
in_chroot() {
    unshare --mount --fork --pid --mount-proc="$root/proc" \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        chroot "$root" "$@"
}

echo "== apt install $(basename "$package")"
if ! in_chroot sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /test/*.deb' \
    > "$work/apt.log" 2>&1; then
    fail "apt-get install of the package"
    tail -30 "$work/apt.log"
    exit 1
fi

# run DESCRIPTION EXPECTED-STATUS EXPECTED-TEXT COMMAND: runs COMMAND in the chroot's /test.
run() {
    local description=$1 expected_status=$2 text=$3 command=$4 status=0
    in_chroot sh -c "cd /test && $command" > "$work/output" 2>&1 || status=$?
    if [ "$status" != "$expected_status" ] || ! grep -qF -- "$text" "$work/output"; then
        fail "$description: exit code $status (expected $expected_status), output:"
        sed 's/^/    /' "$work/output"
    else
        echo "ok   $description"
    fi
}

run "the manual pages" 0 "/usr/share/man/man5/velmora-script.5.gz" "dpkg -L velmora"
run "the module in /usr/lib/velmora" 0 "velmora-qt.so" "ls /usr/lib/velmora"
run "a packed program, away from the runtime" 5 '"Hello Ada from a packed program"' \
    "velmora-pack greeter.vel -o /tmp/greeter && cd / && VELMORA_HEADLESS=1 /tmp/greeter Ada"
run "a dialog script on the offscreen platform" 0 '"Typed: Grace"' \
    "velmora --headless --robot form.robot form.vel"

[ "$failed" -eq 0 ] && echo "ok   package installed and run in a fresh $suite chroot"
exit "$failed"
