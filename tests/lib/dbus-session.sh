# Shared by the tests that talk over D-Bus: sourced by a test that has its own work folder
# in `work` and stops every process listed in `pids` by its pid at exit. Starts a session
# bus of the test's own, never the desktop's.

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

# Asks the private bus daemon; prints its answer.
ask_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "$@" 2> /dev/null
}

# Waits until a name has an owner on the private bus.
wait_for_bus_name() {
    for _ in $(seq 100); do
        ask_bus org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q "boolean true" && return 0
        sleep 0.1
    done
    echo "no owner of $1 on the test bus"
    return 1
}

# The process id of the owner of a name (a server someone else started), for `pids`;
# nothing when the name has no owner.
bus_name_owner_pid() {
    ask_bus org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" | awk '/uint32/ { print $2 }'
}
