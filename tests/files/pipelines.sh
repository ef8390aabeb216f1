#!/usr/bin/env bash
# Lists written into a pipeline and files copied into a named pipe that has a reader:
# both arrive whole, and the pipe stays a pipe.
# Usage: pipelines.sh VELMORA
set -euo pipefail
runtime=$1
work=$(mktemp -d)
reader=
cleanup() {
    [ -n "$reader" ] && kill "$reader" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

cat > list.vel <<'SCRIPT'
LIST 1,CREATE
LIST 1,ADD,one
LIST 1,ADD,two
LIST 1,SAVEFILE,/dev/stdout
SCRIPT
out=$("$runtime" --headless list.vel 2> /dev/null | tr -d '\r' | tr '\n' ' ')
[ "$out" = "one two " ] || { echo "the pipeline got [$out]"; exit 1; }

seq 100000 > big.txt
mkfifo fifo
cat fifo > got.txt &
reader=$!
# The copy refuses a pipe that nobody reads: start it only once the reader sits in its open.
for _ in $(seq 200); do
    [ "$(cat /proc/$reader/wchan 2> /dev/null)" = wait_for_partner ] && break
    sleep 0.05
done
cat > copy.vel <<'SCRIPT'
FILE COPY,big.txt,fifo
INFO [@OK()]
SCRIPT
"$runtime" --headless copy.vel 2> copy.err
wait "$reader"
reader=
grep -qF '[1]' copy.err || { echo "the copy reported:"; cat copy.err; exit 1; }
cmp big.txt got.txt
[ -p fifo ] || { echo "the pipe was replaced"; exit 1; }
echo "pipelines ok"
