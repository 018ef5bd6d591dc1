# Shared by the build scripts.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_COMPRESS=1

zt_jobs() {
    nproc 2>/dev/null || echo 2
}
