#!/usr/bin/env python3
"""The runner behind scripts/bench-report.sh (which builds the benchmarks and sets its
environment): reads bench/report-rows.txt, runs the rows' benchmarks pinned to one core, and
prints or writes the Markdown table of their medians."""

import concurrent.futures
import datetime
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROWS = os.path.join(ROOT, "bench", "report-rows.txt")
OUT = os.path.join(ROOT, "docs", "benchmarks.md")
BUILD = os.path.join(ROOT, os.environ.get("ZT_REPORT_BUILD", "build/bench"))
RUNS = int(os.environ.get("ZT_REPORT_RUNS", "3"))
CORES = (os.environ.get("ZT_REPORT_CORES") or os.environ.get("ZT_BENCH_CORE")
         or str(os.cpu_count() - 1)).split()
CORE = CORES[0]
TIMEOUT = int(os.environ.get("ZT_REPORT_TIMEOUT", "900"))
QUICK = os.environ.get("ZT_REPORT_QUICK") == "1"
MAX_SIZE = os.environ.get("ZT_REPORT_MAX_SIZE") or ""
ONLY = os.environ.get("ZT_REPORT_ONLY") or ""
MERGE = os.environ.get("ZT_REPORT_MERGE") == "1"
TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


class Row:
    FIELDS = ("program", "benchmark", "value", "unit", "size", "limit", "peer", "what", "target")

    def __init__(self, section, line, number):
        parts = [p.strip() for p in line.split(" | ")]
        if len(parts) != len(self.FIELDS):
            sys.exit(f"{ROWS}:{number}: {len(parts)} fields, {len(self.FIELDS)} expected")
        for name, part in zip(self.FIELDS, parts):
            setattr(self, name, part)
        self.section = section
        self.values = []      # ours, one a run
        self.peers = []       # the peer's, one a run (same order)
        self.others = {}      # counters named by the limit (value<=@counter), one list each
        self.firsts = []      # the first round's figure, one a run, where the benchmark counts it
        self.shares = []      # the share of boxes that show text, where the benchmark counts it
        self.counted = []     # the boxes the benchmark counted, where it counts them
        self.failures = []

    def boxes(self):
        return int(self.size) if self.size.isdigit() else None


