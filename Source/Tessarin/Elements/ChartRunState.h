#pragma once

// IChartRunState: what the elements read of the chart's layout runs: the orientation the open
// run read, the numbers of the open run, of its styles and segments epochs and of the last run,
// and the tree counted by level (CChartLevelTables). The chart hands it out
// (IElementHost::RunState); the chart's outline (CChartOutline) answers it. Each number is 0
// outside a run or before one.

#include <cstdint>

namespace kvx {

class CChartLevelTables;

class IChartRunState
{
public:
    /// The chart style's orientation (0 top down, 1 left to right, 2 right to left, 3 bottom
    /// up), read when a layout run opens.
    virtual int GetChartOrientation() const = 0;
    /// The open layout run; 0 while none is open.
    virtual std::uint32_t LayoutRun() const = 0;
    /// What the nodes' kept styles are valid for in an open run (0 outside one).
    virtual std::uint32_t StylesEpoch() const = 0;
    /// What the connectors' segments' styles are valid for in an open run: the styles epoch
    /// or one before it whose segments' styles still hold (0 outside a run).
    virtual std::uint32_t SegmentsEpoch() const = 0;
    /// The number of the last layout run (0 before the first).
    virtual std::uint32_t GetLayoutGeneration() const = 0;
    /// The tree counted by level, which the automatic styles read.
    virtual CChartLevelTables &LevelTables() = 0;
    virtual const CChartLevelTables &LevelTables() const = 0;

protected:
    IChartRunState() = default;
    ~IChartRunState() = default;
};

} // namespace kvx
