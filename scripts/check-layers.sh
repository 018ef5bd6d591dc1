#!/usr/bin/env bash
# Fails when a library includes a header of a library above it (or beside it, unless its line
# allows that), when a library's own sources include the test support, when a library
# includes a widget header where its line says it may not (below the views, only Smorvale's
# progress dialogs may), or when an engine folder includes a folder above it in the engine's
# order, or a folder of the chart library one above it in the library's order, or when a
# source of the chart library lies outside its folders, or when a source of the user-interface
# libraries writes a document's model past its edit session. Runs in well under a second: a
# grep over Source/, one awk pass each.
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
Common/Emf          0 -         no
Smorvale            1 -         Source/Smorvale/Progress/
ImageHelper         1 -         no
Corvalin            2 -         no
Marquelle           3 -         no
Tessarin            3 -         no
TessarinEdit        4 -         yes
OfficeHelpers       4 -         no
Panovex             5 -         yes
Widgora             6 -         yes
Sharvel             7 -         yes
Stepmora            7 -         yes
ZentrelClient       8 -         yes
'
# The engine's folders (Source/Corvalin), lowest first: a folder may include every folder
# before it, never one after it. A lower folder that needs a service of a higher one asks
# through a narrow interface defined low (Model/) that the higher folder implements. A new
# folder gets its line here (and in the table of docs/developing.md). Its tests/ and fuzz/ may
# include every folder.
engineOrder='
Styles
Model
Undo
Cache
Factory
Named
Formats
Annotations
FieldDefs
BoxLayouts
Defaults
Tracking
FieldValues
Persons
Hierarchy
Position
Chart
SubCharts
Drawings
TrackInfo
Connectors
Designs
BoxDesigns
HierarchyEdits
Profiles
Formulas
Clampings
LayoutPrep
Completion
Copy
Scenarios
Project
Boundary
ObjectStream
ChartFile
ChartLegacy
ChartDownLevel
Templates
'
# The folders of the chart library's widgets (Source/TessarinEdit), lowest first, above its
# root files (the rich edit windows): the same rule as the engine's order, without exceptions.
# A new folder gets its line here.
editOrder='
View
Trackers
Tools
Validators
Editors
'
# The folders of the view and panel library (Source/Panovex), lowest first: its resources and
# services at the bottom, then the help layer, the observer hub, the dialogs, then the
# application-services object, then the document tabs over the chart views. The same rule as
# the engine's order, without exceptions; no source lies outside a folder. A new folder gets
# its line here.
panovexOrder='
Resources
Services
Utilities
Parsing
WindowUtils
Transfer
Help
Notify
DialogParts
Dialogs
Files
Grid
Lists
Sorting
TableExport
Mail
PanelOutput
Panels
Themes
Controls
Links
App
Expressions
Find
Notices
Tabs
ValueEntry
Printing
Preview
ChartView
Reports
PageSetup
FileDialogs
Tree
Profile
Comments
Persons
Search
Staging
SubCharts
'
# The folders of the common controls and editing models (Source/Widgora), lowest first: the
# library's entry, its texts, the small model classes (typed lists of model objects), the
# property lists, the field-definition edit copies, the other
# edit copies, their holders, the property catalogue, the small shared pieces (preview pad,
# password prompt, recalculation, work areas), the popup window base, the dialogs, the
# hyperlink dialog and the FTP profiles with their folder browser, the value-map dialogs, the
# bitmap, edit and profile pieces, the field-definition dialogs, the field assignment between
# projects, the report wizard, the directory design dialog, the summary settings dialog, the
# group options sheet, and the
# manage dialog of named items with the predefined reports dialog. The same rule as the
# engine's order, without exceptions; no source lies outside a folder. A new folder gets its
# line here.
widgoraOrder='
Module
Texts
Model
PropList
FieldDefs
EditCopies
Holders
PropInfo
Misc
Popups
Pickers
Backgrounds
Dialogs
Links
Ftp
ValueMaps
Bitmap
Edits
Profiles
DefineFields
FieldMapping
ReportWizard
Directories
Summary
Groups
Manage
'
# The folders of the application shell (Source/Sharvel), lowest first: the library's entry
# and texts, the command line, the splash banner, the application base, then the document
# base (file types, the kept file, open and save) and the editable chart. The same rule as
# the engine's order, without exceptions; no source lies outside a folder. A new folder gets
# its line here.
sharvelOrder='
Module
Dialogs
CommandLine
Splash
Instance
Desktop
Clipboard
App
Document
Save
EditChart
Commands
Frame
View
Bars
Ribbon
Welcome
'
# The folders of the main program (Source/ZentrelClient), lowest first: the program's texts
# (which every folder names), the chart model with its undo steps and commands, the clipboard
# forms of a chart (scratch documents, the clipboard item, outlines, marks), the editing
# controllers (which reach the chart window through the faces it implements), then the
# program's own folders. The same rule as the engine's order, without exceptions; no source
# lies outside a folder. A new folder gets its line here.
clientOrder='
Texts
Model
Clipboard
Controllers
View
ContextMenus
Frame
Document
App
Program
'
# The chart library's folders (Source/Tessarin), lowest first: the same rule as the engine's
# order. No source of the library lies outside a folder. A new folder gets its line here (and
# in the table of them in docs/developing.md). Its tests/ and fuzz/ may include every folder.
chartOrder='
Resources
Services
Model
Layout
AutoText
Views
Drawing
RichText
Elements
Shapes
BoxStyles
BoxContent
Boxes
Connectors
Contours
FreeObjects
Routing
AuxLines
HitTest
Pages
Outputs
Painting
LayoutRun
Chart
'
# Upward includes of the chart library still allowed: including file under Source/Tessarin,
# included header (under Source/Tessarin), why. This list may only shrink: an entry whose
# include is gone fails too, so remove it.
chartExceptions='
'
# Upward includes still allowed: including file under Source/Corvalin, included header, why.
# This list may only shrink: an entry whose include is gone fails too, so remove it.
engineExceptions='
'
# May include every library; every tests/ and fuzz/ folder may include them.
testSupport='Common/TestSupport'
fuzzSupport='Common/FuzzSupport'

