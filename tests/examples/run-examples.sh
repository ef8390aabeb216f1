#!/usr/bin/env bash
# Runs each example script in examples/ with its robot plan, headless, in a folder of its
# own, as the README shows it, and checks its transcript (examples/NAME.transcript, {case}
# standing for the folder) and what it leaves behind.
# Examples in a folder of their own (examples/extension) run the same way. Each runs
# without a display but fill-form, which drives another program's window on an Xvfb
# with openbox of its own.
# Usage: run-examples.sh VELMORA TEXTKIT_SO
set -uo pipefail
runtime=$(realpath "$1")
textkit=$(realpath "$2")
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
readme="$examples/../README.md"
source "$(dirname "$0")/../lib/xvfb-test.sh"
source "$(dirname "$0")/../lib/dbus-session.sh"

for plan in "$examples"/*.robot "$examples"/*/*.robot; do
    name=$(basename "$plan" .robot)
    # The form fill-form fills is started by fill-form, not on its own.
    [ "$name" = guest-form ] && continue
    origin=$(dirname "$plan")
    under=${origin#"$examples"}
    # The run here is the README's: the same command, and the same file made first. The
    # textkit script is run from a copy beside its library, where EXTERNAL looks.
    shown="\$examples$under/$name.vel"
    [ "$name" = textkit ] && shown="$name.vel"
    grep -qF -- "--headless --robot \$examples$under/$name.robot $shown" "$readme" || fail "$name: the README does not show how to run it"
    folder="$work/$name"
    mkdir -p "$folder/config"
    cp "$origin/$name.vel" "$folder/"
    run_path=$PATH
    display_env=(-u DISPLAY)
    case "$name" in
    textkit)
        # The library the build made, beside the script, in the folder it runs in.
        grep -qxF 'cp $textkit $examples/extension/textkit.vel .' "$readme" || fail "textkit: the README does not copy the library and the script"
        cp "$textkit" "$folder/"
        ;;
    renamer)
        grep -qxF "echo draft > report-draft.txt" "$readme" || fail "renamer: the README does not make report-draft.txt"
        echo draft > "$folder/report-draft.txt"
        ;;
    timer)
        # The chime the timer plays, beside the script as in examples/.
        cp "$examples/chime.wav" "$folder/"
        ;;
    launcher)
        # The desktop of this run, where the shortcut goes.
        mkdir -p "$folder/Desktop"
        printf 'XDG_DESKTOP_DIR="%s/Desktop"\n' "$folder" > "$folder/config/user-dirs.dirs"
        ;;
    notes)
        # LINK starts the server from the PATH, on a session bus of this test's own.
        grep -qF 'PATH=$examples:$PATH $velmora --headless --robot $examples/notes.robot' "$readme" || fail "notes: the README does not put the server on the PATH"
        run_path=$examples:$PATH
        start_session_bus || { fail "notes: no session bus"; continue; }
        ;;
    fill-form)
        # The form runs in a second runtime, found on the PATH, showing a real window.
        grep -qF 'PATH=$(dirname $velmora):$PATH $velmora --headless --robot $examples/fill-form.robot' "$readme" \
            || fail "fill-form: the README does not put the runtime on the PATH"
        if ! command -v Xvfb openbox xwininfo xprop xdotool > /dev/null; then
            echo "skip fill-form: it needs Xvfb, openbox, xwininfo, xprop and xdotool"
            continue
        fi
        cp "$examples/guest-form.vel" "$examples/guest-form.robot" "$folder/"
        run_path=$(dirname "$runtime"):$PATH
        start_display fill-form && start_window_manager || { fail "fill-form: no X display"; continue; }
        display_env=(DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$folder")
        ;;
    esac
    # Sounds go to SDL's silent dummy output, which plays them in real time.
    (cd "$folder" && env -u WAYLAND_DISPLAY "${display_env[@]}" PATH="$run_path" XDG_CONFIG_HOME="$folder/config" VELMORA_REGISTRY="$folder/registry.sqlite" \
        SDL_AUDIODRIVER=dummy timeout 120 "$runtime" --headless --robot "$plan" --transcript transcript "$name.vel" > output 2>&1)
    status=$?
    if [ "$name" = notes ]; then
        # The server LINK started outlives the script: stopped by the id the bus knows.
        server=$(bus_name_owner_pid org.velmora.dde.notes_server)
        [ -n "$server" ] && pids+=("$server") || fail "notes: LINK did not start notes-server"
    fi
    [ "$status" -eq 0 ] || { fail "$name: exit code $status"; sed 's/^/    /' "$folder/output"; continue; }
    expected=$(cat "$origin/$name.transcript")
    if [ "${expected//"{case}"/$folder}" != "$(cat "$folder/transcript" 2> /dev/null)" ]; then
        fail "$name: transcript differs"
        diff <(printf '%s\n' "${expected//"{case}"/$folder}") "$folder/transcript" | sed 's/^/    /'
    fi
    case "$name" in
    settings)
        printf '[User]\nName=Ada Lovelace\nColour=Green\nQuiet=1\n' | cmp -s - "$folder/config/velmora/settings.ini" \
            || fail "settings: settings.ini holds $(cat -A "$folder/config/velmora/settings.ini" 2>&1)"
        [ "$(head -c 4 "$folder/settings.png" | od -An -tx1 | tr -d ' \n')" = "89504e47" ] || fail "settings: no screenshot"
        ;;
    renamer)
        [ -f "$folder/report-final.txt" ] && [ ! -e "$folder/report-draft.txt" ] || fail "renamer: the file was not renamed"
        ;;
    launcher)
        [ -f "$folder/started.txt" ] || fail "launcher: touch was not started"
        # A desktop entry the desktops accept, starting what was picked.
        entry=$folder/Desktop/touch.desktop
        grep -qxF 'Exec=/usr/bin/touch started.txt' "$entry" 2> /dev/null || fail "launcher: no launcher on the desktop"
        if command -v desktop-file-validate > /dev/null; then
            desktop-file-validate "$entry" > "$folder/validate" 2>&1 || { fail "launcher: the desktop entry is not valid"; sed 's/^/    /' "$folder/validate"; }
        fi
        ;;
    notes)
        # EXECUTE does not wait for the server: its file may come a moment after the run.
        for _ in $(seq 50); do [ -s "$folder/notes.txt" ] && break; sleep 0.1; done
        printf 'Colour=Green\nFruit=Plum\n' | cmp -s - "$folder/notes.txt" \
            || fail "notes: the server saved $(cat -A "$folder/notes.txt" 2>&1)"
        ;;
    esac
    [ "$failed" -eq 0 ] && echo "ok   $name"
done

# Without its file the renamer says so in a box instead of quietly renaming nothing.
folder="$work/renamer-without-file"
mkdir -p "$folder"
(cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$folder/config" VELMORA_REGISTRY="$folder/registry.sqlite" \
    timeout 120 "$runtime" --headless --robot "$examples/renamer.robot" --transcript transcript "$examples/renamer.vel" > output 2>&1)
grep -qF '"text":"No such file: '"$folder"'/report-draft.txt\rNothing was renamed."' "$folder/transcript" 2> /dev/null \
    || { fail "renamer without its file: no warning"; sed 's/^/    /' "$folder/output"; }
[ -z "$(ls -A "$folder" | grep -v -x -e transcript -e output -e config)" ] || fail "renamer without its file: it left $(ls -A "$folder")"
[ "$failed" -eq 0 ] && echo "ok   renamer without its file"
exit "$failed"
