# Shared by the tests that talk over D-Bus: sourced after `runtime` is set. Makes a work
# folder (the current one), stops every process listed in `pids` by its pid at exit, and
# starts a session bus of the test's own, never the desktop's.

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
failed=0
fail() {
    echo "FAIL $*"
    failed=1
}

# A private session bus; its address goes to DBUS_SESSION_BUS_ADDRESS for everything
# started from here on.
start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/session-bus" --print-address=3 \
        3> "$work/bus-address" > "$work/bus.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/bus-address" ] && break
        sleep 0.1
    done
    [ -s "$work/bus-address" ] || { echo "dbus-daemon did not start:"; cat "$work/bus.log"; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Waits until a name has an owner on the private bus.
wait_for_bus_name() {
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner "string:$1" 2> /dev/null | grep -q "boolean true" && return 0
        sleep 0.1
    done
    echo "no owner of $1 on the test bus"
    return 1
}
