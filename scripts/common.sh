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
