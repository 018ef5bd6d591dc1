# Shared by the build scripts.
ZT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_COMPRESS=1
# Paths inside the checkout are hashed relative to it, so clones and worktrees share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ZT_ROOT}"
export CCACHE_NOHASHDIR=1

zt_jobs() {
    nproc 2>/dev/null || echo 2
}

# The libFuzzer harnesses: every <Name>Fuzzer.cpp in a library's fuzz/ folder, by name.
zt_fuzz_harnesses() {
    find "$ZT_ROOT/Source" -path '*/fuzz/*Fuzzer.cpp' -not -path '*/seeds/*' -printf '%f\n' |
        sed 's/\.cpp$//' | sort
}

# The environment of every run of the test programs: headless Qt, the sanitizers' options, and
# the cases in shuffled order (GTEST_RANDOM_SEED set beforehand repeats an order).
zt_test_env() {
    export QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    export LSAN_OPTIONS="suppressions=$ZT_ROOT/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export GTEST_SHUFFLE=1
    export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}"
}

# Builds the given targets in the thread sanitizer's build tree (build/tsan, ZT_TSAN=ON) and runs
# the test program named first with the given suppressions file and GoogleTest flags; the exit
# code is the program's (66 when a race was reported).
# Usage: zt_tsan_run PROGRAM SUPPRESSIONS [EXTRA_TARGET...] -- [GoogleTest flags]
zt_tsan_run() {
    local program="$1" suppressions="$2"
    shift 2
    local targets=("$program")
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        targets+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    local build="$ZT_ROOT/build/tsan"
    cmake -S "$ZT_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_TSAN=ON \
        -DZT_BUILD_TESTS=ON -DZT_WERROR=ON >/dev/null
    cmake --build "$build" -j 2 --target "${targets[@]}"
    zt_test_env
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
    export TSAN_OPTIONS="suppressions=$suppressions:halt_on_error=0:exitcode=66:second_deadlock_stack=1:${TSAN_OPTIONS:-}"
    "$build/tests/$program" "$@"
}
