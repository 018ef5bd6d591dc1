#include "OperationDoubles.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "TestModel.h"

namespace kvx::test {

namespace {
ChartNode::Creator g_chartNodeCreator;

} // namespace

void ChartNode::GetChildren(int classId, XPtr<XIterator> *out)
{
    std::vector<XObj *> found;
    for (auto &child : children) {
        if (child->GetClassId() == classId)
            found.push_back(static_cast<XObject *>(child.Get()));
    }
    *out = XPtr<XIterator>(ListOf(found).Get());
}

bool ChartNode::GetChildren(XPtr<XIterator> *out)
{
    GetChildren(-39, out);
    return true;
}

void ChartNode::GetCharts(XPtr<XIterator> *out)
{
    // The charts of every hierarchy of the scenario.
    std::vector<XObj *> found;
    for (auto &child : children) {
        if (child->GetClassId() != -47)
            continue;
        for (auto &chart : static_cast<ChartNode *>(child.Get())->children) {
            if (chart->GetClassId() == -42)
                found.push_back(static_cast<XObject *>(chart.Get()));
        }
    }
    *out = XPtr<XIterator>(ListOf(found).Get());
}

void ChartNode::GetPersons(XPtr<XIterator> *out)
{
    GetChildren(-8, out);
}

int ChartNode::addChild(int classId, ChartNode **made)
{
    *made = nullptr;
    if (refuseAdding)
        return -1;
    auto *factory = dynamic_cast<CDataFactory *>(GetFactory());
    if (!factory)
        return -1;
    int id = factory->NextId(classId);
    if (id < 0) // a class numbered per holder
        id = static_cast<int>(children.size()) + 1;
    XPtr<ChartNode> node = AddNode(this, classId, id);
    if (!node)
        return -1;
    *made = node.Get();
    return id;
}

int ChartNode::AddHierarchy(XPtr<XChHierarchy> *out)
{
    ChartNode *made = nullptr;
    const int id = addChild(-47, &made);
    if (out)
        *out = made;
    return id;
}

int ChartNode::AddChart(XPtr<XChart> *out)
{
    ChartNode *made = nullptr;
    const int id = addChild(-42, &made);
    if (made) {
        made->hierarchy = this;
        made->hierarchyId = GetId();
    }
    if (out)
        *out = made;
    return id;
}

int ChartNode::AddSubChart(XPtr<XChSubChart> *out)
{
    ChartNode *made = nullptr;
    const int id = addChild(-41, &made);
    if (out)
        *out = made;
    return id;
}

XPtr<ChartNode> AddNode(CDataUnknown *holder, int classId, int id)
{
    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(holder, tciChartNode, id, &made) || !made)
        return {};
    // Another test class taking the id would make something else.
    auto *node = dynamic_cast<ChartNode *>(made.Get());
    if (!node)
        return {};
    node->reportedClassId = classId;
    auto *factory = dynamic_cast<CDataFactory *>(holder->GetFactory());
    if (!factory || !factory->InsertObject(node))
        return {};
    return XPtr<ChartNode>(node);
}

} // namespace kvx::test
