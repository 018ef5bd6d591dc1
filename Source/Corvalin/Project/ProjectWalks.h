#pragma once

// CProjectWalks: the walks over a project's chart content (every position, every box position,
// every chart), the count of a hierarchy's positions, and the temporary rule item whose box
// design a caller styles for a while.

#include "Smorvale/Model/XChChart.h"

namespace kvx {

class CAutoTempObj;
class CPosition;
class CProject;
class XChBoxDesign;

class CProjectWalks final
{
public:
    using ChartFn = void (*)(XChart *chart, void *data);

    explicit CProjectWalks(CProject &project)
        : m_project(project)
    {}

    /// Every position, at every depth, of every sub-chart of every chart of every scenario.
    void ForEachPosition(PositionFn fn, void *data);
    /// The same walk for engine callers, handing on each position as the engine's class.
    using OwnPositionFn = void (*)(CPosition &position, void *data);
    void ForEachOwnPosition(OwnPositionFn fn, void *data);
    /// The same for the positions of kind 2, 3 or 4 only.
    void ForEachBoxPosition(PositionFn fn, void *data);
    /// Every chart of every hierarchy of every scenario.
    void ForEachChart(ChartFn fn, void *data);
    /// Positions of the hierarchy with that id (0: of every hierarchy, answering the largest
    /// count) that are not linked boxes.
    int CountHierarchyPositions(int hierarchyId);
    /// A rule item (id -1) that `guard` deletes when its scope ends, and the box design it
    /// holds into `out`; answers whether there is one.
    bool NewTempRuleBoxDesign(CAutoTempObj &guard, XPtr<XChBoxDesign> *out);

private:
    CProject &m_project;
};

} // namespace kvx
