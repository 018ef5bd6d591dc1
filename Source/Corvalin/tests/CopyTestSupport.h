#pragma once

// What the copy tests share: the object of a node, a node found by class and id, the ids of a
// project's children of one class, and a scenario of three levels to copy.

#include "CopyDoubles.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XIterator.h"

#include <cstdint>
#include <vector>

namespace kvx::test::CopyTestSupport {

inline XObj *asObj(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

inline CopyNode *FindNode(CDataUnknown *holder, int classId, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    return dynamic_cast<CopyNode *>(found->AsDataUnknown());
}

inline std::vector<int> IdsOf(CProject &project, int classId)
{
    std::vector<int> ids;
    XPtr<XIterator> children;
    project.GetChildren(classId, &children);
    XPtr<XObj> child;
    while (children && children->Next(child))
        ids.push_back(child->AsDataUnknown()->GetId());
    return ids;
}

// A scenario with a chart (its sub-chart numbered after it) holding three levels of
// positions, attributes of several types at every level.
inline CopyNode *BuildScenario(CDataUnknown *project, int scenarioId)
{
    CopyNode *scenario = AddCopyNode(project, ciScenario, scenarioId);
    scenario->SetLong(0x14, 41);
    const char16_t title[] = u"Sales";
    scenario->ExchAttr(0x23, title, 5);
    CopyNode *chart = AddCopyNode(scenario, ciChart, 7);
    chart->SetLong(0x24, 0x1234);
    CopyNode *subChart = AddCopyNode(chart, ciSubChart, 7);
    const double scale = 1.25;
    subChart->ExchAttr(0x16, &scale, 0);
    CopyNode *top = AddCopyNode(subChart, ciPosition, 100);
    const std::int32_t numbers[] = {3, 1, 4, 1, 5};
    top->ExchAttr(0x45, numbers, 5);
    for (int id : {101, 102}) {
        CopyNode *middle = AddCopyNode(top, ciPosition, id);
        middle->SetLong(0x14, id * 2);
        CopyNode *leaf = AddCopyNode(middle, ciRecord, id + 100);
        const unsigned char bytes[] = {9, 8, 7};
        leaf->ExchAttr(0x31, bytes, 3);
    }
    return scenario;
}

} // namespace kvx::test::CopyTestSupport
