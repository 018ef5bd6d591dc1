#!/usr/bin/env bash
# Compiles every source the libFuzzer harnesses are built from (each harness and every library
# it links) with the fuzzing build's compiler and flags, syntax only, so that a source clang
# refuses fails ./test.sh and not only the next scripts/fuzz.sh. The units are those of a
# fuzzing tree of its own, build/fuzz-sources, configured like build/fuzz and never built:
# the compile commands ninja would run for the harnesses, each with -fsyntax-only (and the
# shared precompiled header included as text), in parallel. The moc files are left out (they
# exist only once a build made them; they hold moc's code, not ours).
# Installs clang through scripts/install-deps.sh --fuzz when it is missing.
# Usage: scripts/check-fuzz-sources.sh   (ZT_CHECK_JOBS sets the parallel compiles; all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
./scripts/install-deps.sh --fuzz

build=build/fuzz-sources
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZT_SANITIZE=ON -DZT_FUZZ=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
mapfile -t names < <(zt_fuzz_harnesses)
ninja -C "$build" -t commands "${names[@]}" >"$build/harness-commands.txt"

exec python3 - "$build" "${ZT_CHECK_JOBS:-$(zt_jobs)}" "${#names[@]}" <<'PYEOF'
import concurrent.futures, json, os, shlex, subprocess, sys, time

build, jobs, harnesses = sys.argv[1], int(sys.argv[2]), sys.argv[3]
start = time.monotonic()

def output_of(args):
    return args[args.index('-o') + 1] if '-o' in args else None

# The objects ninja makes for the harnesses, from its own commands.
wanted = set()
with open(os.path.join(build, 'harness-commands.txt')) as commands:
    for line in commands:
        args = shlex.split(line)
        if '-c' in args and output_of(args):
            wanted.add(output_of(args))

units = []
with open(os.path.join(build, 'compile_commands.json')) as database:
    for entry in json.load(database):
        args = shlex.split(entry['command'])
        if output_of(args) not in wanted or not os.path.exists(entry['file']):
            continue
        if '-emit-pch' in args:
            continue  # the precompiled header: its text is included by every unit below
        syntax, i = [], 0
        while i < len(args):
            if args[i] == '-o':
                i += 2
            elif args[i] == '-c':
                i += 1
            elif args[i] == '-Xclang' and i + 1 < len(args) and args[i + 1] == '-include-pch':
                i += 4
            else:
                syntax.append(args[i])
                i += 1
        units.append((entry['file'], entry['directory'], syntax + ['-fsyntax-only']))

def check(unit):
    name, directory, args = unit
    run = subprocess.run(args, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True)
    return name, run.returncode, run.stdout

failed = []
with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
    for name, code, text in pool.map(check, units):
        if code != 0:
            failed.append(name)
            sys.stdout.write(text)

seconds = time.monotonic() - start
if not units:
    sys.exit('check-fuzz-sources: no compile commands found for the harnesses')
if failed:
    print(f'check-fuzz-sources: {len(failed)} of {len(units)} units of the {harnesses} harnesses '
          'do not compile with the fuzzing compiler:', file=sys.stderr)
    for name in failed:
        print('  ' + os.path.relpath(name), file=sys.stderr)
    sys.exit(1)
print(f'check-fuzz-sources: {len(units)} units of the {harnesses} harnesses compile with the '
      f'fuzzing compiler ({seconds:.0f} s, {jobs} jobs)')
PYEOF
