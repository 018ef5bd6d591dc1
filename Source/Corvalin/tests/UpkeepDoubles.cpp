#include "UpkeepDoubles.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "TestModel.h"

#include <algorithm>

namespace kvx::test {

namespace {

UpkeepNode::Creator g_upkeepNodeCreator;

XObj *objOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

} // namespace

XPtr<UpkeepNode> UpkeepNode::Add(CDataUnknown *holder, int classId, int id)
{
    XPtr<CDataUnknown> made;
    if (!holder || !CDataHolder::CreateByClass(holder, tciUpkeepNode, id, &made) || !made)
        return {};
    auto *node = dynamic_cast<UpkeepNode *>(made.Get());
    if (!node)
        return {};
    node->reportedClassId = classId;
    auto *factory = dynamic_cast<CDataFactory *>(holder->GetFactory());
    if (!factory || !factory->InsertObject(node))
        return {};
    return XPtr<UpkeepNode>(node);
}

bool UpkeepNode::AcceptChild(CDataUnknown *child)
{
    children.emplace_back(child);
    return true;
}

void UpkeepNode::RemoveChild(CDataUnknown *child)
{
    auto found = std::find_if(children.begin(), children.end(),
                              [child](const auto &entry) { return entry.Get() == child; });
    if (found == children.end())
        return;
    XPtr<CDataUnknown> kept = *found;
    children.erase(found);
    Delete(child);
    // A deleted node takes its subtree along, as the chart's own objects do.
    if (auto *node = dynamic_cast<UpkeepNode *>(child)) {
        const std::vector<XPtr<CDataUnknown>> below = node->children;
        for (const XPtr<CDataUnknown> &object : below) {
            if (!object->IsDeleted())
                Delete(object.Get());
        }
    }
}

void UpkeepNode::GetChildren(int classId, XPtr<XIterator> *out)
{
    std::vector<XObj *> found;
    for (const auto &child : children) {
        if (child->GetClassId() == classId && !child->IsDeleted())
            found.push_back(objOf(child.Get()));
    }
    *out = ListOf(found);
}

void UpkeepNode::WriteChildren(XAction &action)
{
    for (const auto &child : children)
        action.OnChild(child.Get());
}

bool UpkeepNode::GetValue(XVariant &out)
{
    out.SetText(name);
    return true;
}

void UpkeepNode::SetValue(const XVariant &value)
{
    if (value.GetKind() != xvText)
        return;
    name = value.GetText();
    hasName = true;
}

void UpkeepNode::SetProp(XProperty *property)
{
    XPtr<XProperty> copy;
    if (property && property->Duplicate(&copy) && copy)
        applied.push_back(copy);
}

int UpkeepNode::ExchAttr(int tag, const void *data, int count)
{
    if (tag == tagUpkeepLink && data) {
        linkId = *static_cast<const std::int32_t *>(data);
        return 4;
    }
    return CDataHolded::ExchAttr(tag, data, count);
}

void UpkeepNode::Finalize()
{
    children.clear();
    ownProps.clear();
    designProps.clear();
    applied.clear();
    linkedPosition = nullptr;
    box = nullptr;
    CDataHolded::Finalize();
}

UpkeepNode *UpkeepNode::holderNode(int classId)
{
    for (CDataUnknown *above = GetHolder(); above; above = above->GetHolder()) {
        if (above->GetClassId() == classId)
            return dynamic_cast<UpkeepNode *>(above);
    }
    return nullptr;
}

UpkeepNode *UpkeepNode::ChartAbove()
{
    return holderNode(ciChart);
}

// ---- sub-chart ----

bool UpkeepNode::GetSubChartName(QString *out)
{
    if (!hasName)
        return false;
    *out = name;
    return true;
}

void UpkeepNode::GetCarriedPropIds(std::vector<EXProperty> &out)
{
    out.insert(out.end(), carriedIds.begin(), carriedIds.end());
}

bool UpkeepNode::FillCarriedProp(XProperty *property)
{
    for (const XPtr<XProperty> &own : ownProps) {
        if (own->GetPropId() == property->GetPropId())
            return property->CopyFrom(*own);
    }
    return false;
}

bool UpkeepNode::GetTopPosition(XPtr<XChPosition> *out)
{
    for (const auto &child : children) {
        if (child->GetClassId() == ciPosition && !child->IsDeleted()) {
            *out = XPtr<XChPosition>(objOf(child.Get()));
            return true;
        }
    }
    return false;
}

void UpkeepNode::GetBoxDesigns(XPtr<XIterator> *out)
{
    GetChildren(ciBoxDesign, out);
}

// ---- position ----

int UpkeepNode::GetLevel()
{
    int level = 0;
    for (CDataUnknown *above = GetHolder(); above && above->GetClassId() == ciPosition;
         above = above->GetHolder())
        ++level;
    return level;
}

bool UpkeepNode::GetParent(XPtr<XChPosition> *out)
{
    CDataUnknown *holder = GetHolder();
    if (!holder || holder->GetClassId() != ciPosition) {
        out->Release();
        return false;
    }
    *out = XPtr<XChPosition>(objOf(holder));
    return true;
}

bool UpkeepNode::GetChildren(XPtr<XIterator> *out)
{
    GetChildren(ciPosition, out);
    return true;
}

bool UpkeepNode::GetAssistant(XPtr<XChPosition> *out)
{
    out->Release();
    return false;
}

bool UpkeepNode::GetSecondSpecial(XPtr<XChPosition> *out)
{
    out->Release();
    return false;
}

bool UpkeepNode::GetSubChart(XPtr<XObj> *out)
{
    UpkeepNode *subChart = holderNode(ciSubChart);
    *out = XPtr<XObj>(subChart ? objOf(subChart) : nullptr);
    return subChart != nullptr;
}

bool UpkeepNode::GetHierarchy(XPtr<XObj> *out)
{
    UpkeepNode *hierarchy = holderNode(ciHierarchy);
    *out = XPtr<XObj>(hierarchy ? objOf(hierarchy) : nullptr);
    return hierarchy != nullptr;
}

UpkeepNode *UpkeepNode::LinkedNode()
{
    UpkeepNode *chart = ChartAbove();
    if (!chart || linkId == 0)
        return nullptr;
    for (const auto &child : chart->children) {
        if (child->GetClassId() == ciSubChart && child->GetId() == linkId && !child->IsDeleted())
            return dynamic_cast<UpkeepNode *>(child.Get());
    }
    return nullptr;
}

bool UpkeepNode::GetLinkedSubChart(XPtr<XChSubChart> *out)
{
    UpkeepNode *linked = LinkedNode();
    if (!linked)
        return false;
    *out = XPtr<XChSubChart>(linked);
    return true;
}

bool UpkeepNode::MakeLinkedSubChart(XPtr<XChSubChart> *out)
{
    if (GetLinkedSubChart(out))
        return true;
    UpkeepNode *chart = ChartAbove();
    auto *factory = dynamic_cast<CDataFactory *>(GetFactory());
    if (refuseLink || !chart || !factory)
        return false;
    XPtr<UpkeepNode> made = Add(chart, ciSubChart, chart->nextSubChartId++);
    if (!made)
        return false;
    made->hasName = false;
    const std::int32_t newId = made->GetId();
    factory->RecordChange(this, tagUpkeepLink, &linkId, &newId, 0, 0);
    ExchAttr(tagUpkeepLink, &newId, 0);
    *out = XPtr<XChSubChart>(made.Get());
    return true;
}

bool UpkeepNode::GetLinkedPosition(XPtr<XChPosition> *out)
{
    if (!linkedPosition)
        return false;
    *out = linkedPosition;
    return true;
}

bool UpkeepNode::GetBoxObject(XPtr<XChBoxObject> *out)
{
    if (!box)
        return false;
    *out = box;
    return true;
}

// ---- box design ----

void UpkeepNode::GetDesignProps(std::vector<XPtr<XProperty>> &out)
{
    out.insert(out.end(), designProps.begin(), designProps.end());
}

// ---- box object ----

XPtr<UpkeepBox> UpkeepBox::Make()
{
    XPtr<UpkeepBox> box;
    box.Assign(new UpkeepBox);
    return box;
}

bool UpkeepBox::GetBoxDesign(int kind, XPtr<XChBoxDesign> *out)
{
    auto found = designs.find(kind);
    if (found == designs.end()) {
        out->Release();
        return false;
    }
    *out = found->second;
    return true;
}

// ---- property ----

XPtr<UpkeepProp> UpkeepProp::Make(EXProperty id, int type, int number, XObj *referenced)
{
    XPtr<UpkeepProp> property;
    property.Assign(new UpkeepProp);
    property->id = id;
    property->type = type;
    property->number = number;
    property->referenced = referenced;
    return property;
}

bool UpkeepProp::Duplicate(XProperty **out) const
{
    auto *copy = new UpkeepProp;
    copy->CopyFrom(*this);
    copy->AddRef();
    *out = copy;
    return true;
}

bool UpkeepProp::CopyFrom(const XProperty &other)
{
    const auto *source = dynamic_cast<const UpkeepProp *>(&other);
    if (!source)
        return false;
    id = source->id;
    type = source->type;
    number = source->number;
    referenced = source->referenced;
    return true;
}

bool UpkeepProp::IsEqual(const XProperty &other) const
{
    const auto *source = dynamic_cast<const UpkeepProp *>(&other);
    return source && source->id == id && source->type == type && source->number == number &&
           source->referenced == referenced;
}

} // namespace kvx::test
