#pragma once
// CImportedChartPass: what a chart marked by the import or the new-chart wizards is given
// once, when it opens. The marks are stored booleans of the project: 1229 "prepare the chart
// like an imported one", 1178 "optimise the branch styles once". The branch-style pass
// optimises the layout of every sub-chart of every chart (each then leaves the queue of
// sub-charts waiting for it) as one undo step named "Optimize Branch Style" and stores 1178 as
// false, unless the import's stored options (element 5 of the refresh parameters 1204) hold
// any of 0x8, 0x40 and 0x400. The open then removes both marks, so that a second open
// repeats nothing.

#include <cstdint>

namespace kvx {

class XProject;

class CImportedChartPass
{
public:
    /// The stored settings read here.
    static constexpr int kOptimizeBranches = 1178;
    static constexpr int kRefreshParameters = 1204;
    static constexpr int kPrepareAsImported = 1229;
    /// The element of kRefreshParameters that holds the import's options, and its bits that
    /// keep the branch-style pass from running.
    static constexpr int kImportOptionsElement = 5;
    static constexpr std::uint32_t kNoBranchPassOptions = 0x8 | 0x40 | 0x400;

    /// The stored value (id, index) as a boolean into `value`: a boolean as it is, any other
    /// value true when not zero; `fallback` and false when the project holds none.
    static bool ReadBoolSetting(XProject *project, int id, bool &value, int index,
                                bool fallback);
    /// The branch-style pass; true when it ran.
    static bool OptimizeImportedBranches(XProject *project);
    /// Removes the marks 1178 and 1229, as one step.
    static void RemoveMarks(XProject *project);
};

} // namespace kvx
