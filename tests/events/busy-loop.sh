#!/usr/bin/env bash
# Events that arrive between two lines of a loop that never waits: a click, keys typed
# into an edit box and the window manager's close button, each sent by xdotool on an Xvfb
# display of its own while the script spins. The pass before each line must take them in.
# Usage: busy-loop.sh VELMORA
set -uo pipefail
runtime=$(realpath "$1")
source "$(dirname "$0")/../lib/xvfb-test.sh"
start_desktop events || exit 1

# The script in the background on the real toolkit; its pid in $script_pid.
start_script() {
    env QT_QPA_PLATFORM=xcb timeout 60 "$runtime" "$1" > "$1.out" 2>&1 &
    script_pid=$!
    pids+=($script_pid)
}

# The window's id once it is mapped (nothing after 10 s).
window_of() {
    timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

finish_script() {
    wait "$script_pid"
    local status=$?
    [ "$status" -eq 0 ] || { fail "$1: the script ended with $status"; cat ./*.out; }
}

# The loop never waits: it notes the keys once the edit box holds them, and every event.
{
    printf 'DIALOG CREATE,Busy,100,100,300,140,BUTTON(Go;10;10;80;24),EDIT(Field;50;10;200;24)\n'
    printf 'LIST 1,CREATE\n:spin\n%%E = @EVENT()\nIF @NULL(%%E)\nIF @NULL(%%T)\n'
    printf 'IF @EQUAL(@DLGTEXT(Field),abc)\nLIST 1,ADD,typed\n%%T = 1\nEND\nEND\nGOTO spin\nEND\n'
    printf 'LIST 1,ADD,%%E\nIF @EQUAL(%%E,GOBUTTON)\nDIALOG FOCUS,Field\nGOTO spin\nEND\n'
    printf 'LIST 1,SAVEFILE,seen.txt\nSTOP\n'
} > busy.vel

start_script busy.vel
window=$(window_of Busy)
if [ -n "$window" ]; then
    xdotool mousemove --window "$window" 40 22 click 1
    sleep 0.5
    xdotool windowactivate --sync "$window" type --delay 20 abc
    sleep 0.5
    # The window manager's close key, as a person would ask.
    xdotool windowactivate --sync "$window" key alt+F4
    finish_script busy.vel
    printf 'GOBUTTON\r\ntyped\r\nCLOSE\r\n' | cmp -s - seen.txt || { fail "the loop saw other events:"; head -n 5 seen.txt; }
else
    fail "the dialog was not shown"
    kill "$script_pid" 2> /dev/null
fi
[ "$failed" -eq 0 ] && echo "ok   events between the lines of a busy loop"
exit "$failed"
