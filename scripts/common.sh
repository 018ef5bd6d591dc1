# Shared by the build scripts.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_COMPRESS=1
# Paths inside the checkout are hashed relative to it, so clones and worktrees share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export CCACHE_NOHASHDIR=1

zt_jobs() {
    nproc 2>/dev/null || echo 2
}
