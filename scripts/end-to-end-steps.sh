# The pointer, the keys, the window report and the programs of the end-to-end run
# (scripts/end-to-end.sh sources this file; it sets bin, work, artifacts and the pass, fail
# and waiting functions first).

# The program in the run's own folders (settings, data, cache, run-time folder).
program_environment() {
    export HOME="$work/home"
    export XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
    export XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/home/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts zentrel with the given arguments in the background, reporting into $1, its standard
# error into $2; its process id in last_pid.
start_program() {
    local report=$1 errors=$2
    shift 2
    rm -f "$report"
    (program_environment && export QT_QPA_PLATFORM=xcb ZT_WINDOW_REPORT="$report" &&
        exec "$bin/zentrel" "$@" >"$errors.out" 2>"$errors") &
    last_pid=$!
    started+=("$last_pid")
}

# Runs zentrel with the given arguments to its end (at most a minute), standard error into $1;
# its exit status.
run_program() {
    local errors=$1
    shift
    (program_environment && export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}" &&
        exec timeout 60 "$bin/zentrel" "$@" >"$errors.out" 2>"$errors")
}

# Whether a line of the report $1 matches the pattern $2 within $3 seconds.
wait_report() {
    local report=$1 pattern=$2 tenths=$(($3 * 10))
    local at
    for ((at = 0; at < tenths; ++at)); do
        grep -q -- "$pattern" "$report" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Whether the report $1 has no line matching $2 within $3 seconds.
wait_report_without() {
    local report=$1 pattern=$2 tenths=$(($3 * 10))
    local at
    for ((at = 0; at < tenths; ++at)); do
        [ -s "$report" ] && ! grep -q -- "$pattern" "$report" && return 0
        sleep 0.1
    done
    return 1
}

# Words $4 (a cut field list, such as 3 or 3-6) of the first line of the report $1 that starts
# with the word $2 (and the document $3 unless empty).
report_word() {
    local report=$1 kind=$2 document=$3 fields=$4
    local prefix="$kind "
    [ -n "$document" ] && prefix="$kind $document "
    grep -m1 -- "^$prefix" "$report" 2>/dev/null | cut -d' ' -f"$fields"
}

# The rectangle "x y w h" of box $2 in the report $1; empty when it is not reported.
box_rect() {
    awk -v id="$2" '$1 == "box" && $2 == 0 && $3 == id {print $4, $5, $6, $7; exit}' "$1"
}

# The name box $2 shows in the report $1.
box_name() {
    awk -v id="$2" '$1 == "box" && $2 == 0 && $3 == id {
        $1 = $2 = $3 = $4 = $5 = $6 = $7 = ""; sub(/^ +/, ""); print; exit}' "$1"
}

# Whether the rectangle "x y w h" $2 lies whole inside the report $1's chart area.
inside_area() {
    local area
    area=$(report_word "$1" area 0 3-6)
    [ -n "$area" ] && [ -n "$2" ] && awk -v a="$area" -v r="$2" 'BEGIN {
        split(a, A, " "); split(r, R, " ");
        exit !(R[1] >= A[1] + 4 && R[2] >= A[2] + 4 && R[1] + R[3] <= A[1] + A[3] - 4 &&
               R[2] + R[4] <= A[2] + A[4] - 4)}'
}

# The second-level box (by the generated chart's list) nearest to the chart area's centre
# among those the area shows whole; empty for none.
second_level_box_inside() {
    local report=$1 best="" best_distance=-1 area cx cy id rect
    area=$(report_word "$report" area 0 3-6)
    [ -z "$area" ] && return
    read -r ax ay aw ah <<<"$area"
    cx=$((ax + aw / 2))
    cy=$((ay + ah / 2))
    for id in $(awk '$1 == "box" && $3 == 2 {print $2}' "$work/boxes.txt"); do
        rect=$(box_rect "$report" "$id")
        inside_area "$report" "$rect" || continue
        read -r x y w h <<<"$rect"
        local dx=$((x + w / 2 - cx)) dy=$((y + h / 2 - cy))
        local distance=$((dx * dx + dy * dy))
        if [ $best_distance -lt 0 ] || [ $distance -lt $best_distance ]; then
            best=$id
            best_distance=$distance
        fi
    done
    echo "$best"
}

