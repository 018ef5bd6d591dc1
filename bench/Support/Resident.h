#pragma once
// The process's resident size, as the kernel counts it (/proc/self/statm), for benchmarks that
// report memory beside time.

#include <unistd.h>

#include <fstream>

namespace kvx::bench {

inline double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

} // namespace kvx::bench
