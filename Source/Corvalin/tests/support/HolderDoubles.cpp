#include "HolderDoubles.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Smorvale/Model/StdListIterator.h"

#include <algorithm>
#include <cstring>

namespace kvx::test {

namespace {

HolderChartNode::Creator g_holderChartNodeCreator;

XPtr<CStdListIterator> holderListOf(const std::vector<XObj *> &objects)
{
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    for (XObj *object : objects)
        list->append(object);
    list->xiRestart();
    return list;
}

} // namespace

std::function<void(HolderChartNode &)> HolderChartNode::prepareSubChart;
bool HolderChartNode::realSubCharts = false;

int BackingDouble::GetPreview(void *buffer, long &length, int &width, int &height,
                              XObj *subject) const
{
    previews.push_back({length, width, height, subject});
    if (throwOnPreview)
        throw std::runtime_error("the drawing failed");
    const long room = std::min<long>(length, drawing.size());
    std::memcpy(buffer, drawing.constData(), static_cast<std::size_t>(room));
    length = answeredLength >= 0 ? answeredLength : room;
    if (answeredWidth >= 0)
        width = answeredWidth;
    if (answeredHeight >= 0)
        height = answeredHeight;
    return previewType;
}

bool TitleNode::GetProp(XProperty *property, bool)
{
    auto *target = dynamic_cast<CTextStyle *>(property);
    if (!target)
        return false;
    *target = style;
    return true;
}

void TitleNode::SetProp(XProperty *property)
{
    XPtr<XProperty> copy;
    if (property && property->Duplicate(&copy) && copy)
        applied.push_back(copy);
    events.push_back('6');
}

void HolderChartNode::RemoveChild(CDataUnknown *child)
{
    auto found =
        std::find_if(children.begin(), children.end(),
                     [child](const XPtr<CDataUnknown> &entry) { return entry.Get() == child; });
    if (found == children.end())
        return;
    XPtr<CDataUnknown> kept = *found;
    children.erase(found);
    Delete(child);
}

void HolderChartNode::GetCharts(XPtr<XIterator> *out)
{
    std::vector<XObj *> charts;
    for (auto &hierarchy : children) {
        for (auto &chart : static_cast<HolderChartNode *>(hierarchy.Get())->children)
            charts.push_back(static_cast<XObject *>(chart.Get()));
    }
    *out = holderListOf(charts);
}

void HolderChartNode::GetPersons(XPtr<XIterator> *out)
{
    *out = holderListOf(std::vector<XObj *>{});
}

int HolderChartNode::AddChart(XPtr<XChart> *out)
{
    const int id = addChild(-42, out);
    if (out && *out)
        dynamic_cast<HolderChartNode *>(out->Get())->hierarchyOfChart = this;
    return id;
}

int HolderChartNode::GetHierarchy(XPtr<XChHierarchy> *out)
{
    out->Assign(hierarchyOfChart);
    return hierarchyOfChart ? hierarchyOfChart->GetId() : -1;
}

bool HolderChartNode::GetTitle(int index, XPtr<XObj> *out)
{
    if (index < 0 || index >= static_cast<int>(titles.size())) {
        out->Release();
        return false;
    }
    *out = XPtr<XObj>(static_cast<XObject *>(titles[index].Get()));
    return true;
}

template <class T> int HolderChartNode::addChild(int classId, XPtr<T> *out)
{
    if (out)
        out->Release();
    auto *factory = dynamic_cast<CDataFactory *>(GetFactory());
    XPtr<CDataUnknown> made;
    const int id = static_cast<int>(children.size()) + 1;
    if (!factory || !CDataHolder::CreateByClass(this, tciHolderChartNode, id, &made) || !made)
        return -1;
    auto *node = dynamic_cast<HolderChartNode *>(made.Get());
    if (!node)
        return -1;
    node->reportedClassId = classId;
    if (classId == -41) {
        // A sub-chart's titles belong to it and to the project's factory.
        for (int i = 0; i < 2; ++i)
            node->titles.push_back(TitleNode::Make(node, i + 1));
        if (prepareSubChart)
            prepareSubChart(*node);
    }
    if (!factory->InsertObject(node))
        return -1;
    if (out)
        *out = XPtr<T>(static_cast<T *>(node));
    return id;
}

int HolderChartNode::AddHierarchy(XPtr<XChHierarchy> *out)
{
    return addChild(-47, out);
}

int HolderChartNode::AddSubChart(XPtr<XChSubChart> *out)
{
    auto *factory = dynamic_cast<CDataFactory *>(GetFactory());
    if (!realSubCharts || !factory)
        return addChild(-41, out);
    if (out)
        out->Release();
    XPtr<CDataUnknown> made =
        factory->CreateObject(this, -41, static_cast<int>(children.size()) + 1, nullptr);
    auto *subChart = made ? dynamic_cast<XChSubChart *>(made.Get()) : nullptr;
    if (!subChart)
        return -1;
    if (out)
        *out = XPtr<XChSubChart>(subChart);
    return made->GetId();
}

} // namespace kvx::test
