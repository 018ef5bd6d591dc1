#!/usr/bin/env bash
# Measures the outline engine against a published tidy-tree layout (d3-flextree, pinned in
# bench/OutlineEngineBench/peer, installed outside the checkout: $ZT_PEER_DIR, by default
# ~/.cache/zentrel-layout-peer) on the same generated organisations: for each size N the
# organisation is written as CSV, laid out by both sides (each timed in-process around the
# layout call alone: one warm-up, then the median of 5), both pinned to the same core, and
# the boxes, our time, the peer's time and the ratio are printed.
# The rows that time the whole layout a user waits for ($ZT_PEER_ROWS holds "whole"): every
# box given a new size by the box-size command in one step, and the chart brought up to date
# from the step's change record as its owner decides it (CViewUpdateInfo; a step of every box
# builds the chart again: every node made, every box measured, both engine passes, connectors,
# aux lines, free objects, the page fitting), on the generated organisation and on a plain
# random tree of the same size (3 to 12 subordinates a box, no assistants, co-workers or
# groups), the peer given the sizes our boxes were measured at and timed warm (5 warm-up runs).
# The rows that time a part ($ZT_PEER_ROWS holds "part"): the contour tree (a stand-in tree),
# the mix of automatic style rule 1 (the same stand-in), the chart's real node tree (the
# engine's two passes over sizes set outside the clock) and the kept re-layout of the
# unchanged measured chart (a cached result, which lays nothing out).
# $ZT_PEER_ROWS is "whole part" unless set. The sides run in turn for $ZT_PEER_ROUNDS rounds
# (3 unless set), each row printing the median over the rounds. Chains are not run: the peer
# recurses once per level.
# Usage: scripts/layout-peer.sh N [N...]      (e.g. scripts/layout-peer.sh 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

[ $# -gt 0 ] || { echo "usage: scripts/layout-peer.sh N [N...]" >&2; exit 2; }
./scripts/install-deps.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_BENCH=ON >/dev/null
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} cmake --build "$build" --target OutlinePeer

# The peer is installed from the pinned manifest into a folder outside the checkout (never
# committed), and its run script is taken from there.
pinned=bench/OutlineEngineBench/peer
peer=${ZT_PEER_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zentrel-layout-peer}
mkdir -p "$peer"
cp "$pinned/package.json" "$pinned/package-lock.json" "$pinned/flextree-run.js" "$peer/"
(cd "$peer" && npm ci --no-audit --no-fund --silent)

# The spacing our engine keeps between boxes (the contour trees' defaults): the peer's nodes
# are widened by it, so that both sides separate boxes alike.
hspace=0.25
vspace=0.25
core=${ZT_PEER_CORE:-$(( $(nproc) - 1 ))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rounds=${ZT_PEER_ROUNDS:-3}
rows=${ZT_PEER_ROWS:-whole part}
wants() { [[ " $rows " == *" $1 "* ]]; }
echo "node $(node --version), d3-flextree $(node -p "require('$peer/node_modules/d3-flextree/package.json').version"), core $core, $rounds rounds"

# The machine's speed swings in phases of a few seconds, longer than one of our runs and
# shorter than the peer's: one pair of runs can meet two phases. So the peer and our four
# runs go in turn, round after round, each round's ratios taken against the peer's time of
# the same round; a row prints the medians of the times and of the ratios, then each round's
# ratio.
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
row() { # label, our times, the peer's times (one a round, in the same order)
    local label=$1 ours=($2) theirs=($3) ratios=() i
    for i in "${!ours[@]}"; do
        ratios+=("$(awk -v a="${ours[$i]}" -v b="${theirs[$i]}" 'BEGIN { printf "%.1f", b / a }')")
    done
    printf '%10s %12s %14s %8s  (%s; rounds %s)\n' "$boxes" "$(echo "${ours[*]}" | median)" \
        "$(echo "${theirs[*]}" | median)" "$(echo "${ratios[*]}" | median)x" "$label" "${ratios[*]}"
}

printf '%10s %12s %14s %8s\n' boxes "ours ms" "d3-flextree ms" ratio
for n in "$@"; do
    if wants whole; then
        for shape in organisation tree; do
            edited="$work/edited-$shape-$n.csv"
            ours="" theirs=""
            for round in $(seq "$rounds"); do
                # Ours first: it writes the tree with the sizes its boxes were measured at.
                read -r nodes t < <(QT_QPA_PLATFORM=offscreen taskset -c "$core" \
                    "$build/bench-tools/OutlinePeer" edit "$n" "$edited" \
                    "$([ "$shape" = tree ] && echo tree || echo org)")
                ours+=" $t"
                read -r _ t < <(taskset -c "$core" node --max-old-space-size=8192 --stack-size=65500 \
                    "$peer/flextree-run.js" "$edited" "$hspace" "$vspace" 5)
                theirs+=" $t"
            done
            label="whole layout after an edit"
            [ "$shape" = tree ] && label="$label, plain tree"
            boxes=$nodes row "$label" "$ours" "$theirs"
        done
    fi
    wants part || continue
    csv="$work/org-$n.csv"
    QT_QPA_PLATFORM=offscreen "$build/bench-tools/OutlinePeer" write "$n" "$csv"
    theirs="" ours="" mixed="" real="" kept=""
    for round in $(seq "$rounds"); do
        read -r _ t < <(taskset -c "$core" node --max-old-space-size=4096 --stack-size=65500 \
            "$peer/flextree-run.js" "$csv" "$hspace" "$vspace")
        theirs+=" $t"
        # The contour tree of the organisation.
        read -r boxes t < <(taskset -c "$core" "$build/bench-tools/OutlinePeer" time "$csv")
        ours+=" $t"
        # The same organisation in the mix of branch styles that automatic style rule 1 gives
        # (the peer has no styles: its time is the plain tree's).
        read -r _ t < <(taskset -c "$core" "$build/bench-tools/OutlinePeer" auto "$csv")
        mixed+=" $t"
        # The same organisation as the chart's real node tree: every answer from the nodes.
        read -r nodes t < <(QT_QPA_PLATFORM=offscreen taskset -c "$core" "$build/bench-tools/OutlinePeer" chart "$n")
        real+=" $t"
        # The same organisation as a chart whose boxes have the CSV's sizes, laid out again
        # while nothing changed (scope 0x3F, the kept run): what a view's re-layout costs.
        read -r _ t < <(QT_QPA_PLATFORM=offscreen taskset -c "$core" "$build/bench-tools/OutlinePeer" relayout "$n")
        kept+=" $t"
    done
    row "contour tree" "$ours" "$theirs"
    row "automatic style rule 1" "$mixed" "$theirs"
    boxes=$nodes row "real node tree" "$real" "$theirs"
    boxes=$nodes row "kept re-layout" "$kept" "$theirs"
done
