#!/usr/bin/env bash
# Checks the install rules of cmake/ZentrelTargets.cmake on a small tree of their own
# (cmake/tests/InstallRules): a program, a library and a plug-in installed under a prefix find
# each other through their install RPATHs; a target that declares no install kind, and a file
# two rules would install, fail the configure step with their names.
set -euo pipefail
source="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install rules: $*" >&2; exit 1; }

configure() { # <case> <build folder>
    cmake -S "$source/cmake/tests/InstallRules" -B "$2" -G Ninja -DCASE="$1" \
        -DZT_SOURCE_DIR="$source" -DCMAKE_BUILD_TYPE=Release >"$2.log" 2>&1
}

# A good tree: built, installed into a staging folder, resolving inside it.
configure good "$scratch/good" || { cat "$scratch/good.log"; fail "the good tree does not configure"; }
cmake --build "$scratch/good" >/dev/null
DESTDIR="$scratch/root" cmake --install "$scratch/good" --prefix /opt/zt >/dev/null
root="$scratch/root/opt/zt"
expected="$(printf '%s\n' bin/tool lib/zentrel/libShared.so lib/zentrel/plugins/libPlugin.so \
    share/zentrel/data.txt)"
[ "$(sort "$scratch/good/installed-files.txt")" = "$expected" ] \
    || fail "installed-files.txt lists $(tr '\n' ' ' <"$scratch/good/installed-files.txt")"
[ "$(cd "$root" && find . -type f | sed 's|^\./||' | sort)" = "$expected" ] \
    || fail "the install holds $(cd "$root" && find . -type f | tr '\n' ' ')"
runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p'; }
[ "$(runpath "$root/bin/tool")" = '$ORIGIN/../lib/zentrel' ] || fail "program RUNPATH $(runpath "$root/bin/tool")"
[ "$(runpath "$root/lib/zentrel/libShared.so")" = '$ORIGIN' ] || fail "library RUNPATH"
[ "$(runpath "$root/lib/zentrel/plugins/libPlugin.so")" = '$ORIGIN/..' ] || fail "plug-in RUNPATH"
for elf in "$root/bin/tool" "$root/lib/zentrel/plugins/libPlugin.so"; do
    resolved="$(env -u LD_LIBRARY_PATH ldd "$elf" | sed -n 's/.*libShared\.so => \([^ ]*\).*/\1/p')"
    [ "$(realpath "$resolved")" = "$(realpath "$root/lib/zentrel/libShared.so")" ] \
        || fail "$(basename "$elf") finds libShared.so at '$resolved'"
done
env -u LD_LIBRARY_PATH "$root/bin/tool" || fail "the installed program does not run"

# Refused trees: the configure step fails and names what is wrong.
expect_refusal() { # <case> <texts the error holds>...
    local name="$1"
    shift
    if configure "$name" "$scratch/$name"; then
        fail "the '$name' tree configured"
    fi
    local text
    text="$(tr -s ' \n' '  ' <"$scratch/$name.log")"
    for wanted in "$@"; do
        grep -qF "$wanted" <<<"$text" || { cat "$scratch/$name.log"; fail "the '$name' error lacks '$wanted'"; }
    done
}
expect_refusal undeclared "declare no install kind" ": Forgotten"
expect_refusal twice "share/zentrel/data.txt would be installed twice"
echo "install rules: checked"