# Every library folder that exists, so that an include of a library missing from the table
# (a higher layer added later) is caught too.
known=$( (find Source -mindepth 1 -maxdepth 1 -type d ! -name Common -printf '%P\n'
    find Source/Common -mindepth 1 -maxdepth 1 -type d -printf 'Common/%P\n') | sort -u)

# The table of the engine's folders in docs/developing.md lists them in this same order, and
# its table of the chart library's folders (named with a trailing slash) lists them in theirs.
readmeOrder=$(sed -n 's/^| `\([A-Za-z]*\)` | .*/\1/p' docs/developing.md)
readmeStatus=0
if [ "$(echo $readmeOrder)" != "$(echo $engineOrder)" ]; then
    echo "docs/developing.md: the table of the engine's folders differs from the order in" \
        "scripts/check-layers.sh"
    readmeStatus=1
fi
readmeChartOrder=$(sed -n 's/^| `\([A-Za-z]*\)\/` | .*/\1/p' docs/developing.md)
if [ "$(echo $readmeChartOrder)" != "$(echo $chartOrder)" ]; then
    echo "docs/developing.md: the table of the chart library's folders differs from the order in" \
        "scripts/check-layers.sh"
    readmeStatus=1
fi
# Every source of the chart library lies in one of its folders.
for flat in $(find Source/Tessarin -mindepth 1 -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) \
        | sort); do
    echo "$flat: a source of the chart library outside its folders (give it the folder of its job)"
    readmeStatus=1
done

engineFolders=$(find Source/Corvalin -mindepth 1 -maxdepth 1 -type d ! -name tests ! -name fuzz \
    -printf '%P\n' | sort)
chartFolders=$(find Source/Tessarin -mindepth 1 -maxdepth 1 -type d ! -name tests ! -name fuzz \
    -printf '%P\n' | sort)