# A point of the chart area clear of every box (and of the edges), "x y"; empty for none.
empty_chart_point() {
    awk '$1 == "area" && $2 == 0 {ax = $3; ay = $4; aw = $5; ah = $6}
         $1 == "box" && $2 == 0 {n++; bx[n] = $4; by[n] = $5; bw[n] = $6; bh[n] = $7}
         END {
             for (y = ay + ah - 20; y > ay + 20; y -= 15)
                 for (x = ax + 20; x < ax + aw - 20; x += 15) {
                     clear = 1
                     for (i = 1; i <= n && clear; i++)
                         if (x >= bx[i] - 25 && x <= bx[i] + bw[i] + 25 && y >= by[i] - 25 &&
                             y <= by[i] + bh[i] + 25)
                             clear = 0
                     if (clear) {print x, y; exit}
                 }
         }' "$1"
}

# Moves the pointer to x y and clicks the first button there.
click_at() {
    xdotool mousemove --sync "$1" "$2" click 1
}

click_box() {
    local rect
    rect=$(box_rect "$1" "$2")
    [ -z "$rect" ] && return 1
    read -r x y w h <<<"$rect"
    click_at $((x + w / 2)) $((y + h / 2))
}

# Clicks the first button of command $2 the report $1 lists.
click_button() {
    local rect
    rect=$(awk -v id="$2" '$1 == "button" && $2 == id {print $3, $4, $5, $6; exit}' "$1")
    [ -z "$rect" ] && return 1
    read -r x y w h <<<"$rect"
    click_at $((x + w / 2)) $((y + h / 2))
}

# Turns the wheel one step (button $2: 4 up, 5 down) over the chart area's centre and waits
# for the view's mapping to change.
wheel_over_area() {
    local report=$1 before area
    before=$(grep '^mapping 0 ' "$report")
    area=$(report_word "$report" area 0 3-6)
    read -r ax ay aw ah <<<"$area"
    xdotool mousemove --sync $((ax + aw / 2)) $((ay + ah / 2)) click "$2"
    local at
    for ((at = 0; at < 50; ++at)); do
        [ "$(grep '^mapping 0 ' "$report")" != "$before" ] && break
        sleep 0.1
    done
    sleep 0.5
}

# The program's window $2 (of process $1) shown and given the keys: activated as a window
# manager does, or given the focus where no window manager runs.
focus_window() {
    timeout 30 xdotool search --sync --onlyvisible --pid "$1" >/dev/null 2>&1
    [ -z "$2" ] && return
    xdotool windowactivate --sync "$2" >/dev/null 2>&1 || xdotool windowfocus --sync "$2"
}

# Keys $2... to the window $1.
key() {
    local window=$1
    shift
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers "$@"
}

# The window $1 photographed into $2 and accepted by pngcheck.
screenshot() {
    import -window "$1" "$2" 2>/dev/null && pngcheck -q "$2" >/dev/null
}

# The part "x y w h" (screen pixels of a window at the screen's origin) of $1 into $3.
crop() {
    read -r x y w h <<<"$2"
    convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$3"
}

# The selection the program gave the chart when it opened ($2, a box id or empty) shown
# again when its box is in the area, else none; the pointer out of the chart, the painting
# settled.
settle_for_screenshot() {
    local report=$1 shown=$2 point
    if [ -n "$shown" ] && inside_area "$report" "$(box_rect "$report" "$shown")"; then
        click_box "$report" "$shown"
        wait_report "$report" "^selected 0 $shown\$" 5
    else
        point=$(empty_chart_point "$report")
        [ -n "$point" ] && click_at $point
        wait_report "$report" '^selected 0$' 5
    fi
    xdotool mousemove --sync 640 795
    local frames last=""
    local at
    for ((at = 0; at < 30; ++at)); do
        frames=$(grep '^frames 0 ' "$report")
        [ "$frames" == "$last" ] && break
        last=$frames
        sleep 0.3
    done
}

