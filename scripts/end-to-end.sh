#!/usr/bin/env bash
# The program used as a user uses it: a real zentrel on a virtual X server (xvfb-run, as
# scripts/window-test.sh runs the window tests), driven with the pointer and the keys by
# xdotool and read through its window report (ZT_WINDOW_REPORT), its settings and data in a
# folder of the run's own. The main road on a generated chart of 50 boxes: a box of the second
# level selected with a click, its name typed in place, a subordinate added with the ribbon's
# Add Subordinate, both undone and redone, a screenshot, Ctrl+S and Ctrl+Q; the saved file read
# back by the engine (ReadTestChart) shows exactly those changes; the program started again on
# it shows the same picture; the chart printed to a PDF file from the print dialog is read by
# poppler and matches the program's own print of it. Then three shorter runs: a damaged chart
# file, a second start handing its file to the first, and closing with an unsaved edit.
#
# A step needs what the program offers: one whose command the program does not offer yet (the
# report shows no such button, typing starts no editing in place, the key does nothing) is
# listed as not run, with why, and checks nothing; every step that runs is checked. The run
# fails when a step that ran failed. Without xvfb-run or xdotool it fails in CI (CI set) and
# elsewhere ends with 77, which ctest counts as skipped.
#
# The screenshots, the PDF files and the reports are kept in <build>/Testing/EndToEnd/.
# Usage: scripts/end-to-end.sh <build folder>
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
script="$root/scripts/end-to-end.sh"

if [ "${1:-}" != "--inside" ]; then
    build="$(cd "${1:?usage: scripts/end-to-end.sh <build folder>}" && pwd)"
    missing=()
    for tool in xvfb-run xdotool import pngcheck pdfinfo pdftotext pdftoppm qpdf; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        if [ -n "${CI:-}" ]; then
            echo "FAIL: the end-to-end run needs ${missing[*]} (scripts/install-deps.sh installs them)"
            exit 1
        fi
        echo "${missing[*]} missing (scripts/install-deps.sh installs them): the end-to-end run is skipped"
        exit 77
    fi
    for program in zentrel MakeTestChart ReadTestChart TestImageCheck; do
        if [ ! -x "$build/bin/$program" ]; then
            echo "FAIL: $build/bin/$program is not built"
            exit 1
        fi
    done
    # The X keyboard library copies its key names with a bounded strndup of strings that end
    # at their bound, which the strict string checks take for a read past the end.
    if [ -n "${ASAN_OPTIONS:-}" ]; then
        export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
    fi
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$script" --inside "$build"
fi

build=$2
bin="$build/bin"
artifacts="$build/Testing/EndToEnd"
rm -rf "$artifacts"
mkdir -p "$artifacts"
work="$(mktemp -d)"
started=()
stop_started() {
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    started=()
}
cleanup() {
    stop_started
    rm -rf "$work"
}
trap cleanup EXIT

passed=()
failed=()
notrun=()
pass() { passed+=("$1"); echo "PASS: $1"; }
fail() { failed+=("$1"); echo "FAIL: $1"; }
waiting() { notrun+=("$1"); echo "NOT RUN: $1"; }

source "$root/scripts/end-to-end-steps.sh"

