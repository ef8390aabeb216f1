# Shared by the tests that need a real X server: sourced after `runtime` is set. Makes a
# work folder (the current one), stops every process listed in `pids` by its pid at exit,
# and starts Xvfb displays of the test's own.

source "$(dirname "${BASH_SOURCE[0]}")/test-work.sh"
cd "$work" || exit 1

# A display of its own, numbered by the server, in $display; ready once a client is served.
start_display() {
    # -noreset: a server resets when its last client leaves and refuses connections meanwhile,
    # which a test that starts one client after another runs into.
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3> "$work/display-$1" > "$work/xvfb-$1.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display-$1" ] && break
        sleep 0.1
    done
    display=":$(head -n1 "$work/display-$1")"
    for _ in $(seq 100); do
        DISPLAY=$display xwininfo -root > /dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb did not serve $display:"; cat "$work/xvfb-$1.log"
    return 1
}

# A real EWMH window manager (openbox) on $display, stopped by its pid at exit; ready once
# it has announced itself on the root window.
start_window_manager() {
    mkdir -p "$work/wm-config"
    DISPLAY=$display XDG_CONFIG_HOME="$work/wm-config" openbox --sm-disable > "$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start on $display:"; cat "$work/openbox.log"
    return 1
}

# A display with its window manager, made the test's own: DISPLAY set, the runtime's
# settings and registry kept in the work folder, and no test-mode variables inherited.
start_desktop() {
    start_display "$1" || return 1
    export DISPLAY=$display
    start_window_manager || return 1
    export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
    unset WAYLAND_DISPLAY VELMORA_HEADLESS VELMORA_ROBOT VELMORA_TRANSCRIPT
}