# Waits up to 30 seconds for process $1 to end; it must end with status 0 and its standard
# error ($2) hold no error line.
expect_exit() {
    local pid=$1 errors=$2 label=$3 status
    local at
    for ((at = 0; at < 300; ++at)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$label: the program is still running 30 seconds later"
        kill "$pid"
        return
    fi
    wait "$pid"
    status=$?
    cp "$errors" "$artifacts/$(basename "$errors").txt" 2>/dev/null
    if [ $status -ne 0 ]; then
        fail "$label: the program ended with status $status: $(tail -5 "$errors")"
    elif grep -qiE 'error|critical|fatal|sanitizer' "$errors"; then
        fail "$label: the program wrote an error: $(grep -iE 'error|critical|fatal|sanitizer' "$errors" | head -3)"
    else
        pass "$label: the program ends with status 0 and writes no error"
    fi
}

# The box's name typed in place: the first letter starts editing, a click on empty chart space
# commits. Sets named when it was done.
type_name_in_place() {
    local report=$1 box=$2 point
    xdotool type --delay 30 "${typed_name:0:1}"
    if ! wait_report "$report" '^inplace 0 1$' 8; then
        waiting "1 name in place: a letter typed on the selected box starts no editing in place yet"
        return
    fi
    xdotool type --delay 30 "${typed_name:1}"
    point=$(empty_chart_point "$report")
    [ -n "$point" ] && click_at $point
    if wait_report "$report" "^box 0 $box .* $typed_name\$" 10 &&
        wait_report "$report" '^inplace 0 0$' 5; then
        pass "1 name in place: box $box shows \"$typed_name\""
        named=1
        history+=(--name "$box" "$typed_name")
        click_box "$report" "$box"
    else
        fail "1 name in place: box $box shows \"$(box_name "$report" "$box")\""
    fi
}

# Add Subordinate from its button, then a click on the box. Sets grown to the new box's id.
add_subordinate() {
    local report=$1 box=$2 count before
    if ! wait_report "$report" '^button 186 .* 1$' 10; then
        waiting "2 Add Subordinate: the program shows no enabled Add Subordinate button yet"
        return
    fi
    count=$(report_word "$report" boxes 0 3)
    before=$(awk '$1 == "box" && $2 == 0 {print $3}' "$report" | sort)
    click_button "$report" 186
    wait_report "$report" '^tool 0 15 ' 5
    click_box "$report" "$box"
    if ! wait_report "$report" "^boxes 0 $((count + 1))\$" 10; then
        fail "2 Add Subordinate: the chart still has $(report_word "$report" boxes 0 3) boxes"
        return
    fi
    sleep 0.5
    local made
    made=$(comm -13 <(echo "$before") <(awk '$1 == "box" && $2 == 0 {print $3}' "$report" | sort))
    local under made_rect
    under=$(box_rect "$report" "$box")
    made_rect=$(box_rect "$report" "$made")
    if [ "$(echo "$made" | wc -w)" -eq 1 ] && [ -n "$made_rect" ] &&
        [ "$(echo "$made_rect" | cut -d' ' -f2)" -gt "$(echo "$under" | cut -d' ' -f2)" ]; then
        pass "2 Add Subordinate: one new box ($made) below box $box"
        grown=$made
        history+=(--add "$box")
    else
        fail "2 Add Subordinate: new boxes '$made' at '$made_rect', box $box at '$under'"
    fi
    # Back to selecting.
    xdotool key Escape
    wait_report "$report" '^tool 0 0 ' 5 || fail "2 Add Subordinate: Escape does not end the tool"
}

# What the undo and redo steps change: the boxes' count and the edited box's name.
edit_state() {
    echo "$(report_word "$1" boxes 0 3)|$(box_name "$1" "$2")"
}

# Waits up to $3 seconds for the edit state of report $1 (box $2) to read $4.
wait_edit_state() {
    local at
    for ((at = 0; at < $3 * 10; ++at)); do
        [ "$(edit_state "$1" "$2")" == "$4" ] && return 0
        sleep 0.1
    done
    return 1
}

# Ctrl+Z for each edit made (the chart as it was opened), then Ctrl+Y for each (back again).
undo_and_redo() {
    local report=$1 box=$2 edits=0
    [ -n "$named" ] && edits=$((edits + 1))
    [ -n "$grown" ] && edits=$((edits + 1))
    if [ $edits -eq 0 ]; then
        waiting "3 Ctrl+Z, Ctrl+Y: no edit was made above to undo"
        return
    fi
    local edited opened
    edited=$(edit_state "$report" "$box")
    opened="50|$(awk -v id="$box" '$1 == "box" && $2 == id {$1 = $2 = $3 = ""; sub(/^ +/, ""); print}' "$work/boxes.txt")"
    local at
    for ((at = 0; at < edits; ++at)); do
        local undo
        undo=$(grep '^undo 0 ' "$report")
        key "$window" ctrl+z
        wait_report_without "$report" "^${undo}\$" 5
        history+=(--undo)
    done
    if wait_edit_state "$report" "$box" 10 "$opened"; then
        pass "3 Ctrl+Z x$edits: the chart is as it was opened ($opened)"
    else
        fail "3 Ctrl+Z x$edits: the chart reads $(edit_state "$report" "$box"), not $opened"
        return
    fi
    key "$window" ctrl+y
    local changed=""
    local at
    for ((at = 0; at < 80; ++at)); do
        [ "$(edit_state "$report" "$box")" != "$opened" ] && changed=1 && break
        sleep 0.1
    done
    [ -n "$changed" ] && history+=(--redo)
    if [ -z "$changed" ]; then
        if grep -q '^button 33093 .* 1$' "$report"; then
            fail "3 Ctrl+Y: the Redo button is enabled, but the key redoes nothing"
            return
        fi
        # Neither the key nor the Redo button redoes yet: the edits are made again, so that
        # the saved file still holds them.
        waiting "3 Ctrl+Y: the program redoes nothing yet (no key, no enabled Redo button); the edits are made again"
        local again_named=$named again_grown=$grown
        named=""
        grown=""
        click_box "$report" "$box"
        wait_report "$report" "^selected 0 $box\$" 5
        [ -n "$again_named" ] && type_name_in_place "$report" "$box"
        [ -n "$again_grown" ] && add_subordinate "$report" "$box"
        return
    fi
    local at
    for ((at = 1; at < edits; ++at)); do
        local redo
        redo=$(grep '^redo 0 ' "$report")
        key "$window" ctrl+y
        wait_report_without "$report" "^${redo}\$" 5
        history+=(--redo)
    done
    if wait_edit_state "$report" "$box" 10 "$edited"; then
        pass "3 Ctrl+Y x$edits: the edits are back ($edited)"
    else
        fail "3 Ctrl+Y x$edits: the chart reads $(edit_state "$report" "$box"), not $edited"
    fi
}

# The screenshot $2 checked in the regions the report $1 places: the typed name's ink inside
# the edited box, the new subordinate's border, the grey outside the page.
check_regions() {
    local report=$1 shot=$2 rect
    if [ -n "$named" ]; then
        rect=$(box_rect "$report" "$target")
        read -r x y w h <<<"$rect"
        "$bin/TestImageCheck" ink "$shot" $((x + 8)) $((y + 4)) $((w - 16)) $((h / 3)) 0.02 \
            >/dev/null && pass "4 screenshot: the typed name's ink inside box $target" ||
            fail "4 screenshot: no text ink inside box $target"
    fi
    if [ -n "$grown" ]; then
        rect=$(box_rect "$report" "$grown")
        read -r x y w h <<<"$rect"
        # The top edge's band, a few pixels either side of the reported edge.
        "$bin/TestImageCheck" ink "$shot" $((x + 8)) $((y - 3)) $((w - 16)) 7 0.1 50 \
            >/dev/null && pass "4 screenshot: the new subordinate's border is drawn" ||
            fail "4 screenshot: no border at the new subordinate's top edge"
    fi
    # Above the page: the view opens on the page's top, and the grey lies above it.
    local area
    area=$(report_word "$report" area 0 3-6)
    read -r ax ay aw ah <<<"$area"
    "$bin/TestImageCheck" colour "$shot" $((ax + 4)) $((ay + 3)) $((aw - 24)) 8 '#a0a0a0' 0.9 \
        >/dev/null && pass "4 screenshot: the grey outside the page above it" ||
        fail "4 screenshot: the strip above the page is not the grey outside the page"
}

# The scroll position "x y" of the report $1's view.
view_scroll() {
    grep -m1 '^mapping 0 ' "$1" | sed 's/.*scroll=\(-*[0-9]*\),\(-*[0-9]*\).*/\1 \2/'
}

# The boxes of the report $1 where the chart puts them: "id x y w h name" in the view's device
# pixels (the screen's less the area's origin plus the scroll), sorted.
chart_boxes() {
    local scroll area
    scroll=$(view_scroll "$1")
    area=$(report_word "$1" area 0 3-4)
    awk -v s="$scroll" -v a="$area" 'BEGIN {split(s, S, " "); split(a, A, " ")}
        $1 == "box" && $2 == 0 {
            id = $3; x = $4 - A[1] + S[1]; y = $5 - A[2] + S[2]; w = $6; h = $7
            $1 = $2 = $3 = $4 = $5 = $6 = $7 = ""; sub(/^ +/, "")
            print id, x, y, w, h, $0}' "$1" | sort -n
}

# The part of the chart both screenshots show ($1 with report $2, $3 with report $4), cut out
# of each ($5 and $6).
same_part() {
    local first second area
    first=$(view_scroll "$2")
    second=$(view_scroll "$4")
    area=$(report_word "$2" area 0 3-6)
    read -r ax ay aw ah <<<"$area"
    read -r fx fy <<<"$first"
    read -r sx sy <<<"$second"
    local dx=$((sx - fx)) dy=$((sy - fy))
    # Screen point p of the first shows what p - (dx, dy) of the second shows.
    local left=$ax top=$ay right=$((ax + aw)) bottom=$((ay + ah))
    [ $dx -gt 0 ] && left=$((ax + dx)) || right=$((ax + aw + dx))
    [ $dy -gt 0 ] && top=$((ay + dy)) || bottom=$((ay + ah + dy))
    # The scroll bars' corner and the edges left out.
    crop "$1" "$((left + 2)) $((top + 2)) $((right - left - 4)) $((bottom - top - 4))" "$5"
    crop "$3" "$((left - dx + 2)) $((top - dy + 2)) $((right - left - 4)) $((bottom - top - 4))" "$6"
}

# Whether the reports $1 and $2 place the same boxes, with the same names, at the same places
# of the chart (within two pixels at every edge, as the rounding of a scrolled view gives).
same_boxes() {
    chart_boxes "$1" >"$work/boxes-first.txt"
    chart_boxes "$2" >"$work/boxes-second.txt"
    [ -s "$work/boxes-first.txt" ] &&
        diff <(cut -d' ' -f1,6- "$work/boxes-first.txt") <(cut -d' ' -f1,6- "$work/boxes-second.txt") >/dev/null &&
        paste -d' ' <(cut -d' ' -f1-5 "$work/boxes-first.txt") <(cut -d' ' -f1-5 "$work/boxes-second.txt") |
        awk 'function off(a, b) {return a > b ? a - b : b - a}
            $1 != $6 || off($2, $7) > 2 || off($3, $8) > 2 || off($4, $9) > 2 || off($5, $10) > 2 {bad = 1}
            END {exit bad}'
}
