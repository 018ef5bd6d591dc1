#include "CopyDoubles.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "ProjectPeers.h"
#include "Smorvale/Model/StdListIterator.h"

#include <cstring>
#include <sstream>

namespace kvx::test {

namespace {

XObj *copyDoubleAsObj(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

std::size_t sizeOf(int tag, int count)
{
    const int type = AttrTypeOf(tag);
    if (type < 0)
        return 0;
    int size = AttrElementSize(type);
    if (AttrIsCounted(type))
        size *= count;
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

bool projectIsMarking(CDataUnknown *object)
{
    auto *project = dynamic_cast<CProject *>(object ? object->GetProject() : nullptr);
    return project && project->Steps().IsMarkedCopyMode();
}

constexpr int copyClassIds[] = {-11, -15, -17, -39, -41, -42, -45, -47, -56, -57, -58};

} // namespace

CopyNode *CopyNode::New(CDataUnknown *holder, int id, int classId)
{
    auto *node = new CopyNode(holder, id);
    if (node)
        node->classId = classId;
    return node;
}

int CopyNode::ExchAttr(int tag, const void *data, int count)
{
    Field field{tag, {}, count};
    const std::size_t size = sizeOf(tag, count);
    if (data && size > 0) {
        field.bytes.resize(size);
        std::memcpy(field.bytes.data(), data, size);
    }
    for (Field &kept : fields) {
        if (kept.tag == tag) {
            kept = std::move(field);
            return 1;
        }
    }
    fields.push_back(std::move(field));
    return 1;
}

bool CopyNode::AcceptChild(CDataUnknown *child)
{
    if (refusedClass != 0 && child->GetClassId() == refusedClass)
        return false;
    children.emplace_back(child);
    return true;
}

void CopyNode::RemoveChild(CDataUnknown *child)
{
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->Get() == child) {
            XPtr<CDataUnknown> kept = *it;
            children.erase(it);
            Delete(child);
            return;
        }
    }
}

bool CopyNode::FindChild(int childClass, int id, XPtr<XObj> *out)
{
    for (auto &child : children) {
        if (child->GetClassId() == childClass && child->GetId() == id) {
            *out = XPtr<XObj>(copyDoubleAsObj(child.Get()));
            return true;
        }
    }
    out->Release();
    return false;
}

void CopyNode::GetChildren(int childClass, XPtr<XIterator> *out)
{
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    for (auto &child : children) {
        if (child->GetClassId() == childClass)
            list->append(copyDoubleAsObj(child.Get()));
    }
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
}

void CopyNode::WriteHeader(XAction &action)
{
    for (auto &reference : references)
        action.OnReference(copyDoubleAsObj(reference.Get()));
}

void CopyNode::WriteOwnFields(XAction &action)
{
    for (const Field &field : fields)
        action.OnField(field.tag, field.bytes.empty() ? nullptr : field.bytes.data(), field.count);
    if (lazyPart)
        action.OnLazyValue(lazyPart);
}

void CopyNode::WriteChildren(XAction &action)
{
    const bool marking = projectIsMarking(this);
    for (auto &child : children) {
        auto *node = dynamic_cast<CopyNode *>(child.Get());
        if (marking && node && node->hiddenWhileMarking)
            continue;
        action.OnChild(copyDoubleAsObj(child.Get()));
    }
}

void CopyNode::Finalize()
{
    children.clear();
    references.clear();
    CDataHolded::Finalize();
}

bool CopyNode::GetBoxDesign(int level, XPtr<XChBoxDesign> *out)
{
    if (out)
        out->Release();
    log("box design " + std::to_string(level));
    if (!Child(-15, level)) {
        CopyNode *design = AddCopyNode(this, -15, level);
        if (!design)
            return false;
        design->SetLong(0x104, 1);
    }
    return true;
}

bool CopyNode::GetChartSubChart(XPtr<XChSubChart> *out)
{
    out->Release();
    for (auto &child : children) {
        if (child->GetClassId() == -41) {
            *out = XPtr<XChSubChart>(copyDoubleAsObj(child.Get()));
            return out->Get() != nullptr;
        }
    }
    return false;
}

void CopyNode::makeItem(int itemClass, int id)
{
    log("item " + std::to_string(itemClass) + ":" + std::to_string(id));
    if (!Child(itemClass, id))
        AddCopyNode(this, itemClass, id);
}

void CopyNode::log(const std::string &event)
{
    if (events)
        events->push_back(event);
}

const CopyNode::Field *CopyNode::FieldOf(int tag) const
{
    for (const Field &field : fields) {
        if (field.tag == tag)
            return &field;
    }
    return nullptr;
}

std::int32_t CopyNode::LongOf(int tag) const
{
    const Field *field = FieldOf(tag);
    std::int32_t value = -1;
    if (field && field->bytes.size() == sizeof value)
        std::memcpy(&value, field->bytes.data(), sizeof value);
    return value;
}

CopyNode *CopyNode::Child(int childClass, int id) const
{
    for (auto &child : children) {
        if (child->GetClassId() == childClass && child->GetId() == id)
            return dynamic_cast<CopyNode *>(child.Get());
    }
    return nullptr;
}

CopyClasses::CopyClasses()
{
    for (int classId : copyClassIds) {
        m_creators.push_back(std::make_unique<StandInCreator>(
            classId, [classId](CDataUnknown *holder, int id) -> CDataUnknown * {
                return CopyNode::New(holder, id, classId);
            }));
    }
}

int CopyClasses::made(int classId) const
{
    for (std::size_t i = 0; i < m_creators.size(); ++i) {
        if (copyClassIds[i] == classId)
            return m_creators[i]->calls;
    }
    return 0;
}

CopyNode *AddCopyNode(CDataUnknown *holder, int classId, int id)
{
    CDataHolder *factory = holder ? holder->GetFactory() : nullptr;
    if (!factory)
        return nullptr;
    XPtr<CDataUnknown> made = factory->CreateObject(holder, classId, id, nullptr);
    return dynamic_cast<CopyNode *>(made.Get());
}

std::string DumpOf(CDataUnknown *object, int depth)
{
    if (!object)
        return {};
    RecordingAction recorded;
    object->WriteFields(recorded);
    std::ostringstream out;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object->GetClassId() << ':'
        << object->GetId();
    for (const RecordingAction::Field &field : recorded.fields) {
        out << ' ' << field.tag << '=';
        for (unsigned char byte : field.bytes)
            out << std::hex << int(byte) << std::dec << '.';
        out << '/' << field.count;
    }
    out << '\n';
    for (CDataUnknown *child : recorded.children)
        out << DumpOf(child, depth + 1);
    return out.str();
}

} // namespace kvx::test
