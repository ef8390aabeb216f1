#!/usr/bin/env bash
# INIFILE WRITE while another process holds the file's update lock (a writer stopped
# half-way, another user's lock in a shared folder): the write gives up after a few
# seconds with @OK() false and the file as it was, and the dialog's events are handled
# while it waits. Once the holder has gone the same write goes through.
# Usage: held-ini-lock.sh VELMORA
set -euo pipefail
runtime=$1
work=$(mktemp -d)
holder=
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
ini="$work/settings.ini"
lock="$work/.settings.ini.lock"
printf '[S]\nk=old\n' > "$ini"

# Without forking, so that the process holding the lock is the one whose id we keep.
flock --no-fork --exclusive "$lock" sleep 600 &
holder=$!
for _ in $(seq 200); do
    flock --nonblock --exclusive "$lock" true || break
    sleep 0.05
done
! flock --nonblock --exclusive "$lock" true || { echo "the holder never took the lock"; exit 1; }

cat > "$work/write.vel" <<'SCRIPT'
DIALOG CREATE,Held,-1,0,300,200,BUTTON(B;10;10)
INIFILE OPEN,%1
INIFILE WRITE,S,k,new
INFO [@OK()] @EVENT()
SCRIPT
# The click can only happen while the write waits: no other line of the script waits.
printf 'click B\n' > "$work/robot"
run() {
    timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$runtime" --headless --robot "$work/robot" "$work/write.vel" "$ini" 2> "$work/err"
}
run || { echo "the write against a held lock did not end (status $?):"; cat "$work/err"; exit 1; }
grep -qF '"[] BBUTTON"' "$work/err" || { echo "expected a failed write and the click handled meanwhile:"; cat "$work/err"; exit 1; }
printf '[S]\nk=old\n' | cmp -s - "$ini" || { echo "the file changed under a held lock:"; cat "$ini"; exit 1; }
leftovers=$(ls -A "$work" | grep -v -x -e settings.ini -e .settings.ini.lock -e write.vel -e robot -e err || true)
[ -z "$leftovers" ] || { echo "left behind: $leftovers"; exit 1; }

kill "$holder"
wait "$holder" 2> /dev/null || true
holder=
printf '' > "$work/robot"
sed -i 's/^DIALOG CREATE.*$//' "$work/write.vel"
run || { echo "the write after the holder ended failed (status $?):"; cat "$work/err"; exit 1; }
grep -qF '"[1] "' "$work/err" || { echo "expected the write to succeed once the lock was free:"; cat "$work/err"; exit 1; }
printf '[S]\nk=new\n' | cmp -s - "$ini" || { echo "the value was not written:"; cat "$ini"; exit 1; }
echo "a held lock ends the write after a wait; a free one lets it through"
