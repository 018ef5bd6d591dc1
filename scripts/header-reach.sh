#!/usr/bin/env bash
# Counts the sources of a library that include a header directly or through other headers of
# the repository, from the include lines alone (no compiler run; conditional includes count).
# Usage: scripts/header-reach.sh HEADER [LIBRARY]
#   HEADER   the header as it is included, e.g. Tessarin/Chart/Tessarin.h
#   LIBRARY  the folder under Source/ whose .cpp files are counted (tests/ and fuzz/ included);
#            by default the header's own library
# Prints the number of sources reached and the number of sources; with -v first the sources.
set -euo pipefail
cd "$(dirname "$0")/.."
verbose=0
if [ "${1:-}" = -v ]; then
    verbose=1
    shift
fi
header=${1:?usage: scripts/header-reach.sh [-v] HEADER [LIBRARY]}
library=${2:-${header%%/*}}
[ -f "Source/$header" ] || { echo "no header Source/$header" >&2; exit 2; }
grep -rHoE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' Source |
awk -v header="$header" -v library="$library" -v verbose="$verbose" '
{
    colon = index($0, ":")
    file = substr($0, 8, colon - 8)
    line = substr($0, colon + 1)
    sub(/^[^"]*"/, "", line)
    sub(/".*$/, "", line)
    # Includes name the path under Source/; a bare name is beside the including file.
    if (line !~ /\//) {
        dir = file
        sub(/[^\/]*$/, "", dir)
        line = dir line
    }
    edges[file] = edges[file] " " line
    files[file] = 1
}
function reaches(node,    n, parts, i) {
    if (node in memo)
        return memo[node]
    memo[node] = 0
    if (node == header)
        return memo[node] = 1
    n = split(edges[node], parts, " ")
    for (i = 1; i <= n; ++i)
        if (parts[i] != "" && reaches(parts[i]))
            return memo[node] = 1
    return 0
}
END {
    total = 0
    reached = 0
    for (file in files) {
        if (file !~ /\.cpp$/ || index(file, library "/") != 1)
            continue
        ++total
        if (reaches(file)) {
            ++reached
            if (verbose)
                print file
        }
    }
    printf "%s: reached by %d of %d sources of %s\n", header, reached, total, library
}'
