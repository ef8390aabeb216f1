#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian chroot (debootstrap, minimal variant)
# with apt, as a user would, and runs a packed program and a dialog script from it on
# Qt's offscreen platform. The install is lean: no test library (libqt6test6), no sound
# libraries; the sound package, when given, is installed after it and plays. Needs root
# and the network; everything lives in a temporary folder, and /proc is mounted in a
# mount namespace of the test's own.
# Usage: chroot-install.sh VELMORA.deb [VELMORA-SOUND.deb]   (VELMORA_DEBIAN_MIRROR picks the mirror)
set -uo pipefail
package=$(realpath "$1")
sound_package=${2:+$(realpath "$2")}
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
cp "$package" "$here/greeter.vel" "$here/form.vel" "$here/form.robot" "$here/chime.vel" "$root/test/"
mkdir -p "$root/extra"
[ -z "$sound_package" ] || cp "$sound_package" "$root/extra/"

# in_chroot COMMAND...: runs in the chroot with its own /proc, no display, no bus.
in_chroot() {
    unshare --mount --fork --pid --mount-proc="$root/proc" \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        chroot "$root" "$@"
}

echo "== apt install $(basename "$package")"
if ! in_chroot sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /test/velmora_*.deb' \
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

echo "     apt set up $(grep -c '^Setting up' "$work/apt.log") packages for velmora"
# A lean install: what apt pulled for the package holds no test library and no sound stack.
for unwanted in libqt6test6 libsdl2-mixer-2.0-0 libfluidsynth3; do
    if in_chroot dpkg-query -W -f '${Status}\n' "$unwanted" 2> /dev/null | grep -q 'install ok installed'; then
        fail "installing velmora pulled $unwanted"
    else
        echo "ok   no $unwanted"
    fi
done

run "the manual pages" 0 "/usr/share/man/man5/velmora-script.5.gz" "dpkg -L velmora"
run "the module in /usr/lib/velmora" 0 "velmora-qt.so" "ls /usr/lib/velmora"
run "a packed program, away from the runtime" 5 '"Hello Ada from a packed program"' \
    "velmora-pack greeter.vel -o /tmp/greeter && cd / && VELMORA_HEADLESS=1 /tmp/greeter Ada"
run "a dialog script on the offscreen platform" 0 '"Typed: Grace"' \
    "velmora --headless --robot form.robot form.vel"

run "the licence" 0 "License: MIT" "cat /usr/share/doc/velmora/copyright"
run "the examples" 0 "/usr/share/doc/velmora/examples/renamer.vel" "dpkg -L velmora"
# Without the sound package a sound plays nothing and the script goes on.
run "a sound without the sound package" 0 '"after: "' "VELMORA_HEADLESS=1 velmora chime.vel"

if [ -n "$sound_package" ]; then
    if in_chroot sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q /extra/velmora-sound_*.deb' > "$work/apt-sound.log" 2>&1; then
        echo "     apt set up $(grep -c '^Setting up' "$work/apt-sound.log") more packages for velmora-sound"
        run "the sound module in /usr/lib/velmora" 0 "velmora-sound.so" "ls /usr/lib/velmora"
        # SDL's dummy driver: the sound is decoded and played to no device.
        run "a sound with the sound package" 0 '"after: 1"' "SDL_AUDIODRIVER=dummy VELMORA_HEADLESS=1 velmora chime.vel"
    else
        fail "apt-get install of the sound package"
        tail -30 "$work/apt-sound.log"
    fi
fi

[ "$failed" -eq 0 ] && echo "ok   package installed and run in a fresh $suite chroot"
exit "$failed"
