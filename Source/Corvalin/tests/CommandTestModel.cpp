#include "CommandTestModel.h"

#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"
#include "TestModel.h"

#include <algorithm>

namespace kvx::test {

class CmdNode::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciCmdNode, sizeof(CmdNode), "CmdNode")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new CmdNode(holder, id), out);
    }
};

class CmdPosition::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciCmdPosition, sizeof(CmdPosition), "CmdPosition")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new CmdPosition(holder, id), out);
    }
};

class CmdChart::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciCmdChart, sizeof(CmdChart), "CmdChart")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new CmdChart(holder, id), out);
    }
};

namespace {

CmdNode::Creator g_cmdNodeCreator;
CmdChart::Creator g_cmdChartCreator;
CmdPosition::Creator g_cmdPositionCreator;

CDataFactory *factoryOf(CDataUnknown *object)
{
    return dynamic_cast<CDataFactory *>(object->GetFactory());
}

} // namespace

bool CmdNode::AcceptChild(CDataUnknown *child)
{
    children.emplace_back(child);
    return true;
}

void CmdNode::RemoveChild(CDataUnknown *child)
{
    auto it = std::find_if(children.begin(), children.end(),
                           [child](const auto &entry) { return entry.Get() == child; });
    if (it == children.end())
        return;
    XPtr<CDataUnknown> kept = *it;
    children.erase(it);
    Delete(child);
}

void CmdNode::GetChildren(int classId, XPtr<XIterator> *out)
{
    children.OfClass(classId, out);
}

bool CmdNode::FindChild(int classId, int id, XPtr<XObj> *out)
{
    return children.Find(classId, id, out);
}

bool CmdNode::GetValue(XVariant &out)
{
    out.SetInt(value);
    return true;
}

void CmdNode::SetValue(const XVariant &newValue)
{
    if (newValue.GetKind() != xvInt) {
        Log("value of kind " + std::to_string(newValue.GetKind()) + " on " +
            std::to_string(GetId()));
        return;
    }
    const std::int32_t number = newValue.GetInt();
    if (CDataFactory *factory = factoryOf(this))
        factory->RecordChange(this, tagCmdNumber, &value, &number, 0, 0);
    ExchAttr(tagCmdNumber, &number, 0);
}

void CmdNode::SetProp(XProperty *property)
{
    properties.push_back(property);
}

int CmdNode::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagCmdNumber:
        value = *static_cast<const std::int32_t *>(data);
        return 4;
    case 213: {
        const auto *words = static_cast<const std::int32_t *>(data);
        unlinkWords.assign(words, words + count);
        Log("unlink " + std::to_string(GetId()));
        return 0;
    }
    case lcCreated:
    case lcDeleted: {
        auto *const *pair = static_cast<CDataUnknown *const *>(data);
        return place(tag, pair[0], pair[1]);
    }
    case -68:
    case -52:
    case -4: {
        auto *other = static_cast<CDataUnknown *>(const_cast<void *>(data));
        Log("attr " + std::to_string(tag) + " on " + std::to_string(GetId()) + " with " +
            (other ? std::to_string(other->GetId()) : std::string("null")) + " " +
            std::to_string(count));
        return 0;
    }
    default:
        return 0;
    }
}

int CmdNode::place(int tag, CDataUnknown *child, CDataUnknown *partner)
{
    auto find = [this](const CDataUnknown *object) {
        return std::find_if(children.begin(), children.end(),
                            [object](const auto &entry) { return entry.Get() == object; });
    };
    auto it = find(child);
    if (it == children.end() || child == partner)
        return 0;
    CDataUnknown *previous = it == children.begin() ? nullptr : std::prev(it)->Get();
    XPtr<CDataUnknown> moved = *it;
    children.erase(it);
    auto at = find(partner);
    if (tag == lcCreated) // after the partner; after none is the front
        at = partner && at != children.end() ? std::next(at) : children.begin();
    // before the partner; before none is the end
    children.insert(at, moved);
    if (CDataFactory *factory = factoryOf(this)) {
        // Undo puts the child back after its old predecessor.
        factory->RecordChangeShort(child, tag, previous, partner);
    }
    return 0;
}

void CmdNode::ApplyOperation(int operation, XObj *targets)
{
    long count = 0;
    if (XIterator *list = targets ? targets->AsIterator() : nullptr)
        count = list->xiGetSize();
    else if (targets)
        count = 1;
    Log("track " + std::to_string(operation) + " on " + std::to_string(count) + " targets");
}

void CmdNode::WriteChildren(XAction &action)
{
    for (const XPtr<CDataUnknown> &child : children)
        action.OnChild(child.Get());
}

void CmdNode::Finalize()
{
    children.clear();
    CDataHolded::Finalize();
}

std::vector<int> CmdNode::ChildIds() const
{
    std::vector<int> ids;
    for (const XPtr<CDataUnknown> &child : children)
        ids.push_back(child->GetId());
    return ids;
}

void CmdNode::Log(const std::string &event)
{
    if (log)
        log->events.push_back(event);
}

// ---- positions ----

