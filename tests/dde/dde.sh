#!/usr/bin/env bash
# Conversations with real servers on a private session bus: a running server that answers
# items and records what it is sent, a server that LINK starts itself, and one that never
# answers a request. The cases are in conversations.vcase; their checks read the record.
# Usage: dde.sh VELMORA
set -u
runtime=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/test-work.sh"
source "$here/../lib/dbus-session.sh"

start_session_bus || exit 1
export VELMORA_DDE_RECORD=$work/record VELMORA_DDE_PIDS=$work/servers
mkdir "$VELMORA_DDE_PIDS"
: > "$VELMORA_DDE_RECORD"
# LINK finds the server it starts on the PATH, by the service's name.
export PATH="$here:$PATH"

"$here/dde-test-server" --service Editor Notes Sheet > "$work/editor.log" 2>&1 &
pids+=($!)
"$here/dde-test-server" --service Sleeper --silent Notes > "$work/sleeper.log" 2>&1 &
pids+=($!)
wait_for_bus_name org.velmora.dde.Editor || exit 1
wait_for_bus_name org.velmora.dde.Sleeper || exit 1

bash "$here/../run-script-case.sh" "$runtime" "$here/conversations.vcase" || failed=1

# Servers that LINK started are stopped by the ids they left.
for server in "$VELMORA_DDE_PIDS"/*; do
    [ -e "$server" ] && pids+=("$(basename "$server")")
done
exit $failed
