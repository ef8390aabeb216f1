#!/usr/bin/env bash
# The desktop clipboard against a real peer: on an Xvfb display of its own, xclip reads
# what the runtime put on the CLIPBOARD selection while the script waits, and what xclip
# put there is what LIST PASTE gets. Texts cross as UTF-8; bytes that are not UTF-8 go out
# as Windows-1252.
# Usage: clipboard.sh VELMORA
set -uo pipefail
runtime=$(realpath "$1")
source "$(dirname "$0")/../lib/xvfb-test.sh"

start_display clipboard || exit 1
export DISPLAY=$display

# The script in the background on the real toolkit; its pid in $script_pid.
start_script() {
    env -u VELMORA_HEADLESS -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
        timeout 60 "$runtime" "$1" > "$1.out" 2>&1 &
    script_pid=$!
    pids+=($script_pid)
}

# What the clipboard holds, read by the peer once something serves it (nothing after 10 s).
read_clipboard() {
    for _ in $(seq 100); do
        timeout 5 xclip -o -selection clipboard > "$1" 2> /dev/null && return 0
        sleep 0.1
    done
    return 1
}

# The peer puts a file's bytes on the clipboard and serves them until it is stopped.
offer() {
    xclip -quiet -i -selection clipboard < "$1" > /dev/null 2>&1 &
    peer_pid=$!
    pids+=($peer_pid)
    sleep 0.5
}

finish_script() {
    touch "$1"
    wait "$script_pid"
    local status=$?
    [ "$status" -eq 0 ] || { fail "the script ended with $status"; cat ./*.out; }
}

# Waiting on a signal file: the runtime serves the peer while WAIT and the main loop run.
{
    printf 'CLIPBOARD SET,"caf\xe9 \xe2\x82\xac"\n'
    printf 'CLIPBOARD APPEND,second\n'
    printf 'REPEAT\nWAIT 1\nUNTIL @FILE(read.done)\n'
    printf 'LIST 1,CREATE\nLIST 1,PASTE\nLIST 1,ADD,[@COUNT(1)]\nLIST 1,SAVEFILE,pasted.txt\n'
} > both.vel

start_script both.vel
if read_clipboard out.txt; then
    printf 'caf\xc3\xa9 \xe2\x82\xac\r\nsecond' | cmp -s - out.txt || { fail "the peer read other bytes:"; od -c out.txt | head; }
    # Read again a moment later: still served while the script waits.
    sleep 1.2
    timeout 5 xclip -o -selection clipboard | cmp -s - out.txt || fail "the clipboard was not served a second time"
else
    fail "the peer read nothing from the runtime"
fi
printf 'from the peer\n\xe2\x82\xac uro\r\n\nlast' > peer.txt
offer peer.txt
finish_script read.done
printf 'from the peer\r\n\xe2\x82\xac uro\r\n\r\nlast\r\n[4]\r\n' | cmp -s - pasted.txt \
    || { fail "LIST PASTE got other items:"; od -c pasted.txt | head; }
kill "$peer_pid" 2> /dev/null
wait "$peer_pid" 2> /dev/null

# Once the run has ended there is no clipboard manager here: the text is gone with it.
timeout 5 xclip -o -selection clipboard > /dev/null 2>&1 && fail "the clipboard outlived the run without a manager"

# A text far beyond one X request goes both ways whole.
for index in $(seq 20000); do printf 'line %05d of a long clipboard text\n' "$index"; done > long.txt
{
    printf 'LIST 1,CREATE\nLIST 1,LOADFILE,long.txt\nLIST 1,COPY\n'
    printf 'REPEAT\nWAIT 1\nUNTIL @FILE(read.done)\n'
    printf 'LIST 2,CREATE\nLIST 2,PASTE\nLIST 2,SAVEFILE,pasted.txt\n'
} > long.vel
rm -f read.done
start_script long.vel
if read_clipboard out.txt; then
    sed 's/$/\r/' long.txt | cmp -s - out.txt || fail "the peer read a long text cut or changed ($(wc -c < out.txt) bytes)"
else
    fail "the peer read no long text"
fi
offer long.txt
finish_script read.done
sed 's/$/\r/' long.txt | cmp -s - pasted.txt || fail "LIST PASTE got a long text cut or changed ($(wc -c < pasted.txt) bytes)"
kill "$peer_pid" 2> /dev/null
wait "$peer_pid" 2> /dev/null

# An empty clipboard: PASTE finds no text and keeps the list; APPEND puts the text alone.
{
    printf 'LIST 1,CREATE\nLIST 1,ADD,kept\nLIST 1,PASTE\n%%A = [@OK()]\nLIST 1,ADD,%%A\nLIST 1,SAVEFILE,pasted.txt\n'
    printf 'CLIPBOARD APPEND,alone\n'
    printf 'REPEAT\nWAIT 1\nUNTIL @FILE(read.done)\n'
} > empty.vel
rm -f read.done
start_script empty.vel
read_clipboard out.txt && [ "$(cat out.txt)" = alone ] || fail "APPEND on an empty clipboard did not leave the text alone: $(cat out.txt)"
finish_script read.done
printf 'kept\r\n[]\r\n' | cmp -s - pasted.txt || { fail "PASTE of an empty clipboard changed the list:"; cat pasted.txt; }

[ "$failed" -eq 0 ] && echo "ok   clipboard with a real peer"
exit "$failed"