int CmdPosition::GetLevel()
{
    int level = 0;
    for (CDataUnknown *holder = GetHolder(); holder && holder->GetClassId() == ciPosition;
         holder = holder->GetHolder())
        ++level;
    return level;
}

bool CmdPosition::GetParent(XPtr<XChPosition> *out)
{
    CDataUnknown *holder = GetHolder();
    if (!holder || holder->GetClassId() != ciPosition) {
        out->Release();
        return false;
    }
    *out = XPtr<XChPosition>(static_cast<XObj *>(holder));
    return !out->IsNull();
}

bool CmdPosition::GetChildren(XPtr<XIterator> *out)
{
    CmdNode::GetChildren(ciPosition, out);
    return true;
}

bool CmdPosition::GetAssistant(XPtr<XChPosition> *out)
{
    *out = XPtr<XChPosition>(assistant.Get());
    return !out->IsNull();
}

bool CmdPosition::GetSecondSpecial(XPtr<XChPosition> *out)
{
    *out = XPtr<XChPosition>(secondSpecial.Get());
    return !out->IsNull();
}

void CmdPosition::PlaceBefore(XChPosition *child, XChPosition *before)
{
    auto *object = child ? static_cast<XObj *>(child)->AsDataUnknown() : nullptr;
    auto *partner = before ? static_cast<XObj *>(before)->AsDataUnknown() : nullptr;
    place(lcDeleted, object, partner);
}

void CmdPosition::RemoveBranch()
{
    Log("remove " + std::to_string(GetId()));
    CDataFactory *factory = factoryOf(this);
    if (factory && failRemoval)
        factory->SetResult(-3, false);
    else if (factory)
        factory->DeleteChecked(this);
}

bool CmdPosition::GetSubChart(XPtr<XObj> *out)
{
    CDataUnknown *holder = GetHolder();
    while (holder && holder->GetClassId() == ciPosition)
        holder = holder->GetHolder();
    *out = holder ? XPtr<XObj>(static_cast<XObj *>(holder)) : XPtr<XObj>();
    return holder != nullptr;
}

bool CmdPosition::GetHierarchy(XPtr<XObj> *out)
{
    *out = XPtr<XObj>(hierarchy);
    return hierarchy != nullptr;
}

void CmdPosition::Finalize()
{
    assistant.Release();
    secondSpecial.Release();
    CmdNode::Finalize();
}

// ---- hierarchy and chart ----

XPtr<TestHierarchy> TestHierarchy::Make(CommandLog *log)
{
    XPtr<TestHierarchy> hierarchy;
    hierarchy.Assign(new TestHierarchy);
    hierarchy->m_log = log;
    return hierarchy;
}

namespace {

std::string idOf(XChPosition *position)
{
    return position ? std::to_string(position->GetID()) : std::string("null");
}

} // namespace

void TestHierarchy::AttachPosition(XChPosition *position, XChPosition *reference, int mode)
{
    if (m_log)
        m_log->events.push_back("attach " + idOf(position) + " to " + idOf(reference) + " mode " +
                                std::to_string(mode));
}

void TestHierarchy::AttachGroup(XChPosition *group, XChPosition *reference, int mode)
{
    if (m_log)
        m_log->events.push_back("group " + idOf(group) + " to " + idOf(reference) + " mode " +
                                std::to_string(mode));
}

void CmdChart::GetDrawings(int which, XPtr<XIterator> *out)
{
    *out = XPtr<XIterator>(ListOf(lists[which & 1]).Get());
}

void CmdChart::SetDrawingOrder(int which, const std::vector<XObj *> &drawings)
{
    std::vector<XPtr<CDataUnknown>> order;
    for (XObj *drawing : drawings)
        order.emplace_back(drawing->AsDataUnknown());
    lists[which & 1] = order;
    Log("order " + std::to_string(which));
}

namespace {

template <class T>
XPtr<T> insertMade(CDataFactory &project, CDataUnknown *holder, int testClass, int id,
                   CommandLog *log, int classId)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(holder, testClass, id, std::addressof(made));
    XPtr<T> node(made.Get() ? dynamic_cast<T *>(made.Get()) : nullptr);
    if (!node)
        return {};
    node->log = log;
    if (classId != 0)
        node->reportedClassId = classId;
    if (!project.InsertObject(node.Get()))
        return {};
    return node;
}

} // namespace

XPtr<CmdNode> InsertCmdNode(CDataFactory &project, CDataUnknown *holder, int classId, int id,
                            CommandLog *log)
{
    return insertMade<CmdNode>(project, holder, tciCmdNode, id, log, classId);
}

XPtr<CmdChart> InsertCmdChart(CDataFactory &project, CDataUnknown *holder, int id, CommandLog *log)
{
    return insertMade<CmdChart>(project, holder, tciCmdChart, id, log, 0);
}

XPtr<CmdPosition> InsertCmdPosition(CDataFactory &project, CDataUnknown *holder, int id,
                                    CommandLog *log)
{
    return insertMade<CmdPosition>(project, holder, tciCmdPosition, id, log, 0);
}

} // namespace kvx::test
