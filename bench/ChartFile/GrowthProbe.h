#pragma once
// The resident growth (/proc/self/statm) of one piece of work, measured in a fresh process of
// this benchmark program, so that no earlier heap of the measuring process hides or adds
// pages: the program runs itself with a probe argument, and the probe prints its growth.
//   --growth-probe=build:N   a new project, then a generated organisation of N boxes built in
//                            it (its undo history then cleared: an open leaves none)
//   --growth-probe=open:PATH a new project, then the chart file PATH opened into it
// The growth is the resident size after the work less the size just before it (the project
// made and, for the open, the file's bytes read).

#include <string>

namespace kvx::bench {

class CGrowthProbe
{
public:
    /// The argument that makes main run a probe instead of the benchmarks.
    static constexpr const char *argument = "--growth-probe=";

    /// Runs the probe `what` (the argument's value) in this process and prints its growth;
    /// the process's exit code (0 when the work succeeded).
    static int Run(const std::string &what);
    /// Runs the probe `what` in a fresh process of this program; its growth in MB, or a
    /// negative number when the probe could not run or its work failed.
    static double Measure(const std::string &what);
};

} // namespace kvx::bench
