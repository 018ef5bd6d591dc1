#!/usr/bin/env bash
# Fails when a library includes a header of a library above it (or beside it, unless its line
# allows that), when a library's own sources include the test support, or when a library
# includes a widget header where its line says it may not (below the views, only Smorvale's
# progress dialogs may). Runs in well under a second: one grep over Source/, one awk pass.
# Usage: scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers, lowest first: folder under Source/, layer, libraries of the same layer it may
# include (comma-separated, - for none), whether it may use widgets (yes, no, or the one folder
# of it that may). A library may include every library of a lower layer. A new library gets
# its line here when it is added to the root CMakeLists.txt.
layers='
Platform            0 -         no
Common/UtilityLib   0 Platform  no
Smorvale            1 -         Source/Smorvale/Progress/
ImageHelper         1 -         no
Corvalin            2 -         no
'
# May include every library; every tests/ and fuzz/ folder may include them.
testSupport='Common/TestSupport'
fuzzSupport='Common/FuzzSupport'

# Every library folder that exists, so that an include of a library missing from the table
# (a higher layer added later) is caught too.
known=$( (find Source -mindepth 1 -maxdepth 1 -type d ! -name Common -printf '%P\n'
    find Source/Common -mindepth 1 -maxdepth 1 -type d -printf 'Common/%P\n') | sort -u)

grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' Source |
awk -v layers="$layers" -v known="$known" -v testSupport="$testSupport" \
    -v fuzzSupport="$fuzzSupport" '
BEGIN {
    n = split(layers, lines, "\n")
    for (i = 1; i <= n; ++i) {
        if (split(lines[i], f, " ") < 4)
            continue
        layer[f[1]] = f[2]
        peers[f[1]] = "," f[3] ","
        widgets[f[1]] = f[4]
    }
    n = split(known, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] != "")
            libs[k[i]] = 1
    libs[testSupport] = 1
    libs[fuzzSupport] = 1
    widgetHeaders = "^(QtWidgets|QApplication|QWidget|QDialog|QStyle|QMessageBox|QLabel|" \
                    "QPushButton|QProgressBar|QBoxLayout|QVBoxLayout|QHBoxLayout|QMainWindow)"
    failures = 0
}
# The library a path ("Corvalin/Model/X.h", "Common/UtilityLib/Y.h") belongs to; "" for none.
function libraryOf(path,    parts, one, two) {
    split(path, parts, "/")
    one = parts[1]
    two = parts[1] "/" parts[2]
    if (two in libs)
        return two
    if (one in libs && one != "Common")
        return one
    return ""
}
function fail(where, message) {
    print where ": " message
    ++failures
}
{
    # grep gives "Source/<file>:<line>:<text>".
    first = index($0, ":")
    file = substr($0, 1, first - 1)
    rest = substr($0, first + 1)
    second = index(rest, ":")
    line = substr(rest, 1, second - 1)
    text = substr(rest, second + 1)
    if (!match(text, /[<"][^>"]+[>"]/))
        next
    included = substr(text, RSTART + 1, RLENGTH - 2)
    where = file ":" line
    from = libraryOf(substr(file, 8))
    if (from == "" || from == testSupport || from == fuzzSupport)
        next
    isTest = (file ~ /\/(tests|fuzz)\//)

    if (from in layer && !isTest && widgets[from] != "yes" && included ~ widgetHeaders &&
        (widgets[from] == "no" || index(file, widgets[from]) != 1)) {
        allowed = widgets[from] == "no" ? "no part of it" : "only " widgets[from]
        fail(where, from " includes the widget header <" included ">; " allowed \
             " may use widgets")
    }

    if (included ~ /^\.\.\//) {
        # A relative climb: resolve it against the including file.
        dir = file
        sub(/\/[^\/]*$/, "", dir)
        target = dir "/" included
        while (sub(/[^\/]+\/\.\.\//, "", target))
            ;
        if (index(target, "Source/") != 1)
            next
        included = substr(target, 8)
    }
    to = libraryOf(included)
    if (to == "" || to == from)
        next
    if (to == testSupport || to == fuzzSupport) {
        if (!isTest)
            fail(where, from " includes the test support (" included "); only tests and " \
                 "fuzzers may")
        next
    }
    if (!(from in layer))
        next # a library that the table does not know yet includes what it likes
    if (!(to in layer)) {
        fail(where, from " (layer " layer[from] ") includes " included " of " to \
             ", which is not a layer below it (add " to " to scripts/check-layers.sh)")
        next
    }
    if (layer[to] + 0 < layer[from] + 0)
        next
    if (layer[to] == layer[from] && index(peers[from], "," to ","))
        next
    fail(where, from " (layer " layer[from] ") includes " included " of " to " (layer " \
         layer[to] "): a library never includes one above it or beside it")
}
END {
    if (failures) {
        print failures " include(s) break the layering (layers in scripts/check-layers.sh)" \
            > "/dev/stderr"
        exit 1
    }
}'
