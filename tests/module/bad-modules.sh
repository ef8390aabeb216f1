#!/usr/bin/env bash
# A toolkit module that cannot be used is reported by its file name and the reason, with
# exit code 4, in the test mode too: nothing answers the boxes in its place. A module that
# is missing altogether is reported when a dialog needs it; the test mode's boxes, whose
# answers are known, do without it.
# Usage: bad-modules.sh RUNTIME INSTALL_MODULE_DIR KIND=MODULE_FILE...
set -u
runtime=$(realpath "$1")
install_dir=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Runs a copy of the runtime with the given file (or none) as its toolkit module beside it.
# Arguments: name, module file ("" for none), expected lines of standard error. The script
# is an INFO box, and after it the lines in $then_script.
then_script=
check_case() {
    local name=$1 module=$2
    shift 2
    local folder="$work/$name"
    mkdir -p "$folder/bin"
    cp "$runtime" "$folder/bin/velmora"
    [ -n "$module" ] && cp "$module" "$folder/bin/velmora-qt.so"
    printf 'INFO hello\n%s' "$then_script" > "$folder/case.vel"
    (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u VELMORA_ROBOT -u VELMORA_TRANSCRIPT \
        timeout 60 bin/velmora --headless case.vel > stdout 2> stderr < /dev/null)
    local status=$? problems=()
    [ "$status" = 4 ] || problems+=("exit code $status, expected 4")
    for line in "$@"; do
        grep -qF -- "$line" "$folder/stderr" || problems+=("stderr lacks: $line")
    done
    if [ -z "$then_script" ]; then
        grep -q "hello" "$folder/stderr" && problems+=("the box was answered anyway")
    else
        grep -qF 'message box "Velmora": "hello" -> 1' "$folder/stderr" || problems+=("the box was not answered")
    fi
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "FAIL $name"
        printf '  %s\n' "${problems[@]}"
        sed 's/^/    /' "$folder/stderr"
    else
        echo "ok   $name"
    fi
}

for argument in "$@"; do
    kind=${argument%%=*}
    file=${argument#*=}
    case $kind in
        old-version) check_case "$kind" "$file" "velmora-qt.so cannot be used: it is of interface version" ", this runtime needs version" ;;
        other-build) check_case "$kind" "$file" "velmora-qt.so cannot be used: it was built with compiler 1.0 from elsewhere, this runtime with compiler" ;;
        no-port) check_case "$kind" "$file" "velmora-qt.so cannot be used: it offers no user-interface port" ;;
        no-entry) check_case "$kind" "$file" "velmora-qt.so cannot be used: it has no VelmoraModuleEntry entry" ;;
    esac
done

# Not a shared object at all.
printf 'not a module\n' > "$work/garbage.so"
check_case not-loadable "$work/garbage.so" "$work/not-loadable/bin/velmora-qt.so cannot be used:"

# No module anywhere (unless one is installed on this machine, which would then be found).
if [ -e "$install_dir/velmora-qt.so" ]; then
    echo "skip missing: a module is installed in $install_dir"
else
    then_script=$'DIALOG CREATE,T,-1,0,200,100\nINFO never\n'
    check_case missing "" "the module velmora-qt.so is missing (looked in $work/missing/bin"
    then_script=
fi
[ "$failures" -eq 0 ]
