#!/usr/bin/env bash
# The KSyntaxHighlighting definition at work: kate-syntax-highlighter (KDE's own engine)
# finds it for a *.vel file and gives each form of a line its formats.
# Usage: kate-syntax.sh SYNTAX-FOLDER
set -uo pipefail
syntax=$(realpath "$1")
source "$(dirname "$0")/../lib/test-work.sh"
cd "$work" || exit 1
command -v kate-syntax-highlighter > /dev/null || { fail "kate-syntax-highlighter is not installed"; exit 1; }

mkdir -p data/org.kde.syntax-highlighting/syntax
cp "$syntax/velmora.xml" data/org.kde.syntax-highlighting/syntax/

# line of the sample | the formats its characters get
cases='REM a note, @CHR(65) too|Comment
:Start|Label
INFO Hello %A @CHR(65) "%B"|Command,Function,Normal Text,String,Variable
  gosub Start|Command,Normal Text
FOO bar|Normal Text
%A = "x"|Normal Text,String,Variable
DIALOG set,Name,x|Command,Normal Text,Sub-command
LIST %A,Add,x|Command,Normal Text,Sub-command,Variable
DIALOG SETX,a|Command,Normal Text'
cut -d'|' -f1 <<< "$cases" > sample.vel

export XDG_DATA_DIRS=$work/data:/usr/share HOME=$work QT_QPA_PLATFORM=offscreen
# The engine's trace writes the format names under each line it highlights.
kate-syntax-highlighter -f ansi --syntax-trace format sample.vel > trace 2> trace-errors \
    || { fail "kate-syntax-highlighter"; sed 's/^/    /' trace-errors; exit 1; }
python3 - sample.vel trace > got <<'PYTHON'
import re, sys
sources = open(sys.argv[1]).read().splitlines()
lines = [re.sub(r"\x1b\[[0-9;]*[A-Za-z]", "", line) for line in open(sys.argv[2]).read().splitlines()]
formats, current = {}, None
for line in lines:
    if current is not None and current + 1 < len(sources) and line == sources[current + 1] or current is None and line == sources[0]:
        current = 0 if current is None else current + 1
        formats[current] = set()
    elif current is not None and line.strip(" |"):
        # Names stand under the characters they colour; one that follows straight on is
        # joined to the one before by a bar.
        formats[current].update(name.strip() for name in re.split(r"\s{2,}|\|", line.strip()) if name.strip())
for index, source in enumerate(sources):
    print(source + "|" + ",".join(sorted(formats.get(index, []))))
PYTHON
diff <(echo "$cases") got > difference || { fail "formats differ (- wanted, + got):"; sed 's/^/    /' difference; }

[ "$failed" -eq 0 ] && echo "ok   KSyntaxHighlighting definition"
exit "$failed"
