#!/usr/bin/env bash
# The editor files list exactly the command, function and sub-command words of the
# runtime's tables, each in its own format, and each sub-command in the argument that holds
# it; words missing from a file or left over in it are named.
# Usage: editor-words.sh VELMORA-WORDS SYNTAX-FOLDER
set -uo pipefail
words_program=$(realpath "$1")
syntax=$(realpath "$2")
source "$(dirname "$0")/../lib/test-work.sh"
cd "$work" || exit 1

"$words_program" > words || { fail "velmora-words"; exit 1; }
for kind in command function subcommand; do
    sed -n "s/^$kind //p" words | sort > "runtime-$kind"
    [ -s "runtime-$kind" ] || fail "velmora-words printed no ${kind}s"
done

# What each editor file lists, read back in its own format.
python3 - "$syntax" <<'PYTHON' || fail "an editor file cannot be read"
import json, re, sys, xml.etree.ElementTree as tree
folder = sys.argv[1]
def write(name, words):
    with open(name, "w") as out:
        out.write("".join(word + "\n" for word in sorted(words)))
kate = tree.parse(folder + "/velmora.xml").getroot()
for list_name, kind in (("commands", "command"), ("functions", "function")):
    found = kate.find(f"./highlighting/list[@name='{list_name}']")
    write(f"kate-{kind}", [item.text.strip() for item in found.findall("item")])
# Sub-commands: the context named for the argument that holds them, which the command
# word's rule leads to.
leads = {rule.get("context") for rule in kate.findall("./highlighting/contexts/context[@name='Line']/RegExpr")}
words = []
for context in kate.findall("./highlighting/contexts/context"):
    rule = context.find("RegExpr[@attribute='Sub-command']")
    if rule is None:
        continue
    command, argument = re.fullmatch(r"([A-Z]+) argument ([1-9])", context.get("name")).groups()
    if f"{command} argument 1" not in leads:
        continue
    alternatives = re.fullmatch(r"\(([A-Z|]+)\)\(\?=,\|\$\)", rule.get("String")).group(1)
    words += [f"{command} {argument} {word}" for word in alternatives.split("|")]
write("kate-subcommand", words)
vim = open(folder + "/velmora.vim").read()
for group, kind in (("velmoraCommand", "command"), ("velmoraFunction", "function")):
    words = []
    for line in re.findall(rf"^syn keyword {group} contained (.+)$", vim, re.M):
        words += line.split()
    write(f"vim-{kind}", words)
words = []
for before, command in re.findall(r'^syn match velmoraSubCommandWord "\\%\((.*)\\\)\\@<=.*" contains=velmoraSub_(\w+)$', vim, re.M):
    argument = 1 + before.count("[^,]*,")
    if not before.startswith(r"^\s*" + command.lower() + r"\s\+"):
        continue
    for line in re.findall(rf"^syn keyword velmoraSub_{command} contained (.+)$", vim, re.M):
        words += [f"{command} {argument} {word.upper()}" for word in line.split()]
write("vim-subcommand", words)
grammar = json.load(open(folder + "/velmora.tmLanguage.json"))
repository = grammar["repository"]
command = re.fullmatch(r"\(\?i\)\^\\s\*\(([A-Z|]+)\)\(\?=\\s\|\$\)", repository["command"]["match"])
write("textmate-command", command.group(1).split("|"))
function = [p for p in repository["arguments"]["patterns"] if "support.function.velmora" in json.dumps(p)][0]
names = re.fullmatch(r"\(\?i\)\(@\)\(([A-Z|]+)\)\(\?=\\\(\)", function["match"])
write("textmate-function", names.group(1).split("|"))
words = []
for pattern in repository["subcommand"]["patterns"]:
    command, before, alternatives = re.fullmatch(
        r"\(\?i\)\^\\s\*\(([A-Z]+)\)\\s\+\(((?:\[\^,\]\*,\\s\*)*)\)\(([A-Z|]+)\)\(\?=,\|\$\)", pattern["match"]).groups()
    argument = 1 + before.count("[^,]*,")
    words += [f"{command} {argument} {word}" for word in alternatives.split("|")]
write("textmate-subcommand", words)
PYTHON

for editor in kate vim textmate; do
    for kind in command function subcommand; do
        [ -f "$editor-$kind" ] || continue
        missing=$(comm -23 "runtime-$kind" "$editor-$kind" | tr '\n' ',')
        extra=$(comm -13 "runtime-$kind" "$editor-$kind" | tr '\n' ',')
        [ -z "$missing" ] || fail "$editor file lacks the ${kind}s: $missing"
        [ -z "$extra" ] || fail "$editor file lists ${kind}s the runtime does not know: $extra"
    done
done

# A longer word before its beginnings in the grammar's alternations: RUNH is not read as RUN.
python3 - "$syntax/velmora.tmLanguage.json" <<'PYTHON' || fail "a TextMate alternation lists a word after one it begins with"
import json, re, sys
grammar = json.load(open(sys.argv[1]))
for alternation in re.findall(r"\(([A-Z|]{6,})\)", json.dumps(grammar)):
    words = alternation.split("|")
    for index, word in enumerate(words):
        for earlier in words[:index]:
            if word.startswith(earlier):
                sys.exit(f"{word} comes after {earlier}")
PYTHON

[ "$failed" -eq 0 ] && echo "ok   editor words"
exit "$failed"
