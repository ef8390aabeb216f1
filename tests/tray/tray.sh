#!/usr/bin/env bash
# The tray icon against a real notification area: trayer on its own Xvfb display takes
# the icon, and the robot's tray click reaches the script; without a notification area the
# icon is not shown and the step cannot be carried out.
# Usage: tray.sh VELMORA
set -uo pipefail
runtime=$(realpath "$1")
source "$(dirname "$0")/../lib/xvfb-test.sh"

# Starts trayer on the display and waits until it has put up its window.
start_tray() {
    DISPLAY=$1 trayer --edge top --align right --widthtype pixel --width 120 --height 24 > trayer.log 2>&1 &
    local tray_pid=$!
    pids+=($tray_pid)
    for _ in $(seq 100); do
        if DISPLAY=$1 xwininfo -root -children 2> /dev/null | grep -q '"trayer"'; then
            sleep 0.5
            return 0
        fi
        kill -0 "$tray_pid" 2> /dev/null || break
        sleep 0.1
    done
    echo "trayer did not start:"; cat trayer.log
    return 1
}

run() {  # run DISPLAY NAME: the script NAME.vel with NAME.robot
    env -u VELMORA_HEADLESS -u WAYLAND_DISPLAY DISPLAY="$1" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
        timeout 60 "$runtime" --robot "$2.robot" --transcript "$2.json" "$2.vel" > "$2.out" 2>&1
}

cat > shown.vel <<'SCRIPT'
DIALOG CREATE,Tray test,-1,0,200,100,TASKICON(Tray;;A tip)
WAIT EVENT
INFO @EVENT()
DIALOG DISABLE,Tray
WAIT EVENT
SCRIPT
printf 'tray Tray\ntray Tray\n' > shown.robot
cp shown.vel alone.vel
printf 'tray Tray\n' > alone.robot

if ! start_display tray || ! start_tray "$display"; then
    fail "no notification area could be started"
else
    run "$display" shown
    status=$?
    grep -qF '"text":"TRAYICON"' shown.json 2> /dev/null || { fail "the tray click did not reach the script"; cat shown.out; }
    # Disabled, the icon leaves the notification area: the second click cannot be done.
    [ "$status" -eq 3 ] && grep -qF 'robot step on line 2 (tray Tray) cannot be carried out' shown.out \
        || { fail "a disabled tray icon took a click (exit $status)"; cat shown.out; }
fi

start_display plain || fail "no plain display could be started"
without_tray=$display
run "$without_tray" alone
status=$?
[ "$status" -eq 3 ] && grep -qF 'robot step on line 1 (tray Tray) cannot be carried out' alone.out \
    || { fail "without a notification area the tray step was carried out (exit $status)"; cat alone.out; }

[ "$failed" -eq 0 ] && echo "ok   tray icon"
exit "$failed"
