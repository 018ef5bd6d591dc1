#pragma once

// What the down-level save errors and their check read of the project and change in it: the
// sub-chart a save writes, the levels of its boxes, its child sub-charts, its drawings, and
// deletions through the project's undoable commands.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {
class CProject;
class CSubChart;
class XChPosition;
class XObj;
class XProject;
} // namespace kvx

namespace ZTX {

/// The limits of the version 4.1 layout.
inline constexpr int downLevelLevelLimit = 50;
inline constexpr int downLevelFieldDefLimit = 29;

/// The engine project behind `project`; null for another kind.
kvx::CProject *DownLevelProjectOf(kvx::XObj *project);
/// The sub-chart a save of `project` writes (the project's own); null when there is none.
kvx::CSubChart *DownLevelSubChartOf(kvx::XObj *project);
/// The boxes of `subChart` (position kinds 2 to 4), depth first.
std::vector<kvx::XPtr<kvx::XChPosition>> DownLevelBoxesOf(kvx::CSubChart &subChart);
/// The deepest level of a box of `subChart` (kvx::PositionLevel); 0 without boxes.
int DownLevelDeepestLevel(kvx::CSubChart &subChart);
/// The child sub-charts of `subChart`.
std::vector<kvx::XPtr<kvx::XObj>> DownLevelChildSubCharts(kvx::CSubChart &subChart);
/// The drawings of the sub-chart's chart: its free list, then its bound list.
std::vector<kvx::XPtr<kvx::XObj>> DownLevelDrawingsOf(kvx::CSubChart &subChart);
/// The field definitions of `project` in their order.
std::vector<kvx::XPtr<kvx::XObj>> DownLevelFieldDefsOf(kvx::XProject &project);
/// Deletes `objects` with one undoable command of `project`; nothing for an empty list.
void DownLevelDelete(kvx::XProject &project, const std::vector<kvx::XPtr<kvx::XObj>> &objects);

} // namespace ZTX
