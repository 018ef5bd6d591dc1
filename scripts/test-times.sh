#!/usr/bin/env bash
# Times every CTest entry of the test build and the cases inside it: prints each entry's wall
# time, slowest first, and the ten slowest cases. With --write it also rewrites the times file
# of every sharded test program (tests/case-times.txt), by which its cases are split among its
# shards. Run after ./test.sh has built the tree.
# Usage: scripts/test-times.sh [--write] [-j <jobs>] [ctest -R regex]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

write=0
jobs="$(zt_jobs)"
regex=""
while [ $# -gt 0 ]; do
    case "$1" in
        --write) write=1 ;;
        -j) jobs="$2"; shift ;;
        -R) regex="$2"; shift ;;
        *) echo "usage: $0 [--write] [-j jobs] [-R regex]" >&2; exit 2 ;;
    esac
    shift
done

build=build/test
if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "No test build in $build: run ./test.sh first." >&2
    exit 2
fi
zt_test_env
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && ctest --show-only=json-v1) > "$out/tests.json"

python3 - "$out" "$jobs" "$write" "$regex" <<'PY'
import concurrent.futures, glob, json, os, re, subprocess, sys, time
import xml.etree.ElementTree as ET

out, jobs, write, regex = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1", sys.argv[4]
tests = json.load(open(os.path.join(out, "tests.json")))["tests"]
entries = []
for test in tests:
    if regex and not re.search(regex, test["name"]):
        continue
    env = dict(os.environ)
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            for item in prop["value"]:
                key, _, value = item.partition("=")
                env[key] = value
        if prop["name"] == "WORKING_DIRECTORY":
            env["_cwd"] = prop["value"]
    safe = re.sub(r"[^A-Za-z0-9_.-]", "_", test["name"])
    env["GTEST_OUTPUT"] = "xml:" + os.path.join(out, safe + ".xml")
    entries.append((test["name"], test["command"], env, safe))

def run(entry):
    name, command, env, safe = entry
    cwd = env.pop("_cwd", None)
    start = time.monotonic()
    done = subprocess.run(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    return name, time.monotonic() - start, done.returncode, safe, env

results = []
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for result in pool.map(run, entries):
        results.append(result)

cases = []          # (seconds, case, entry)
per_times_file = {}  # times file -> {case: seconds}
counts = {}          # entry -> cases run
for name, seconds, code, safe, env in results:
    path = os.path.join(out, safe + ".xml")
    if not os.path.exists(path):
        continue
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.get("status") == "notrun":
            continue
        counts[name] = counts.get(name, 0) + 1
        full = case.get("classname") + "." + case.get("name")
        cases.append((float(case.get("time", "0")), full, name))
        target = env.get("ZT_TEST_CASE_TIMES")
        if target:
            per_times_file.setdefault(target, {})[full] = float(case.get("time", "0"))

print("%-40s %9s %6s  %s" % ("CTest entry", "seconds", "cases", "result"))
for name, seconds, code, _, _ in sorted(results, key=lambda r: -r[1]):
    print("%-40s %9.1f %6s  %s" % (name, seconds, counts.get(name, "-"),
                                   "passed" if code == 0 else "FAILED (%d)" % code))
print("%-40s %9.1f" % ("all entries together", sum(r[1] for r in results)))
print()
print("The ten slowest cases:")
for seconds, full, name in sorted(cases, reverse=True)[:10]:
    print("%9.1f  %s  (%s)" % (seconds, full, name))

if write:
    threshold = 0.5
    for target, times in per_times_file.items():
        slow = {c: t for c, t in times.items() if t >= threshold}
        rest = [t for c, t in times.items() if t < threshold]
        default = sum(rest) / len(rest) if rest else 0.05
        with open(target, "w") as f:
            f.write("# Seconds each slow case took under the sanitizers, written by\n")
            f.write("# scripts/test-times.sh --write; the shards of this program split its cases by them.\n")
            f.write("default %.3f\n" % default)
            for c in sorted(slow):
                f.write("%.1f %s\n" % (slow[c], c))
        print("wrote", os.path.relpath(target))
failed = [r for r in results if r[2] != 0]
sys.exit(1 if failed else 0)
PY
