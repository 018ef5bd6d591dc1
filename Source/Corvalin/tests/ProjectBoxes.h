#pragma once
// The boxes of a project's charts, for tests that compare projects box by box.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"

#include <vector>

namespace kvx::test {

/// Every box of every chart of `project`, chart by chart.
inline std::vector<CPosition *> BoxesOf(CProject &project)
{
    std::vector<CPosition *> boxes;
    for (const XPtr<CDataUnknown> &scenario : ChildObjectsOf(&project, ciScenario))
        for (const XPtr<CDataUnknown> &hierarchy : ChildObjectsOf(scenario.Get(), ciHierarchy))
            for (const XPtr<CDataUnknown> &chart : ChildObjectsOf(hierarchy.Get(), ciChart))
                CChartTree::ForEachBox(
                    COrgGenerator::RootOf(chart.Get()),
                    [&boxes](CPosition &box) { boxes.push_back(&box); }, false, false);
    return boxes;
}

} // namespace kvx::test