editFolders=$(find Source/TessarinEdit -mindepth 1 -maxdepth 1 -type d ! -name tests ! -name fuzz \
    -printf '%P\n' | sort)
panovexFolders=$(find Source/Panovex -mindepth 1 -maxdepth 1 -type d ! -name tests ! -name fuzz \
    -printf '%P\n' 2>/dev/null | sort)
for flat in $(find Source/Panovex -mindepth 1 -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) \
        2>/dev/null | sort); do
    echo "$flat: a source of the view and panel library outside its folders"
    readmeStatus=1
done
widgoraFolders=$(find Source/Widgora -mindepth 1 -maxdepth 1 -type d ! -name tests ! -name fuzz \
    -printf '%P\n' 2>/dev/null | sort)
for flat in $(find Source/Widgora -mindepth 1 -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) \
        2>/dev/null | sort); do
    echo "$flat: a source of the common controls library outside its folders"
    readmeStatus=1
done
sharvelFolders=$(find Source/Sharvel -mindepth 1 -maxdepth 1 -type d ! -name tests ! -name fuzz \
    -printf '%P\n' 2>/dev/null | sort)
for flat in $(find Source/Sharvel -mindepth 1 -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) \
        2>/dev/null | sort); do
    echo "$flat: a source of the application shell outside its folders"
    readmeStatus=1
done
clientFolders=$(find Source/ZentrelClient -mindepth 1 -maxdepth 1 -type d ! -name tests \
    ! -name fuzz -printf '%P\n' 2>/dev/null | sort)
for flat in $(find Source/ZentrelClient -mindepth 1 -maxdepth 1 -type f \
        \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort); do
    echo "$flat: a source of the main program outside its folders"
    readmeStatus=1
done

grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' Source |
awk -v layers="$layers" -v known="$known" -v testSupport="$testSupport" \
    -v fuzzSupport="$fuzzSupport" -v engineOrder="$engineOrder" \
    -v engineExceptions="$engineExceptions" -v engineFolders="$engineFolders" \
    -v editOrder="$editOrder" -v editFolders="$editFolders" -v chartOrder="$chartOrder" \
    -v panovexOrder="$panovexOrder" -v panovexFolders="$panovexFolders" \
    -v sharvelOrder="$sharvelOrder" -v sharvelFolders="$sharvelFolders" \
    -v widgoraOrder="$widgoraOrder" -v widgoraFolders="$widgoraFolders" \
    -v clientOrder="$clientOrder" -v clientFolders="$clientFolders" \
    -v chartExceptions="$chartExceptions" -v chartFolders="$chartFolders" '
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
    n = split(engineOrder, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] ~ /[^[:space:]]/) {
            gsub(/[[:space:]]/, "", k[i])
            rank[k[i]] = ++ranks
        }
    n = split(engineFolders, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] != "" && !(k[i] in rank))
            fail("Source/Corvalin/" k[i], "an engine folder missing from the order in " \
                 "scripts/check-layers.sh (give it its line)")
    n = split(editOrder, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] ~ /[^[:space:]]/) {
            gsub(/[[:space:]]/, "", k[i])
            editRank[k[i]] = ++editRanks
        }
    n = split(editFolders, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] != "" && !(k[i] in editRank))
            fail("Source/TessarinEdit/" k[i], "a folder missing from the order in " \
                 "scripts/check-layers.sh (give it its line)")
    n = split(panovexOrder, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] ~ /[^[:space:]]/) {
            gsub(/[[:space:]]/, "", k[i])
            panovexRank[k[i]] = ++panovexRanks
        }
    n = split(panovexFolders, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] != "" && !(k[i] in panovexRank))
            fail("Source/Panovex/" k[i], "a folder missing from the order in " \
                 "scripts/check-layers.sh (give it its line)")
    n = split(widgoraOrder, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] ~ /[^[:space:]]/) {
            gsub(/[[:space:]]/, "", k[i])
            widgoraRank[k[i]] = ++widgoraRanks
        }
    n = split(widgoraFolders, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] != "" && !(k[i] in widgoraRank))
            fail("Source/Widgora/" k[i], "a folder missing from the order in " \
                 "scripts/check-layers.sh (give it its line)")
    n = split(sharvelOrder, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] ~ /[^[:space:]]/) {
            gsub(/[[:space:]]/, "", k[i])
            sharvelRank[k[i]] = ++sharvelRanks
        }
    n = split(sharvelFolders, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] != "" && !(k[i] in sharvelRank))
            fail("Source/Sharvel/" k[i], "a folder missing from the order in " \
                 "scripts/check-layers.sh (give it its line)")
    n = split(clientOrder, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] ~ /[^[:space:]]/) {
            gsub(/[[:space:]]/, "", k[i])
            clientRank[k[i]] = ++clientRanks
        }
    n = split(clientFolders, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] != "" && !(k[i] in clientRank))
            fail("Source/ZentrelClient/" k[i], "a folder missing from the order in " \
                 "scripts/check-layers.sh (give it its line)")
    n = split(chartOrder, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] ~ /[^[:space:]]/) {
            gsub(/[[:space:]]/, "", k[i])
            chartRank[k[i]] = ++chartRanks
        }
    n = split(chartFolders, k, "\n")
    for (i = 1; i <= n; ++i)
        if (k[i] != "" && !(k[i] in chartRank))
            fail("Source/Tessarin/" k[i], "a chart library folder missing from the order in " \
                 "scripts/check-layers.sh (give it its line)")
    n = split(chartExceptions, k, "\n")
    for (i = 1; i <= n; ++i) {
        if (split(k[i], f, " ") < 1)
            continue
        if (f[3] == "")
            fail("scripts/check-layers.sh", "the exception " f[1] " " f[2] " gives no reason")
        chartExcepted[f[1] " " f[2]] = 0
    }
    n = split(engineExceptions, k, "\n")
    for (i = 1; i <= n; ++i) {
        if (split(k[i], f, " ") < 1)
            continue
        if (f[3] == "")
            fail("scripts/check-layers.sh", "the exception " f[1] " " f[2] " gives no reason")
        excepted[f[1] " " f[2]] = 0
    }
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
    if (to == "Corvalin" && from == "Corvalin") {
        if (isTest)
            next
        inside = substr(file, 17) # past "Source/Corvalin/"
        if (split(inside, fromParts, "/") < 2 || split(included, toParts, "/") < 3)
            next # a root header of the engine, or one of them included
        if (!(toParts[2] in rank) || rank[toParts[2]] <= rank[fromParts[1]])
            next # an unknown folder fails above, where it is found
        key = inside " " substr(included, 10)
        if (key in excepted) {
            ++excepted[key]
            next
        }
        fail(where, fromParts[1] " includes " included ", which lies above it in the " \
             "engine order (scripts/check-layers.sh)")
        next
    }
    if (to == "Tessarin" && from == "Tessarin") {
        if (isTest)
            next
        inside = substr(file, 17) # past "Source/Tessarin/"
        if (split(inside, fromParts, "/") < 2 || split(included, toParts, "/") < 3)
            next # a file outside the folders fails above, where it is found
        if (!(toParts[2] in chartRank) || chartRank[toParts[2]] <= chartRank[fromParts[1]])
            next # an unknown folder fails above, where it is found
        key = inside " " substr(included, 10)
        if (key in chartExcepted) {
            ++chartExcepted[key]
            next
        }
        fail(where, fromParts[1] " includes " included ", which lies above it in the " \
             "order of the chart library (scripts/check-layers.sh)")
        next
    }
    if (to == "TessarinEdit" && from == "TessarinEdit") {
        if (isTest)
            next
        # Root files rank 0, below every folder.
        inside = substr(file, 21) # past "Source/TessarinEdit/"
        fromRank = split(inside, fromParts, "/") < 2 ? 0 : editRank[fromParts[1]] + 0
        toRank = split(included, toParts, "/") < 3 ? 0 : editRank[toParts[2]] + 0
        if (toRank > fromRank)
            fail(where, "TessarinEdit/" (fromRank ? fromParts[1] : "") " includes " included \
                 ", which lies above it in the order of scripts/check-layers.sh")
        next
    }
    if (to == "Panovex" && from == "Panovex") {
        if (isTest)
            next
        inside = substr(file, 16) # past "Source/Panovex/"
        if (split(inside, fromParts, "/") < 2 || split(included, toParts, "/") < 3)
            next # a file outside the folders fails above, where it is found
        if (panovexRank[toParts[2]] + 0 > panovexRank[fromParts[1]] + 0)
            fail(where, "Panovex/" fromParts[1] " includes " included ", which lies above it " \
                 "in the order of scripts/check-layers.sh")
        next
    }
    if (to == "Widgora" && from == "Widgora") {
        if (isTest)
            next
        inside = substr(file, 16) # past "Source/Widgora/"
        if (split(inside, fromParts, "/") < 2 || split(included, toParts, "/") < 3)
            next # a file outside the folders fails above, where it is found
        if (widgoraRank[toParts[2]] + 0 > widgoraRank[fromParts[1]] + 0)
            fail(where, "Widgora/" fromParts[1] " includes " included ", which lies above it " \
                 "in the order of scripts/check-layers.sh")
        next
    }
    if (to == "Sharvel" && from == "Sharvel") {
        if (isTest)
            next
        inside = substr(file, 16) # past "Source/Sharvel/"
        if (split(inside, fromParts, "/") < 2 || split(included, toParts, "/") < 3)
            next # a file outside the folders fails above, where it is found
        if (sharvelRank[toParts[2]] + 0 > sharvelRank[fromParts[1]] + 0)
            fail(where, "Sharvel/" fromParts[1] " includes " included ", which lies above it " \
                 "in the order of scripts/check-layers.sh")
        next
    }
    if (to == "ZentrelClient" && from == "ZentrelClient") {
        if (isTest)
            next
        inside = substr(file, 22) # past "Source/ZentrelClient/"
        if (split(inside, fromParts, "/") < 2 || split(included, toParts, "/") < 3)
            next # a file outside the folders fails above, where it is found
        if (clientRank[toParts[2]] + 0 > clientRank[fromParts[1]] + 0)
            fail(where, "ZentrelClient/" fromParts[1] " includes " included ", which lies " \
                 "above it in the order of scripts/check-layers.sh")
        next
    }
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
    for (key in chartExcepted)
        if (!chartExcepted[key])
            fail("scripts/check-layers.sh", "the exception \"" key "\" no longer occurs; " \
                 "remove it")
    for (key in excepted)
        if (!excepted[key])
            fail("scripts/check-layers.sh", "the exception \"" key "\" no longer occurs; " \
                 "remove it")
    if (failures) {
        print failures " include(s) break the layering (layers in scripts/check-layers.sh)" \
            > "/dev/stderr"
        exit 1
    }
}'
# The user-interface libraries write a document's model only through its edit session: a step
# (CZTEditStep, Tessarin/Views/ZTEditStep.h) whose writes are the step's, so that each user
# action is one named step and its close reaches the document's modified flag and observers.
# A source of theirs that calls the engine's writes on a project itself (commands, parameters,
# protection, dates, a comment's extra text, the engine's own steps and undo switches) fails.
# The document's model (ZentrelClient/Model) is the session and writes the engine; the model's
# own command (ExecuteCommand of a CZTCommand) is a step of it.
uiLibraries='TessarinEdit Panovex Widgora Sharvel Stepmora ZentrelClient'
engineWrites='ExecuteCommand\(|SetParamValue\(|RemoveParam\(|SetProjectProtectType\(|SetDate1\(|'\
'SetModifiedDate\(|SetCommentExtra\(|OpenStep\(|CloseStep\(|FinishStep\(|CDoingScope|'\
'SetUndoEnabled\(|SetTemporaryWork\(|UndoRedo\('
# Sources still allowed to write the engine directly: file, why. This list may only shrink: an
# entry whose file no longer writes the engine fails too, so remove it.
directWriteExceptions='
'
writeDirs=$(for library in $uiLibraries; do [ -d "Source/$library" ] && echo "Source/$library"; done)
writeStatus=0
if [ -n "$writeDirs" ]; then
    { grep -rnE --include='*.h' --include='*.cpp' --include='*.inl' "$engineWrites" $writeDirs \
        || true; } |
    awk -v engineWrites="$engineWrites" -v exceptions="$directWriteExceptions" '
    BEGIN {
        n = split(exceptions, k, "\n")
        for (i = 1; i <= n; ++i) {
            if (split(k[i], f, " ") < 1)
                continue
            if (f[2] == "")
                print "scripts/check-layers.sh: the write exception " f[1] " gives no reason"
            allowed[f[1]] = 0
        }
        failures = 0
    }
    {
        first = index($0, ":")
        file = substr($0, 1, first - 1)
        rest = substr($0, first + 1)
        second = index(rest, ":")
        line = substr(rest, 1, second - 1)
        code = substr(rest, second + 1)
        if (file ~ /\/(tests|fuzz)\// || index(file, "Source/ZentrelClient/Model/") == 1)
            next
        sub(/\/\/.*/, "", code)         # what a comment names is no call
        gsub(/ExecuteCommand\(CZTCommand\(/, "", code) # a command of the model itself
        if (code !~ engineWrites)
            next
        if (file in allowed) {
            ++allowed[file]
            next
        }
        print file ":" line ": writes the engine past the edit session of the document " \
            "(write in a CZTEditStep, Tessarin/Views/ZTEditStep.h)"
        ++failures
    }
    END {
        for (file in allowed)
            if (!allowed[file]) {
                print "scripts/check-layers.sh: the write exception " file " no longer " \
                    "writes the engine; remove it"
                ++failures
            }
        exit failures ? 1 : 0
    }' || writeStatus=1
fi
[ "$writeStatus" -eq 0 ] || readmeStatus=1

# Headers that grew past their job and were cut back, held so that they do not grow again:
# header under Source/, most lines, most includers (the sources under Source/ that include it),
# the folder its includers must lie in (- for anywhere: a private header stays in its folder).
# Lower a limit when the header shrinks; never raise one: move a part out instead.
headerLimits='
Tessarin/Boxes/ZTBox.h              258 196 -
Tessarin/Boxes/ZTBoxNode.h          174   2 -
Tessarin/Boxes/ZTBoxLayout_p.h       93  10 Source/Tessarin/
Tessarin/Chart/Tessarin.h           249 204 -
Corvalin/Project/Project.h          299 412 -
TessarinEdit/View/ZTView.h          297 172 -
TessarinEdit/View/ZTNavigateView.h  198 170 -
TessarinEdit/View/ZTSelectView.h    136 170 -
'
while read -r header maxLines maxIncluders folder; do
    [ -n "$header" ] || continue
    if [ ! -f "Source/$header" ]; then
        echo "scripts/check-layers.sh: the limited header Source/$header is gone; remove its line"
        readmeStatus=1
        continue
    fi
    lines=$(wc -l < "Source/$header")
    if [ "$lines" -gt "$maxLines" ]; then
        echo "Source/$header: $lines lines, more than its $maxLines (move a part of it out)"
        readmeStatus=1
    fi
    includers=$(grep -rlE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$header[>\"]" Source || true)
    count=$(printf '%s' "$includers" | grep -c . || true)
    if [ "$count" -gt "$maxIncluders" ]; then
        echo "Source/$header: included by $count sources, more than its $maxIncluders" \
            "(include a narrower header)"
        readmeStatus=1
    fi
    if [ "$folder" != "-" ]; then
        for source in $(printf '%s\n' "$includers" | grep -v "^$folder" || true); do
            echo "$source: includes Source/$header, private to $folder"
            readmeStatus=1
        done
    fi
done <<< "$headerLimits"

exit $readmeStatus