def read_rows():
    rows, section = [], ""
    with open(ROWS, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("## "):
                section = line[3:].strip()
            elif line.strip() and not line.startswith("#"):
                rows.append(Row(section, line, number))
    return rows


def chosen(row):
    if QUICK and row.size != "10000":
        return False
    if MAX_SIZE and row.boxes() is not None and row.boxes() > int(MAX_SIZE):
        return False
    if ONLY and not re.search(ONLY, row.program + " " + row.benchmark):
        return False
    return True


def load():
    with open("/proc/loadavg", encoding="ascii") as f:
        return " ".join(f.read().split()[:3])


def cpu_model():
    with open("/proc/cpuinfo", encoding="ascii", errors="replace") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return "unknown"


def name_pattern(name):
    # The benchmark library's regular expressions take no escaped "-" (Python's re.escape
    # writes one), so only the characters that mean something are escaped.
    escaped = "".join("\\" + c if c in ".^$*+?{}[]\\|()" else c for c in name)
    return "^" + escaped + "(/|$)"


def run_benchmark(program, names, core):
    """One process of `program` pinned to `core`, running the benchmarks `names`; their JSON
    entries by name."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        pattern = "|".join("(" + name_pattern(n) + ")" for n in names)
        command = ["taskset", "-c", core, os.path.join(BUILD, "bench", program),
                   "--benchmark_filter=" + pattern, "--benchmark_out=" + path,
                   "--benchmark_out_format=json"]
        try:
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           timeout=TIMEOUT, check=True)
        except subprocess.TimeoutExpired:
            return None, f"over {TIMEOUT} s"
        except subprocess.CalledProcessError as e:
            tail = e.stderr.decode(errors="replace").strip().splitlines()[-1:] or ["failed"]
            return None, f"exit {e.returncode}: {tail[0][:120]}"
        with open(path, encoding="utf-8") as f:
            try:
                entries = json.load(f).get("benchmarks", [])
            except json.JSONDecodeError:
                # A filter that matches no benchmark of the program writes nothing.
                return None, "no results written (no benchmark of the program matched)"
    finally:
        os.unlink(path)
    found = {}
    for name in names:
        for entry in entries:
            if entry.get("run_type", "iteration") != "iteration":
                continue
            if re.match(name_pattern(name), entry.get("run_name", entry["name"])):
                found[name] = entry
                break
    return found, None


def entry_value(entry, key, unit):
    if "*" in key and key not in entry:
        key, _, factor = key.rpartition("*")
        value = entry_value(entry, key, unit)
        return None if value is None else value * float(factor)
    if "+" in key and key not in entry:
        parts = [entry.get(k) for k in key.split("+")]
        return None if None in parts else sum(parts)
    if key == "real_time":
        seconds = entry["real_time"] * TO_SECONDS[entry.get("time_unit", "ns")]
        return seconds / TO_SECONDS[unit]
    return entry.get(key)


def first_key(key):
    """The counter of the first round beside a counter of the warm rounds: the same name with
    "median" read "first" (median_ms: first_ms, update_median_ms: update_first_ms), else with
    "first" before its unit (layout_ms: layout_first_ms); real_time's is first_s, in seconds."""
    if key == "real_time":
        return "first_s"
    if "median" in key:
        return key.replace("median", "first")
    head, _, unit = key.rpartition("_")
    return f"{head}_first_{unit}" if head else None


def run_rows(rows):
    """Each benchmark of the rows, one process a run. The runs go round after round over every
    benchmark; with several cores given, the rounds run side by side, each on a core of its own
    (one process a core at any time)."""
    jobs = {}
    for row in rows:
        if row.program == "peer":
            continue
        names = [row.benchmark]
        if row.peer.startswith("bench:"):
            names.append(row.peer[len("bench:"):])
        key = (row.program, tuple(names))
        jobs.setdefault(key, []).append(row)

    def one_round(run):
        core = CORES[run % len(CORES)]
        results = []
        order = list(jobs.items())
        if run % 2:
            order.reverse()
        for number, ((program, names), job_rows) in enumerate(order, 1):
            print(f"{datetime.datetime.now():%H:%M:%S} run {run + 1}/{RUNS} core {core}, "
                  f"{number}/{len(jobs)}: {program} {' '.join(names)}", file=sys.stderr, flush=True)
            found, failure = run_benchmark(program, list(names), core)
            results.append((job_rows, found, failure, names))
        return results

    lanes = min(len(CORES), RUNS)
    rounds = []
    for first in range(0, RUNS, lanes):
        with concurrent.futures.ThreadPoolExecutor(lanes) as pool:
            rounds += list(pool.map(one_round, range(first, min(first + lanes, RUNS))))
    for results in rounds:
        for job_rows, found, failure, names in results:
            for row in job_rows:
                take(row, found, failure, names)


def take(row, found, failure, names):
    if failure:
        row.failures.append(failure)
        return
    entry = found.get(names[0])
    if entry is None:
        row.failures.append("no such benchmark")
        return
    value = entry_value(entry, row.value, row.unit)
    if value is None:
        row.failures.append(f"no counter {row.value}")
        return
    row.values.append(value)
    first = first_key(row.value)
    if first and first in entry:
        row.firsts.append(entry[first] / TO_SECONDS[row.unit] if first == "first_s"
                          else entry_value(entry, first, row.unit))
    if "text_share" in entry:
        row.shares.append(entry["text_share"])
    if "boxes" in entry:
        row.counted.append(entry["boxes"])
    kind, _, what = row.peer.partition(":")
    if kind == "counter" and what in entry:
        row.peers.append(entry[what])
    elif kind == "ratio" and what in entry and entry[what]:
        row.peers.append(value / entry[what])
    elif kind == "bench" and what in found:
        row.peers.append(entry_value(found[what], row.value, row.unit))
    for condition in row.limit.split(";"):
        m = re.fullmatch(r"value<=@(.+)", condition.strip())
        if m and m.group(1) in entry:
            row.others.setdefault(m.group(1), []).append(entry[m.group(1)])


PEER_LINE = re.compile(r"^\s*(\d+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)x\s+\((.*?); rounds (.*)\)\s*$")


def run_layout_peer(rows):
    """The layout rows beside d3-flextree: a run of scripts/layout-peer.sh a size, both sides in
    turn for RUNS rounds, with only the kinds of row that size has (the whole layout's, the
    parts'); each row takes the medians it prints."""
    peer_rows = [r for r in rows if r.program == "peer"]
    for size in sorted({r.size for r in peer_rows}, key=int):
        at_size = [r for r in peer_rows if r.size == size]
        kinds = sorted({"whole" if r.benchmark.startswith("whole layout") else "part" for r in at_size})
        env = dict(os.environ, ZT_PEER_ROUNDS=str(RUNS), ZT_PEER_CORE=CORE, ZT_PEER_ROWS=" ".join(kinds))
        print(f"layout peer: {size} ({' '.join(kinds)})", file=sys.stderr, flush=True)
        done = subprocess.run([os.path.join(ROOT, "scripts", "layout-peer.sh"), size], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            for row in at_size:
                row.failures.append(f"layout-peer.sh exit {done.returncode}")
            continue
        for m in (PEER_LINE.match(l) for l in done.stdout.splitlines()):
            if not m:
                continue
            for row in at_size:
                if row.benchmark == m.group(5):
                    row.values = [float(m.group(2))]
                    row.peers = [float(m.group(3))]
    for row in peer_rows:
        if not row.values and not row.failures:
            row.failures.append("no such row in layout-peer.sh's output")


def median(values):
    return statistics.median(values) if values else None


def figure(x):
    if x is None:
        return "-"
    if abs(x) >= 100:
        return f"{x:,.0f}"
    if abs(x) >= 10:
        return f"{x:.1f}"
    if abs(x) >= 1:
        return f"{x:.2f}"
    return f"{x:.3g}"


def ratio_of(row):
    if not row.values or not row.peers or len(row.peers) != len(row.values):
        return None
    return median([v / p for v, p in zip(row.values, row.peers) if p])


def met(row, value, ratio):
    if row.limit == "-":
        return "printed"
    if value is None:
        return "not measured"
    for condition in row.limit.split(";"):
        m = re.fullmatch(r"(value|ratio|diff)<=(@?)([^ ]+)", condition.strip())
        if not m:
            sys.exit(f"bad limit {row.limit!r} in {row.benchmark}")
        kind, other, bound = m.groups()
        if other:
            bound = median(row.others.get(bound, []))
            if bound is None:
                return "not measured"
        else:
            bound = float(bound)
        peer = median(row.peers)
        if kind == "value":
            subject = value
        elif kind == "ratio":
            subject = ratio
        else:
            subject = None if peer is None else value - peer
        if subject is None:
            return "not measured"
        if subject > bound:
            return "no"
    return "yes"


def cell(text):
    return text.replace("|", "\\|")


def bench_name(row):
    """What the table's Benchmark cell names for `row` (inside the backquotes)."""
    return "layout-peer.sh " + row.benchmark if row.program == "peer" else \
        f"{row.program} {row.benchmark}" + ("" if row.value == "real_time" else f" {row.value}")


def table_row(row):
    value = median(row.values)
    ratio = ratio_of(row)
    if value is None:
        shown = "failed: " + (row.failures[0] if row.failures else "no value")
    else:
        shown = f"{figure(value)} {row.unit}"
        if len(row.values) > 1:
            shown += f" ({figure(min(row.values))} to {figure(max(row.values))})"
    peer = median(row.peers)
    peer_cell = "-" if peer is None else f"{figure(peer)} {row.unit}"
    if ratio is None:
        ratio_cell = "-"
    elif ratio < 1:
        ratio_cell = f"{figure(ratio)} ({figure(1 / ratio)} times as fast)"
    else:
        ratio_cell = figure(ratio)
    bench = bench_name(row)
    size = f"{int(row.size):,}" if row.size.isdigit() else row.size
    if row.counted:
        size = f"{int(median(row.counted)):,}"
    text = "-" if not row.shares else f"{100 * median(row.shares):.0f} %"
    first = median(row.firsts)
    first_cell = "-" if first is None else f"{figure(first)} {row.unit}"
    cells = [row.what, f"`{bench}`", size, text, first_cell, shown, peer_cell, ratio_cell,
             row.target, met(row, value, ratio)]
    return "| " + " | ".join(cell(c) for c in cells) + " |"


def benchmark_cell(line):
    cells = line.split(" | ")
    return cells[1] if len(cells) > 2 else None


def place_new_rows(lines, fresh):
    """Puts the rows of `fresh` (cells the table has not yet) where the whole table would put
    them: after the nearest row before them in bench/report-rows.txt that the table holds, a
    section of their own made where theirs is new. Answers how many were placed."""
    placed = 0
    shown = {benchmark_cell(line): i for i, line in enumerate(lines) if line.startswith("| ")}
    sections = {line[3:].strip(): i for i, line in enumerate(lines) if line.startswith("## ")}
    previous = None  # the table line of the last row of report-rows.txt met in the table
    for row in read_rows():
        cell = f"`{bench_name(row)}`"
        if cell in fresh and fresh[cell]:
            made = fresh[cell].pop(0)
            if row.section in sections or previous is None:
                at = previous + 1 if previous is not None else len(lines)
                # The first row of a section the table has: under that section's head.
                if row.section in sections and (previous is None or
                                                previous < sections[row.section]):
                    at = sections[row.section] + 5
                lines.insert(at, made)
            else:
                at = previous + 1
                lines[at:at] = ["", f"## {row.section}", "",
                                "| What | Benchmark | Size | Boxes with text | First round | "
                                "Median | Peer | Ours / peer | Target | Met |",
                                "|---|---|---|---|---|---|---|---|---|---|", made]
                at += 5
                sections[row.section] = at - 4
            placed += 1
            previous = at
            shown = {benchmark_cell(line): i for i, line in enumerate(lines)
                     if line.startswith("| ")}
            sections = {line[3:].strip(): i for i, line in enumerate(lines)
                        if line.startswith("## ")}
        elif cell in shown:
            previous = shown[cell]
    left = [cell for cell, made in fresh.items() if made]
    if left:
        sys.exit(f"rows not placed in {os.path.relpath(OUT, ROOT)}: " + ", ".join(left))
    return placed


def drop_rows_gone(lines):
    """Takes out of the table the rows whose benchmark bench/report-rows.txt no longer names
    (a row renamed there is run again under its new name); answers how many."""
    named = {f"`{bench_name(row)}`" for row in read_rows()}
    header = "| What | Benchmark |"
    gone = [i for i, line in enumerate(lines) if line.startswith("| ") and
            not line.startswith(header) and benchmark_cell(line) not in named]
    for i in reversed(gone):
        del lines[i]
    return len(gone)


def merge(rows, note):
    """The rows run replace the rows of the same benchmark cell in docs/benchmarks.md; `note`
    joins the table's head."""
    with open(OUT, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # Rows of one benchmark cell (the same counter beside different peers) replace that cell's
    # rows in their order.
    fresh = {}
    for r in rows:
        made = table_row(r)
        fresh.setdefault(benchmark_cell(made), []).append(made)
    replaced = 0
    for i, line in enumerate(lines):
        cell = benchmark_cell(line) if line.startswith("| ") else None
        if cell in fresh:
            lines[i] = fresh[cell].pop(0)
            if not fresh[cell]:
                del fresh[cell]
            replaced += 1
    if fresh:
        added = place_new_rows(lines, fresh)
        print(f"{added} new rows placed in {os.path.relpath(OUT, ROOT)}", file=sys.stderr)
    dropped = drop_rows_gone(lines)
    if dropped:
        print(f"{dropped} rows no longer in {os.path.relpath(ROWS, ROOT)} taken out",
              file=sys.stderr)
    at = next(i for i, line in enumerate(lines) if line.startswith("- Load")) + 1
    while at < len(lines) and lines[at].startswith("- "):
        at += 1
    lines.insert(at, note)
    with open(OUT + ".new", "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    os.replace(OUT + ".new", OUT)
    print(f"{replaced} rows replaced in {os.path.relpath(OUT, ROOT)}", file=sys.stderr)


def main():
    rows = [r for r in read_rows() if chosen(r)]
    if not rows:
        sys.exit("no rows chosen")
    started = datetime.datetime.now(datetime.timezone.utc)
    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"],
                            stdout=subprocess.PIPE, text=True).stdout.strip()
    load_before = load()
    run_rows(rows)
    run_layout_peer(rows)
    load_after = load()
    ended = datetime.datetime.now(datetime.timezone.utc)

    out = ["# Benchmarks", "",
           "Written by `scripts/bench-report.sh` from the rows of `bench/report-rows.txt`; do not "
           "edit by hand. Each benchmark ran in "
           f"{RUNS} separate processes pinned to one core, the rows' benchmarks in turn round after "
           "round; a figure is the median of the runs, with the least and the most beside it. A "
           "peer is timed in the same processes, or, beside d3-flextree, by "
           "`scripts/layout-peer.sh` with both sides in turn; \"ours / peer\" is the median of "
           "the runs' ratios. \"Size\" is the boxes the benchmark counted where it counts "
           "them; \"Boxes with text\" the share of them that show a field, where the benchmark "
           "counts it (a row on bare boxes says \"a part: boxes without text\"); \"First "
           "round\" the first round of a process beside the median of the warm rounds after "
           "it, where the benchmark times both. Where the text says how the runs were made: "
           "[performance.md](performance.md).", "",
           f"- Run: {started:%Y-%m-%d %H:%M} to {ended:%H:%M} UTC, tree {commit}",
           f"- Machine: {os.cpu_count()} cores, {cpu_model()}; " + (f"pinned to core {CORE}"
               if len(CORES) == 1 else f"each run's processes pinned to one core of {', '.join(CORES)}, "
               "the runs side by side") + f"; the layout peer on core {CORE}",
           f"- Load (1, 5, 15 minutes): {load_before} before, {load_after} after"]
    if MAX_SIZE:
        out.append(f"- Sizes: the rows of at most {int(MAX_SIZE):,} boxes only")
    if QUICK:
        out.append("- Sizes: the rows of 10,000 boxes only (--quick)")
    section = None
    for row in rows:
        if row.section != section:
            section = row.section
            out += ["", f"## {section}", "",
                    "| What | Benchmark | Size | Boxes with text | First round | Median | Peer | "
                    "Ours / peer | Target | Met |",
                    "|---|---|---|---|---|---|---|---|---|---|"]
        out.append(table_row(row))
    text = "\n".join(out) + "\n"
    if ONLY and MERGE and not QUICK:
        merge(rows, f"- Rows matching `{ONLY}` run again: {started:%Y-%m-%d %H:%M} to "
                    f"{ended:%H:%M} UTC, tree {commit}, " + (f"core {CORE}" if len(CORES) == 1
                    else f"cores {', '.join(CORES)} side by side") +
                    f"; load {load_before} before, {load_after} after")
        return
    if QUICK or ONLY:
        sys.stdout.write(text)
    else:
        with open(OUT + ".new", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(OUT + ".new", OUT)
        print(f"written {os.path.relpath(OUT, ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
