#!/usr/bin/env bash
# EXITWIN against a stand-in logind on a private bus set up like the system bus (its
# policy lets only the stand-in's user own logind's name and anyone call the manager's
# power methods). The real system bus is never reached: the runtime gets the private
# bus's address, and without it an address that leads nowhere.
# Usage: exitwin.sh VELMORA STANDIN_LOGIND
set -u
runtime=$(realpath "$1")
standin=$(realpath "$2")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

socket="$work/system_bus_socket"
cat > "$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <deny own="*"/>
    <deny send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus"/>
    <allow send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Introspectable"/>
    <allow send_destination="org.freedesktop.login1" send_interface="org.freedesktop.login1.Manager" send_member="PowerOff"/>
    <allow send_destination="org.freedesktop.login1" send_interface="org.freedesktop.login1.Manager" send_member="Reboot"/>
    <allow send_destination="org.freedesktop.login1" send_interface="org.freedesktop.DBus.Introspectable"/>
  </policy>
  <policy user="$(id -un)">
    <allow own="org.freedesktop.login1"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile --nosyslog > "$work/bus.out" 2>&1 &
pids+=($!)
for attempt in $(seq 100); do [ -S "$socket" ] && break; sleep 0.05; done
[ -S "$socket" ] || { echo "FAIL the private bus did not start"; cat "$work/bus.out"; exit 1; }
address="unix:path=$socket"

DBUS_SYSTEM_BUS_ADDRESS=$address "$standin" "$work/calls" "$work/ready" 2> "$work/standin.err" &
pids+=($!)
for attempt in $(seq 100); do [ -e "$work/ready" ] && break; sleep 0.05; done
[ -e "$work/ready" ] || { echo "FAIL the stand-in logind did not start"; cat "$work/standin.err" "$work/bus.out"; exit 1; }

run() {  # ADDRESS SCRIPT-TEXT: runs the script headless, the transcript in $work/transcript
    printf '%b' "$2" > "$work/case.vel"
    : > "$work/transcript"
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SYSTEM_BUS_ADDRESS="$1" \
        timeout 60 "$runtime" --headless --transcript "$work/transcript" case.vel > "$work/out" 2> "$work/err")
}

# Each word asks for what it names, or for nothing; the script goes on after each.
run "$address" 'EXITWIN reboot\nEXITWIN\nEXITWIN off\nEXITWIN power off\nEXITWIN BOOT\nEXITWIN PowerOff\nINFO goes on\n'
status=$?
[ "$status" = 0 ] || fail "the run ended with $status: $(cat "$work/err")"
grep -q '"text":"goes on"' "$work/transcript" || fail "the script did not go on after EXITWIN"
expected=$'Reboot true\nPowerOff true\nPowerOff true\nPowerOff true'
[ "$(cat "$work/calls" 2>/dev/null)" = "$expected" ] || fail "logind was asked: $(cat "$work/calls" 2>/dev/null), expected: $expected"
# The checker says of the same script what each word just did.
expected='case.vel:3: error: unknown sub-command EXITWIN OFF (it asks for nothing); nearest known sub-command: EXITWIN POWEROFF
case.vel:4: error: unknown sub-command EXITWIN POWER OFF (it counts as no word, so the machine is powered off); nearest known sub-command: EXITWIN POWEROFF
case.vel:5: error: unknown sub-command EXITWIN BOOT (it asks for nothing); nearest known sub-command: EXITWIN REBOOT'
found=$(cd "$work" && "$runtime" --check case.vel)
[ "$found" = "$expected" ] || fail "the checker found: $found"

# No bus at the address: nothing is asked, no error, and the script goes on.
: > "$work/calls"
run "unix:path=$work/no-such-socket" 'EXITWIN\nINFO still here\n'
status=$?
[ "$status" = 0 ] || fail "without a bus the run ended with $status: $(cat "$work/err")"
grep -q '"text":"still here"' "$work/transcript" || fail "without a bus the script did not go on"
[ ! -s "$work/calls" ] || fail "a call reached the stand-in through another address"

if [ "$failures" -eq 0 ]; then echo "ok   EXITWIN through the stand-in logind"; fi
[ "$failures" -eq 0 ]
