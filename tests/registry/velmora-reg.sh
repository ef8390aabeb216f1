#!/usr/bin/env bash
# velmora-reg as a program: where it finds the store, its exit codes, and values passed
# between it and scripts in both directions.
# Usage: velmora-reg.sh VELMORA VELMORA-REG
set -uo pipefail
runtime=$1
reg=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

expect() {  # expect DESCRIPTION EXPECTED-STATUS EXPECTED-STDOUT COMMAND...
    local description=$1 status=$2 output=$3
    shift 3
    local actual actual_status=0
    actual=$("$@" 2> "$work/stderr") || actual_status=$?
    if [ "$actual_status" != "$status" ] || [ "$actual" != "$output" ]; then
        echo "FAIL $description: status $actual_status (expected $status), output:"
        printf '%s\n' "$actual" | sed 's/^/    /'
        sed 's/^/    stderr: /' "$work/stderr"
        failed=1
    fi
}

# Where the store is: XDG_DATA_HOME, then HOME, overridden by VELMORA_REGISTRY.
unset VELMORA_REGISTRY
export HOME="$work/home" XDG_DATA_HOME="$work/data"
expect "set into the XDG data folder" 0 "" "$reg" set 'HKCU\Software\Demo' Where xdg
[ -f "$work/data/velmora/registry.sqlite" ] || { echo "FAIL no store in XDG_DATA_HOME"; failed=1; }
unset XDG_DATA_HOME
expect "set into ~/.local/share" 0 "" "$reg" set 'HKCU\Software\Demo' Where home
[ -f "$work/home/.local/share/velmora/registry.sqlite" ] || { echo "FAIL no store in ~/.local/share"; failed=1; }
export VELMORA_REGISTRY="$work/chosen.sqlite"
expect "set into VELMORA_REGISTRY" 0 "" "$reg" set 'HKCU\Software\Demo' Where chosen
expect "--store wins" 0 "xdg" "$reg" --store "$work/data/velmora/registry.sqlite" get 'HKCU\Software\Demo' Where
expect "get from VELMORA_REGISTRY" 0 "chosen" "$reg" get 'HKCU\Software\Demo' Where

# A run that never touches the registry makes no store, even where one would go.
export XDG_DATA_HOME="$work/untouched"
unset VELMORA_REGISTRY
echo 'INFO no registry here' > "$work/plain.vel"
"$runtime" --headless "$work/plain.vel" 2> /dev/null
[ ! -e "$work/untouched" ] || { echo "FAIL a run without registry use made $work/untouched"; failed=1; }
export VELMORA_REGISTRY="$work/chosen.sqlite"

# Exit codes.
expect "help" 0 "$("$reg" --help)" "$reg" --help
"$reg" --help | grep -q "export \[KEY\]" || { echo "FAIL --help lacks export"; failed=1; }
expect "no command" 2 "" "$reg"
expect "unknown command" 2 "" "$reg" move 'HKCU\a' 'HKCU\b'
expect "bad root" 2 "" "$reg" get 'HKEY_NOWHERE\a' v
expect "missing value" 1 "" "$reg" get 'HKCU\Software\Demo' Nothing
expect "missing key" 1 "" "$reg" list 'HKCU\Software\Nothing'
expect "bad dword" 2 "" "$reg" set 'HKCU\Software\Demo' N --type dword ten
mkdir "$work/folder.sqlite"
expect "store that is a folder" 3 "" "$reg" --store "$work/folder.sqlite" set 'HKCU\a' v x

# Scripts and velmora-reg see the same values.
cat > "$work/script.vel" <<'SCRIPT'
REGISTRY WRITE,DEFAULT,Demo,Greeting,Hello
INFO [@REGREAD(CURUSER,Software\Demo,Count,none)][@REGREAD(CURUSER,Software\Demo,Bytes,none)]
SCRIPT
expect "set a dword" 0 "" "$reg" set 'HKCU\Software\Demo' Count --type dword 4294967295
expect "set bytes" 0 "" "$reg" set 'hkcu\software\demo' Bytes --type binary 00,7f,80,ff
"$runtime" --headless "$work/script.vel" 2> "$work/script.err"
grep -qF '"[-1][0,127,128,255]"' "$work/script.err" || { echo "FAIL the script read:"; cat "$work/script.err"; failed=1; }
expect "get what the script wrote" 0 "Hello" "$reg" get 'HKCU\Software\Tarnwick\Velmora\2.0\UserScripts\Demo' greeting
expect "list" 0 "$(printf 'Where\tREG_SZ\tchosen\nCount\tREG_DWORD\t4294967295\nBytes\tREG_BINARY\t00,7f,80,ff')" "$reg" list 'HKCU\Software\Demo'
expect "export" 0 "$(printf '%s\n' 'Windows Registry Editor Version 5.00' '' '[HKEY_CURRENT_USER\Software\Demo]' '"Where"="chosen"' '"Count"=dword:ffffffff' '"Bytes"=hex:00,7f,80,ff')" "$reg" export 'HKCU\Software\Demo'

# Deleting.
expect "delete a key with sub-keys" 1 "" "$reg" delete 'HKCU\Software'
expect "delete a value" 0 "" "$reg" delete 'HKCU\Software\Demo' Bytes
expect "the value is gone" 1 "" "$reg" get 'HKCU\Software\Demo' Bytes
expect "delete the key" 0 "" "$reg" delete 'HKCU\Software\Demo'
expect "the key is gone" 1 "" "$reg" list 'HKCU\Software\Demo'
expect "check" 0 "ok" "$reg" check

# A store from a newer version is not damaged, and check says why it stops on its first line.
newer="$work/newer.sqlite"
"$reg" --store "$newer" set 'HKCU\Software\Demo' v x
printf '\0\0\0\007' | dd of="$newer" bs=1 seek=60 conv=notrunc status=none  # the user version
expect "check a newer store" 3 "" "$reg" --store "$newer" check
head -n1 "$work/stderr" | grep -q "newer Velmora (store version 7" \
    || { echo "FAIL check of a newer store gave no reason on its first line:"; cat "$work/stderr"; failed=1; }
! grep -q "damaged" "$work/stderr" || { echo "FAIL a newer store was called damaged"; failed=1; }

[ "$failed" -eq 0 ] && echo "ok: velmora-reg"
exit "$failed"