# ---- The main road ----------------------------------------------------------------------
chart="$work/chart.ztx"
original="$work/original.ztx"
typed_name="Zora Quist"
main_road() {
    if ! "$bin/MakeTestChart" "$chart" 50 >"$work/boxes.txt"; then
        fail "the generated chart was written"
        return
    fi
    cp "$chart" "$original"
    local report="$artifacts/report-first.txt"
    start_program "$report" "$work/first.err" -geometry 1280x800+0+0 "$chart"
    local first=$last_pid
    if ! wait_report "$report" '^box 0 ' 60 || ! wait_report "$report" '^frames 0 [1-9]' 30; then
        fail "1 open: the report places no box"
        return
    fi
    if [ "$(report_word "$report" boxes 0 3)" != 50 ]; then
        fail "1 open: the chart shows $(report_word "$report" boxes 0 3) boxes, not 50"
        return
    fi
    pass "1 open: the chart's 50 boxes are reported"
    window=$(report_word "$report" mainwindow "" 2)
    focus_window "$first" "$window"
    shown_at_open=$(report_word "$report" selected 0 3)

    # A box of the second level, brought into the chart area by zooming out with the wheel
    # when the view does not show one whole.
    zoom_steps=0
    target=""
    while :; do
        target=$(second_level_box_inside "$report")
        [ -n "$target" ] && break
        [ "$zoom_steps" -ge 3 ] && break
        wheel_over_area "$report" 5
        zoom_steps=$((zoom_steps + 1))
    done
    if [ -z "$target" ]; then
        fail "1 select: no box of the second level comes into the chart area"
        return
    fi
    click_box "$report" "$target"
    if wait_report "$report" "^selected 0 $target\$" 10; then
        pass "1 select: a click on box $target selects it alone"
    else
        fail "1 select: a click on box $target left the selection at '$(report_word "$report" selected 0 3-)'"
        return
    fi
    named=""
    history=()
    type_name_in_place "$report" "$target"
    grown=""
    add_subordinate "$report" "$target"
    undo_and_redo "$report" "$target"

    # The picture before the save, with the selection the program gives a chart it opens.
    settle_for_screenshot "$report" "$shown_at_open"
    mapping_before=$(grep '^mapping 0 ' "$report")
    cp "$report" "$artifacts/report-before-save.txt"
    if screenshot "$window" "$artifacts/before-save.png"; then
        pass "4 screenshot: taken and accepted by pngcheck"
        check_regions "$report" "$artifacts/before-save.png"
    else
        fail "4 screenshot: not taken or refused by pngcheck"
    fi

    local before_save
    before_save=$(stat -c %Y.%s "$chart")
    key "$window" ctrl+s
    if [ -n "$named$grown" ]; then
        if wait_report "$report" '^document 0 .* modified=0$' 20 && ! cmp -s "$chart" "$original"; then
            pass "4 Ctrl+S: the chart is saved and no longer modified"
        else
            fail "4 Ctrl+S: the chart was not saved (file $before_save, now $(stat -c %Y.%s "$chart"))"
        fi
    else
        waiting "4 Ctrl+S: nothing was changed (no step above ran an edit), so nothing to save"
    fi
    key "$window" ctrl+q
    expect_exit "$first" "$work/first.err" "4 Ctrl+Q"

    cp "$original" "$artifacts/generated.ztx"
    cp "$chart" "$artifacts/saved.ztx"
    # What the engine reads back.
    local expected=("${history[@]}")
    [ -n "$named" ] && expected+=(--named "$target" "$typed_name")
    [ -n "$grown" ] && expected+=(--subordinate "$target")
    if "$bin/ReadTestChart" "$original" "$chart" "${expected[@]}" >"$artifacts/saved-boxes.txt" \
        2>"$artifacts/saved-differences.txt"; then
        pass "5 saved file: the engine reads it, equal to the generated chart but for ${expected[*]:-nothing}"
    else
        fail "5 saved file: $(head -c 600 "$artifacts/saved-differences.txt")"
    fi
    # The comparison sees the edits: without the last one it must find the files differ.
    if [ ${#history[@]} -gt 0 ]; then
        local count=${#history[@]} drop=2
        case "${history[count - 1]}" in
            --undo | --redo) drop=1 ;;
        esac
        [ "$count" -ge 3 ] && [ "${history[count - 3]}" == "--name" ] && drop=3
        local fewer=("${history[@]:0:count-drop}")
        if "$bin/ReadTestChart" "$original" "$chart" "${fewer[@]}" >/dev/null 2>&1; then
            fail "5 saved file: the comparison also agrees without the last edit (${fewer[*]:-none})"
        else
            pass "5 saved file: without the last edit (${fewer[*]:-none}) the comparison finds the change"
        fi
    fi

    reopen_and_compare
    print_to_pdf
}

# The program started again on the saved chart shows the same picture.
reopen_and_compare() {
    local report="$artifacts/report-reopened.txt"
    start_program "$report" "$work/reopened.err" -geometry 1280x800+0+0 "$chart"
    local again=$last_pid
    if ! wait_report "$report" '^box 0 ' 60 || ! wait_report "$report" '^frames 0 [1-9]' 30; then
        fail "6 reopen: the report places no box"
        return
    fi
    window=$(report_word "$report" mainwindow "" 2)
    focus_window "$again" "$window"
    for ((step = 0; step < zoom_steps; ++step)); do
        wheel_over_area "$report" 5
    done
    settle_for_screenshot "$report" "$shown_at_open"
    # The same zoom (the scroll position may differ: the boxes are compared where the chart
    # puts them, and the pictures where both show the same part of the chart).
    local zoom
    zoom=$(echo "$mapping_before" | cut -d' ' -f4)
    if wait_report "$report" "^mapping 0 .* $zoom " 20; then
        pass "6 reopen: the view's zoom is the same ($zoom)"
    else
        fail "6 reopen: the view's mapping is '$(grep '^mapping 0 ' "$report")', not at $zoom"
    fi
    cp "$report" "$artifacts/report-reopened-shown.txt"
    if same_boxes "$report" "$artifacts/report-before-save.txt"; then
        pass "6 reopen: the same boxes at the same places of the chart"
    else
        fail "6 reopen: the boxes differ from before the save (see the reports)"
    fi
    if screenshot "$window" "$artifacts/reopened.png"; then
        same_part "$artifacts/before-save.png" "$artifacts/report-before-save.txt" \
            "$artifacts/reopened.png" "$report" "$artifacts/before-save-chart.png" \
            "$artifacts/reopened-chart.png"
        if "$bin/TestImageCheck" same "$artifacts/reopened-chart.png" \
            "$artifacts/before-save-chart.png" >"$work/same.txt" 2>/dev/null; then
            pass "6 reopen: the chart matches the screenshot before the save ($(cat "$work/same.txt"))"
        else
            fail "6 reopen: the chart differs from the screenshot before the save ($(cat "$work/same.txt"))"
        fi
    else
        fail "6 reopen: no screenshot"
    fi
    reopened_pid=$again
    reopened_report=$report
}

# Ctrl+P, the print dialog's print to a file, "Print to File" and poppler's reading of the PDF.
print_to_pdf() {
    local report=$reopened_report
    if [ -z "${reopened_pid:-}" ] || ! kill -0 "$reopened_pid" 2>/dev/null; then
        fail "7 print: the reopened program is not running"
        return
    fi
    if ! wait_report "$report" '^button 57607 .* 1$' 10; then
        waiting "7 print: the program offers no enabled Print command yet (no 'button 57607 ... 1')"
        key "$window" ctrl+q
        expect_exit "$reopened_pid" "$work/reopened.err" "8 Ctrl+Q"
        return
    fi
    local pdf="$artifacts/printed.pdf"
    key "$window" ctrl+p
    if ! wait_report "$report" '^dialog ' 20; then
        fail "7 print: Ctrl+P shows no dialog"
        return
    fi
    # The printer list's last entry is the print to a file.
    xdotool key End
    xdotool key Return
    if ! wait_report "$report" '^dialog Print to File$' 20; then
        fail "7 print: no \"Print to File\" dialog (dialogs: $(grep '^dialog' "$report" | tr '\n' ' '))"
        return
    fi
    xdotool key ctrl+a
    xdotool type --delay 20 "$pdf"
    xdotool key Return
    local waited=0
    while [ ! -s "$pdf" ] && [ $waited -lt 60 ]; do
        sleep 0.5
        waited=$((waited + 1))
    done
    local tenths=0
    while grep -q '^dialog ' "$report" && [ $tenths -lt 100 ]; do
        sleep 0.1
        tenths=$((tenths + 1))
    done
    if grep -q '^dialog ' "$report"; then
        fail "7 print: a dialog is still open after the print ($(grep '^dialog' "$report" | tr '\n' ' '))"
        xdotool key Escape
    elif [ -s "$pdf" ]; then
        pass "7 print: Ctrl+P, the print to a file and \"Print to File\" wrote $(basename "$pdf")"
    fi
    # The print records its date in the chart, which is then modified: Ctrl+Q asks whether
    # to save it, and No leaves the file as step 4 saved it.
    key "$window" ctrl+q
    if grep -q '^document 0 .* modified=1$' "$report" && wait_report "$report" '^dialog ' 20; then
        xdotool key n
    fi
    expect_exit "$reopened_pid" "$work/reopened.err" "8 Ctrl+Q"
    # The program's own print runs once the window's program has ended: a second start while
    # it runs would hand its command line over to it.
    check_pdf "$pdf"
}

check_pdf() {
    local pdf=$1
    if [ ! -s "$pdf" ]; then
        fail "7 print: no PDF file written"
        return
    fi
    qpdf --check "$pdf" >"$work/qpdf.txt" 2>&1 && pass "7 print: qpdf --check accepts the PDF" ||
        fail "7 print: qpdf --check: $(tail -3 "$work/qpdf.txt")"
    # The program's own print of the same chart to a PDF file, without a dialog.
    local reference="$artifacts/printed-by-the-program.pdf"
    cp "$chart" "$work/reference.ztx"
    QT_QPA_PLATFORM=offscreen run_program "$work/reference.err" -pt "$work/reference.ztx" PDF none \
        "$reference" || fail "7 print: the program's own print ended with $? ($(tail -2 "$work/reference.err"))"
    local pages expected_pages
    pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    expected_pages=$(pdfinfo "$reference" 2>/dev/null | awk '/^Pages:/ {print $2}')
    if [ -n "$pages" ] && [ "$pages" == "$expected_pages" ]; then
        pass "7 print: pdfinfo reads $pages pages, as the program's own print has"
    else
        fail "7 print: pdfinfo reads '${pages}' pages, the program's own print '${expected_pages}'"
    fi
    local name=${named:+$typed_name}
    [ -z "$name" ] && name=$(awk '$1 == "box" && $3 == 1 {$1 = $2 = $3 = ""; print substr($0, 4); exit}' "$work/boxes.txt")
    if pdftotext "$pdf" - 2>/dev/null | tr -s ' \n' '  ' | grep -qF "$name"; then
        pass "7 print: pdftotext finds \"$name\""
    else
        fail "7 print: pdftotext does not find \"$name\""
    fi
    pdftoppm -f 1 -l 1 -r 50 -png "$pdf" "$artifacts/printed-page" &&
        pdftoppm -f 1 -l 1 -r 50 -png "$reference" "$artifacts/reference-page"
    local shown printed
    shown=$(ls "$artifacts"/printed-page*.png 2>/dev/null | head -1)
    printed=$(ls "$artifacts"/reference-page*.png 2>/dev/null | head -1)
    if [ -n "$shown" ] && [ -n "$printed" ] &&
        "$bin/TestImageCheck" same "$shown" "$printed" >"$work/page.txt" 2>&1; then
        pass "7 print: the first page matches the program's own print ($(cat "$work/page.txt"))"
    else
        fail "7 print: the first page differs from the program's own print ($(cat "$work/page.txt" 2>/dev/null))"
    fi
}

# ---- A damaged chart file -----------------------------------------------------------------
damaged_file() {
    local damaged="$work/damaged.ztx"
    head -c 3000 "$original" >"$damaged"
    printf 'damage' | dd of="$damaged" bs=1 seek=600 conv=notrunc status=none
    local report="$artifacts/report-damaged.txt"
    start_program "$report" "$work/damaged.err" -geometry 1280x800+0+0 "$damaged"
    local pid=$last_pid
    # The message comes while the program starts, before its first report: it is the
    # second window the program shows, over the main one.
    local message=""
    local at
    for ((at = 0; at < 600; ++at)); do
        [ -n "$message" ] && break
        for shown in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            [ "$(xdotool getwindowname "$shown" 2>/dev/null)" == "Zentrel" ] && message=$shown
        done
        sleep 0.1
    done
    if [ -z "$message" ]; then
        fail "damaged file: no message window is shown"
        kill "$pid" 2>/dev/null
        return
    fi
    import -window root "$artifacts/damaged-message.png" 2>/dev/null
    xdotool windowfocus --sync "$message" 2>/dev/null
    xdotool key Return
    local window
    if wait_report "$report" '^documents 0$' 30 && wait_report "$report" '^mainwindow ' 10 &&
        ! grep -q '^dialog ' "$report" && kill -0 "$pid" 2>/dev/null &&
        ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$message"; then
        pass "damaged file: its message is answered with Return, the window runs with no document"
    else
        fail "damaged file: after Return: $(grep '^documents\|^dialog' "$report" | tr '\n' ' ')"
    fi
    window=$(report_word "$report" mainwindow "" 2)
    focus_window "$pid" "$window"
    key "$window" ctrl+q
    expect_exit "$pid" "$work/damaged.err" "damaged file: Ctrl+Q"
}

# ---- A second start hands its file to the first -----------------------------------------------
hand_off() {
    local first_chart="$work/first.ztx" second_chart="$work/x.ztx"
    "$bin/MakeTestChart" "$first_chart" 10 --seed 11 >/dev/null &&
        "$bin/MakeTestChart" "$second_chart" 12 --seed 12 >/dev/null || {
        fail "hand-off: the charts were not written"
        return
    }
    local report="$artifacts/report-hand-off.txt"
    start_program "$report" "$work/hand-off.err" -geometry 1280x800+0+0 "$first_chart"
    local pid=$last_pid
    if ! wait_report "$report" '^box 0 ' 60; then
        fail "hand-off: the first program shows no chart"
        kill "$pid" 2>/dev/null
        return
    fi
    local status
    ZT_WINDOW_REPORT="$work/second-report.txt" run_program "$work/second.err" -or "$second_chart"
    status=$?
    if [ $status -eq 0 ] && wait_report "$report" "^document [0-9]* .* path=$second_chart " 30; then
        pass "hand-off: the second start exits 0 and the first shows x.ztx"
    else
        fail "hand-off: the second start ended $status; the first shows: $(grep '^document ' "$report" | tr '\n' ' ')"
    fi
    local window
    window=$(report_word "$report" mainwindow "" 2)
    focus_window "$pid" "$window"
    key "$window" ctrl+q
    expect_exit "$pid" "$work/hand-off.err" "hand-off: Ctrl+Q"
}

# ---- Closing with an unsaved edit, answered No -------------------------------------------------
unsaved_edit() {
    local edited="$work/unsaved.ztx" kept="$work/unsaved-before.ztx"
    "$bin/MakeTestChart" "$edited" 20 --seed 21 >"$work/unsaved-boxes.txt" || {
        fail "unsaved edit: the chart was not written"
        return
    }
    cp "$edited" "$kept"
    local report="$artifacts/report-unsaved.txt"
    start_program "$report" "$work/unsaved.err" -geometry 1280x800+0+0 "$edited"
    local pid=$last_pid
    if ! wait_report "$report" '^box 0 ' 60; then
        fail "unsaved edit: the program shows no chart"
        kill "$pid" 2>/dev/null
        return
    fi
    local window top
    window=$(report_word "$report" mainwindow "" 2)
    focus_window "$pid" "$window"
    top=$(awk '$1 == "box" && $3 == 1 {print $2; exit}' "$work/unsaved-boxes.txt")
    # The tool bars are laid out after the first boxes are reported.
    if ! wait_report "$report" '^button 186 .* 1$' 10; then
        waiting "unsaved edit: the program offers no Add Subordinate button to make an edit with"
        key "$window" ctrl+q
        expect_exit "$pid" "$work/unsaved.err" "unsaved edit: Ctrl+Q"
        return
    fi
    click_button "$report" 186
    click_box "$report" "$top"
    if ! wait_report "$report" '^document 0 .* modified=1$' 10; then
        fail "unsaved edit: Add Subordinate on the top box changed nothing"
        kill "$pid" 2>/dev/null
        return
    fi
    xdotool key Escape
    key "$window" ctrl+q
    if ! wait_report "$report" '^dialog ' 20; then
        fail "unsaved edit: Ctrl+Q asks nothing about the unsaved edit"
        kill "$pid" 2>/dev/null
        return
    fi
    xdotool key n
    expect_exit "$pid" "$work/unsaved.err" "unsaved edit: No, then the program"
    if cmp -s "$edited" "$kept"; then
        pass "unsaved edit: No leaves the file byte for byte as it was"
    else
        fail "unsaved edit: the file changed although No was answered"
    fi
}

# Each case on its own: what a failed one left running ends before the next starts.
for case in main_road damaged_file hand_off unsaved_edit; do
    "$case"
    stop_started
done

echo
echo "Passed: ${#passed[@]}, failed: ${#failed[@]}, not run: ${#notrun[@]} (artifacts in $artifacts)"
for step in "${notrun[@]}"; do
    echo "  not run: $step"
done
for step in "${failed[@]}"; do
    echo "  failed: $step"
done
[ ${#failed[@]} -eq 0 ]
