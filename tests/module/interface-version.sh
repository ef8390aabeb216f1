#!/usr/bin/env bash
# The interface version the runtime and its modules check follows the port headers: the
# build's version is the one the headers give now, and a change to a port gives another,
# so a module built before it is refused without anyone raising a number.
# Usage: interface-version.sh SOURCE_DIR GENERATED_HEADER
set -u
source_dir=$1
generated=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
version_of() { cmake -DFOLDER="$1" -P "$source_dir/cmake/ModuleInterface.cmake" 2>&1; }

current=$(version_of "$source_dir/src/platform")
built=$(sed -nE 's/.*ModuleInterfaceVersion = 0x([0-9a-f]+)u;.*/\1/p' "$generated")
if [ -z "$built" ] || [ "$built" != "$current" ]; then
    echo "the build's interface version is '$built', the port headers give '$current'"
    failures=$((failures + 1))
fi

# One change in each kind of header the loader relies on: a port's method, the settings a
# module is handed, the entry itself.
while IFS='|' read -r header change; do
    rm -rf "$work/platform" && cp -r "$source_dir/src/platform" "$work/platform"
    sed -i "$change" "$work/platform/$header"
    changed=$(version_of "$work/platform")
    if [ "$changed" = "$current" ]; then
        echo "a change to $header left the interface version at $current"
        failures=$((failures + 1))
    fi
done <<'CHANGES'
PowerControl.h|s/virtual bool Request(PowerAction action) = 0;/&\n    virtual void Cancel() = 0;/
ModuleEntry.h|s/bool offscreen { false };/&\n    bool quiet { false };/
ModuleEntry.h|s/char const\* buildIdentity;/std::uint64_t flags;\n    &/
CHANGES

# The same headers give the same version: a rebuild of an unchanged tree keeps its modules.
if [ "$(version_of "$source_dir/src/platform")" != "$current" ]; then
    echo "the interface version differs between two readings of the same headers"
    failures=$((failures + 1))
fi

[ "$failures" = 0 ] && echo "the interface version follows the port headers"
exit $((failures != 0))
