#!/usr/bin/env bash
# Runs the benchmark rows of bench/report-rows.txt and writes their table to docs/benchmarks.md:
# each row's benchmark in $ZT_REPORT_RUNS separate processes (3 unless set), each pinned to one
# core ($ZT_BENCH_CORE, by default the last; $ZT_REPORT_CORES="a b c" runs the rounds side by side, one
# core each), the median of the runs; a row's peer is timed in the
# same processes (a counter of the benchmark or a second benchmark of the program) or, for the
# layout rows beside d3-flextree, by scripts/layout-peer.sh, which runs both sides in turn. The
# runs go round after round over every benchmark, so that a slow minute of the shared machine
# falls on many rows a little rather than on one row's three runs.
# Usage: scripts/bench-report.sh [--quick] [--max-size N] [--only REGEX]
#   --quick       only the rows of 10,000 boxes; the table is printed, docs/benchmarks.md is kept
#   --max-size N  leaves out the rows of more than N boxes (said at the top of the table)
#   --only REGEX  only the rows whose program or benchmark matches (printed, not written)
#   --write       with --only: those rows replace their own rows in docs/benchmarks.md, and the
#                 table's head says when, on which tree and load they were run again
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

quick=0 max_size="" only="" merge=0
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) quick=1 ;;
        --max-size) max_size=$2; shift ;;
        --only) only=$2; shift ;;
        --write) merge=1 ;;
        *) echo "usage: scripts/bench-report.sh [--quick] [--max-size N] [--only REGEX [--write]]" >&2; exit 2 ;;
    esac
    shift
done

./scripts/install-deps.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_BENCH=ON >/dev/null
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} cmake --build "$build"

export ZT_REPORT_QUICK=$quick ZT_REPORT_MAX_SIZE=$max_size ZT_REPORT_ONLY=$only ZT_REPORT_MERGE=$merge
export ZT_REPORT_BUILD=$build QT_QPA_PLATFORM=offscreen
exec python3 scripts/bench-report.py
