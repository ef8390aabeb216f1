#!/usr/bin/env bash
# Window automation against real windows: Xvfb with openbox (a real EWMH window manager),
# plain X clients (xmessage), a second runtime showing a dialog, and the script's own
# dialog. What the runtime reports and does is checked with independent peers: xwininfo,
# xprop and xdotool.
# Usage: windows.sh VELMORA MAPPING-WATCHER
set -uo pipefail
runtime=$(realpath "$1")
watcher=$(realpath "$2")
source "$(dirname "$0")/../lib/xvfb-test.sh"

start_desktop windows || exit 1

# Runs a script given on standard input as the controller (its boxes go to its transcript)
# and prints the texts of its boxes, one a line. %H is the handle form of $handle (a "%"
# written in a script would start a variable).
handle=0
control() {
    { echo "%H = @CHR(37)$handle"; cat; } > control.vel
    rm -f control.json
    timeout 60 "$runtime" --headless --transcript control.json control.vel > control.out 2>&1 \
        || { echo "controller ended with $?:" >&2; cat control.out >&2; }
    sed -n 's/.*"text":"\(.*\)","style".*/\1/p' control.json 2> /dev/null
}

expect() {  # what, expected, actual
    [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

# Polls a condition for up to 20 s: the window manager acts when it gets to it, which on a
# loaded machine can take seconds.
eventually() {
    for _ in $(seq 200); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# An xmessage window titled $2 with instance name $1; its id in $window_id, pid in $client_pid.
show_client() {
    xmessage -name "$1" -title "$2" "a window to automate" > /dev/null 2>&1 &
    client_pid=$!
    pids+=($client_pid)
    window_id=$(timeout 10 xdotool search --sync --name "^$2\$" | head -n1)
    [ -n "$window_id" ] || fail "xmessage $2 did not show"
    eventually "xprop -root _NET_CLIENT_LIST | grep -q $(printf '0x%x' "$window_id")" || { fail "openbox did not manage $2"; cat "$work/openbox.log" >&2; }
}

# The outer frame of a window as the peers see it: left|top|width|height.
peer_frame() {
    local info extents border x y w h l r t b
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info")
    w=$(sed -n 's/.*Width: *//p' <<< "$info")
    h=$(sed -n 's/.*Height: *//p' <<< "$info")
    border=$(sed -n 's/.*Border width: *//p' <<< "$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r l r t b <<< "${extents:-0,0,0,0}"
    echo "$((x - border - l))|$((y - border - t))|$((w + 2 * border + l + r))|$((h + 2 * border + t + b))"
}

net_state() { xprop -id "$1" _NET_WM_STATE; }

# --- Finding windows, their frames, titles and classes -----------------------------------
show_client probe "Probe Window"
probe=$window_id
handle=$probe
frame=$(peer_frame "$probe")
active=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p')
mapfile -t got < <(control <<VEL
INFO @WINEXISTS(probe WINDOW)|@WINEXISTS(#XMESSAGE)|@WINEXISTS(#probe)|@WINEXISTS(Probe)|@WINEXISTS(%H)|@WINEXISTS(%H,child)
INFO @WINPOS(Probe Window,LTWH)|@WINPOS(#probe,S)
INFO @WINCLASS(#probe)|@WINTEXT(#probe)|@WINACTIVE(IXC)
LIST 1,CREATE
LIST 1,WINLIST,ICNX
INFO @COUNT(1)|@ITEM(1)
VEL
)
expect "lookups" "%$probe|%$probe|%$probe||%$probe|" "${got[0]:-}"
expect "@WINPOS against xwininfo and _NET_FRAME_EXTENTS" "$frame|1" "${got[1]:-}"
expect "class, title, active window" "Xmessage|Probe Window|%$((active))|%$((active))|Xmessage" "${got[2]:-}"
expect "WINLIST" "1|%$probe|#Xmessage|Probe Window|" "${got[3]:-}"

# --- POSITION: top before left, negative keeps, empty is 0 ---------------------------------
IFS='|' read -r _ _ width height <<< "$frame"
control <<< "WINDOW POSITION,#probe,100,50" > /dev/null
eventually '[ "$(peer_frame "$probe")" = "50|100|$width|$height" ]' || fail "POSITION 100,50 gave $(peer_frame "$probe")"
control <<< "WINDOW POSITION,#probe,-1,-1,640,480" > /dev/null
eventually '[ "$(peer_frame "$probe")" = "50|100|640|480" ]' || fail "POSITION -1,-1,640,480 gave $(peer_frame "$probe")"
control <<< "WINDOW POSITION,#probe,,,300,200" > /dev/null
eventually '[ "$(peer_frame "$probe")" = "0|0|300|200" ]' || fail "POSITION ,,300,200 gave $(peer_frame "$probe")"

# --- Show states ---------------------------------------------------------------------------
got=$(control <<< $'WINDOW MAXIMIZE,#probe\nWAIT 1\nINFO @WINPOS(#probe,S)')
expect "MAXIMIZE state" "3" "$got"
net_state "$probe" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "MAXIMIZE: $(net_state "$probe")"
got=$(control <<< $'WINDOW ICONIZE,#probe\nWAIT 1\nINFO @WINPOS(#probe,S)')
expect "ICONIZE state" "2" "$got"
net_state "$probe" | grep -q _NET_WM_STATE_HIDDEN || fail "ICONIZE: $(net_state "$probe")"
got=$(control <<< $'WINDOW NORMAL,#probe\nWAIT 1\nINFO @WINPOS(#probe,S)')
expect "NORMAL state" "1" "$got"
net_state "$probe" | grep -q -E 'HIDDEN|MAXIMIZED' && fail "NORMAL: $(net_state "$probe")"
control <<< "WINDOW ONTOP,#probe" > /dev/null
eventually 'net_state "$probe" | grep -q _NET_WM_STATE_ABOVE' || fail "ONTOP: $(net_state "$probe")"
got=$(control <<< $'WINDOW HIDE,#probe\nWAIT 1\nINFO [@WINEXISTS(#probe)] @WINPOS(%H,S)')
expect "HIDE" "[] 2" "$got"
xwininfo -id "$probe" | grep -q IsUnMapped || fail "HIDE left the window mapped"
got=$(control <<< $'WINDOW ACTIVATE,%H\nINFO [@OK()] @WINACTIVE(I)')
expect "ACTIVATE by handle shows a hidden window" "[1] %$probe" "$got"

# --- Titles and messages: at most the buffer, never beyond it --------------------------------
long=$(printf 'L%.0s' $(seq 300))
mapfile -t got < <(control <<VEL
WINDOW SETTEXT,#probe,Renamed
INFO @SENDMSG(#probe,13,4,@STRBUF())|@SENDMSG(#probe,13,999,@STRBUF())|@SENDMSG(#probe,14,0,0)|@SENDMSG(#probe,14,,0)|@SENDMSG(#probe,99,1,1)
INFO @SENDMSG(#probe,12,0,New Name)|@WINTEXT(#probe)
WINDOW SETTEXT,#probe,$long
INFO @SENDMSG(#probe,14,0,0)|@LEN(@SENDMSG(#probe,13,1000,@STRBUF()))|@LEN(@WINTEXT(#probe))
LIST 1,CREATE
LIST 1,WINLIST,N
INFO @LEN(@ITEM(1))
WINDOW SETTEXT,#probe,Probe Window
VEL
)
expect "get-text (the room counts the NUL), length, other messages" "Ren|Renamed|7||0" "${got[0]:-}"
expect "set-text" "1|New Name" "${got[1]:-}"
expect "a long title: whole, buffer-bounded" "300|255|300" "${got[2]:-}"
expect "WINLIST cuts titles" "126" "${got[3]:-}"
eventually '[ "$(xprop -id "$probe" _NET_WM_NAME)" = "_NET_WM_NAME(UTF8_STRING) = \"Probe Window\"" ]' || fail "SETTEXT: $(xprop -id "$probe" _NET_WM_NAME)"

# --- A title stored as COMPOUND_TEXT (a program in a locale that is not UTF-8) --------------------
# xprop stores text Latin-1 lacks that way; the window manager's UTF-8 title is taken away.
title='Prüfung ✓ 日本'
xprop -id "$probe" -remove _NET_WM_NAME
LC_ALL=C.UTF-8 xprop -id "$probe" -f WM_NAME 8t -set WM_NAME "$title"
xprop -id "$probe" WM_NAME | grep -q '(COMPOUND_TEXT)' || fail "xprop did not store COMPOUND_TEXT: $(xprop -id "$probe" WM_NAME)"
# The transcript writes byte b as the character U+00bb: back to bytes.
got=$(control <<< "INFO @WINTEXT(%H)|@WINEXISTS($title)|@WINACTIVE(N)" | iconv -f UTF-8 -t LATIN1)
expect "a COMPOUND_TEXT title: read and found" "$title|%$probe|$title" "$got"

# --- The window at a point ---------------------------------------------------------------------
IFS='|' read -r left top _ _ <<< "$(peer_frame "$probe")"
got=$(control <<< "INFO @WINATPOINT($((left + 20)),$((top + 40)))|@WINATPOINT(5000,5000)")
point=${got%%|*}
[ "${got#*|}" = "%0" ] || fail "a point off the screen: $got"
# The innermost window there is the probe or one inside it (as xwininfo lists its tree), or
# the client xdotool finds at the point. Both peers are asked: on a slow run the window
# manager may have redrawn the frame between the two looks.
inside() { [ "${point#%}" = "$(($1))" ] || xwininfo -id "$1" -tree | grep -q -i "^ *$(printf '0x%x' "${point#%}") "; }
under=$(xdotool mousemove $((left + 20)) $((top + 40)) getmouselocation --shell | sed -n 's/^WINDOW=//p')
inside "$probe" || inside "$under" || fail "@WINATPOINT: $point, xdotool sees $under"

# --- A window that goes between lookup and action ---------------------------------------------
kill "$client_pid"
eventually '! xwininfo -id "$probe" > /dev/null 2>&1' || fail "xmessage did not go"
got=$(control <<< $'WINDOW ACTIVATE,%H\nINFO [@OK()][@WINPOS(%H,LTWHS)][@WINTEXT(%H)]\nWINDOW SEND,%H,abc\nINFO [@OK()]')
expect "a window that has gone" $'[][][]\n[]' "$got"

# --- CLOSE waits until the window has gone ----------------------------------------------------
show_client closing "Close Me"
got=$(control <<< $'WINDOW CLOSE,close me\nINFO [@OK()][@WINEXISTS(close me)]')
expect "CLOSE" "[1][]" "$got"
xwininfo -id "$window_id" > /dev/null 2>&1 && fail "CLOSE left the window"

# --- Typing and clicking into another runtime's dialog -----------------------------------------
cat > target.vel <<'VEL'
DIALOG CREATE,Target Form,100,100,300,150,EDIT(Field;10;10;260;24),BUTTON(Done;50;10;80;24)
:loop
WAIT EVENT
GOTO @EVENT()
:DONEBUTTON
INFO @DLGTEXT(Field)
STOP
:CLOSE
STOP
VEL
: > empty-plan
# The keyboard map changes at most once per batch of spare keys and once more to give them
# back. The server may announce a change once per keyboard device (two on Xvfb), and
# announces the whole map when the XTest keyboard takes over from another one.
type_into_target() {  # layout, keystroke text (printf %b), expected typed text (printf %b), characters the layout lacks at most
    setxkbmap "$1" || { fail "setxkbmap $1"; return; }
    xmodmap -pke > keymap-before
    "$watcher" > mapping-changes &
    local watcher_pid=$!
    pids+=($watcher_pid)
    eventually 'grep -q ready mapping-changes' || fail "the mapping watcher did not start"
    rm -f target.json
    timeout 60 env QT_QPA_PLATFORM=xcb "$runtime" --robot empty-plan --transcript target.json target.vel > target.out 2>&1 &
    local target_pid=$!
    pids+=($target_pid)
    timeout 20 xdotool search --sync --name '^Target Form$' > /dev/null || fail "the target dialog did not show"
    printf 'OPTION SKDELAY,0\nWINDOW SEND,Target Form,%b\nINFO [@OK()]\nWINDOW CLICK,Target Form,40,82\n' "$2" | control > typed.out
    wait "$target_pid"
    expect "SEND under $1" "[1]" "$(cat typed.out)"
    local expected
    expected=$(printf '%b' "$3" | od -An -tx1 | tr -d ' \n')
    # The transcript writes byte b as the character U+00bb: back to bytes, then compared.
    local actual
    actual=$(printf '%s' "$(sed -n 's/.*"text":"\(.*\)","style".*/\1/p' target.json)" | iconv -f UTF-8 -t LATIN1 | od -An -tx1 | tr -d ' \n')
    expect "typed under $1" "$expected" "$actual"
    xmodmap -pke > keymap-after
    cmp -s keymap-before keymap-after || fail "the keyboard map under $1 was not given back"
    kill "$watcher_pid"
    local spare changes
    spare=$(awk 'NF == 3' keymap-before | wc -l)
    changes=$(grep -c keyboard mapping-changes)
    echo "$1: $4 characters the layout lacks, $spare spare keys: $changes announced changes of the keyboard map" >&2
    [ "$changes" -le $((2 * (($4 + spare - 1) / spare + 1) + 2)) ] \
        || fail "typing $4 characters the layout lacks with $spare spare keys changed the keyboard map $changes times: $(tr "\n" " " < mapping-changes)"
}
# A layout with both characters on keys (de: AltGr+e is the euro sign) and one lacking them
# (us: both go through a borrowed key); @CTRL(a) selects all, DEL deletes, @SHIFT holds Shift.
# UTF-8 text is typed as text although its lead bytes alone would be keys (E6 is F3); HOME
# after it is a key. A comma would end the argument.
text='junk@CTRL(a)@KEY(DEL)Hello World! 1+1=2 yz caf\xc3\xa9 \xe2\x82\xac \x80 x@SHIFT(ab1)y \xe6\x97\xa5\xe6\x9c\xac@KEY(HOME)>'
typed='>Hello World! 1+1=2 yz caf\xc3\xa9 \xe2\x82\xac \xe2\x82\xac xAB!y \xe6\x97\xa5\xe6\x9c\xac'
type_into_target us "$text" "$typed" 3
type_into_target de "$text" "$typed" 3
# Far more characters the layout lacks than it has spare keys, each twice: all arrive, in a
# few changes of the keyboard map.
lacking=日本語中文字漢東京大阪山川田森林海空雨雪風花鳥月星光火水木金土→←↑↓↔∞≠≤≥±×÷√∑∏∫≈∂∆∇✓✗★☆♠♥
many=$(LC_ALL=C.UTF-8 sed 's/./&&/g' <<< "$lacking")
type_into_target us "$many" "$many" $(($(printf %s "$lacking" | iconv -f UTF-8 -t UTF-32LE | wc -c) / 4))
setxkbmap us

# --- The script's own dialog through ~NAME -----------------------------------------------------
cat > own.vel <<'VEL'
OPTION SKDELAY,0
INFO before [@WINEXISTS(~Field)]
DIALOG CREATE,Own Form,100,100,300,150,EDIT(Field;10;10;260;24;start),BUTTON(Done;50;10;80;24)
WAIT 1
INFO [@EQUAL(@WINEXISTS(~Field),)] @WINCLASS(~Done) @WINCLASS(~Field) @WINTEXT(~Field) @SENDMSG(~Field,14,0,0) [@WINEXISTS(~Nothing)]
WINDOW SEND,~Field,@KEY(END) typed
WINDOW SETTEXT,~Done,Finish
INFO @DLGTEXT(Field)|@WINTEXT(~Done)|@SENDMSG(~Field,13,5,@STRBUF())
VEL
timeout 60 env QT_QPA_PLATFORM=xcb "$runtime" --robot empty-plan --transcript own.json own.vel > own.out 2>&1 || fail "own dialog run: $(cat own.out)"
expect "~NAME" $'before []\n[] Button Edit start 5 []\nstart typed|Finish|star' "$(sed -n 's/.*"text":"\(.*\)","style".*/\1/p' own.json)"

# --- RUNM, RUNZ and RUNH act on the started program's first window -------------------------------
for mode in RUNM RUNZ RUNH; do
    # xterm names its process in _NET_WM_PID (xmessage does not).
    control <<< "$mode xterm -T Started$mode" > /dev/null
    started=$(timeout 10 xdotool search --sync --name "^Started$mode\$" | head -n1)
    case $mode in
    RUNM) eventually 'net_state "$started" | grep -q _NET_WM_STATE_MAXIMIZED_VERT' || fail "RUNM: $(net_state "$started")" ;;
    RUNZ) eventually 'net_state "$started" | grep -q _NET_WM_STATE_HIDDEN' || fail "RUNZ: $(net_state "$started")" ;;
    RUNH) eventually 'xwininfo -id "$started" | grep -q IsUnMapped' || fail "RUNH left it mapped" ;;
    esac
    pkill_pid=$(xprop -id "$started" _NET_WM_PID | sed -n 's/.*= //p')
    [ -n "$pkill_pid" ] && kill "$pkill_pid"
done

exit $failed
