#include "Corvalin/Copy/MarkPass.h"

#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldSchemaMap.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectMode.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

namespace kvx {

namespace {

constexpr int missingProject = -5;

CDataUnknown *markDataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

XObj *markObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

/// For the nested walk, which follows children only: `object` as a persistent object of a
/// class whose WriteHeader does nothing but report references (dropped by that walk) when
/// `version` is written, so that the walk may leave the header out; null for every other
/// object. A value's header names its field definition and picture, a record's its person;
/// a box's names its record and formats, and for a file older than version 6 it also makes
/// the version-5 layout its own attributes then name, so a box qualifies only from version 6
/// on. The exact class is asked: a derived class may report more.
CDataHolded *markPassReferenceOnlyHeader(CDataUnknown *object, int classId,
                                         std::int32_t version)
{
    // The class id (`object`'s) picks the one type to compare, so that objects of other
    // classes cost no comparison of type names.
    switch (classId) {
    case ciFieldVal:
        return typeid(*object) == typeid(CFieldVal) ? static_cast<CFieldVal *>(object) : nullptr;
    case ciRecord:
        return typeid(*object) == typeid(CRecord) ? static_cast<CRecord *>(object) : nullptr;
    case ciPosition:
        return version >= fileVersion6 && typeid(*object) == typeid(CPosition)
                   ? static_cast<CPosition *>(object)
                   : nullptr;
    default:
        return nullptr;
    }
}

/// The record a value of a holder's table writes (CFieldVal::WriteTableValue: one at most),
/// kept for a storage that takes the value whole.
class CMarkPassTableRecord final : public XAction
{
public:
    explicit CMarkPassTableRecord(std::int32_t version)
        : m_version(version)
    {}
    void OnReference(XObj *) override {} // the nested walk drops references
    void OnField(int fieldTag, const void *fieldData, int fieldCount) override
    {
        single = single && !seen;
        seen = true;
        tag = fieldTag;
        data = fieldData;
        count = fieldCount;
    }
    void OnLazyValue(XOnDmnd *) override { single = false; }
    void OnChild(XObj *) override { single = false; }
    const int *GetVersion() override { return &m_version; }

    int tag = endOfAttributesTag; ///< none
    const void *data = nullptr;
    int count = 0;
    /// False when the value handed over more than one record: it is written call by call.
    bool single = true;

private:
    bool seen = false;
    std::int32_t m_version;
};

class CUnmarkAll final : public XDataAction
{
public:
    void Apply(CDataUnknown *object) override { object->SetMark(false); }
};

class CForgetPassStamps final : public XDataAction
{
public:
    void Apply(CDataUnknown *object) override { object->ClearPassStamp(); }
};

/// The project behind a factory, as the persistent root of its tree; null without one.
CDataUnknown *projectOf(XDataFactory *factory)
{
    return factory ? markDataOf(factory->GetProject()) : nullptr;
}

void appendChildren(CDataUnknown *project, int classId, std::vector<XObj *> &roots,
                    bool (*leaveOut)(CDataUnknown *) = nullptr)
{
    XPtr<XIterator> children;
    project->GetChildren(classId, &children);
    XPtr<XObj> child;
    while (children && children->Next(child)) {
        CDataUnknown *data = markDataOf(child.Get());
        if (data && (!leaveOut || !leaveOut(data)))
            roots.push_back(markObjOf(data));
    }
}

bool isBuiltInDirectory(CDataUnknown *directory)
{
    return directory->GetId() <= -1 && directory->GetId() >= -3;
}

} // namespace

// ---- the marker ----

CMarker::CMarker(XStorage *storage, std::int32_t version)
    : m_storage(storage)
    , m_version(version)
{}

CMarker::~CMarker() = default;

bool CMarker::IsMarkedNow(CDataUnknown *object) const
{
    // The mark as CDataUnknown::IsMarked answers it, read from the state word directly.
    const std::uint32_t state = object->GetState();
    if (state & dsUnmarked)
        return false;
    return m_stamp == 0 || object->GetPassStamp() == m_stamp ||
           (state & (dsAttached | dsDeleted)) != dsAttached;
}

void CMarker::MarkUnlessMarked(XObj *object)
{
    CDataUnknown *data = markDataOf(object);
    if (!data || IsMarkedNow(data))
        return;
    m_pending.push_back({XPtr<CDataUnknown>(data), directly});
    if (m_walking)
        return; // the running walk comes to it
    m_walking = true;
    while (!m_pending.empty()) {
        Met next = std::move(m_pending.back());
        m_pending.pop_back();
        markOne(next);
    }
    m_origins.clear();
    m_walking = false;
}

void CMarker::markOne(const Met &met)
{
    CDataUnknown *object = met.object.Get();
    if (IsMarkedNow(object))
        return;
    const int classId = object->GetClassId();
    const int id = object->GetId();
    m_beginning = object;
    m_origin = met.origin == directly ? nullptr : m_origins[met.origin].Get();
    const bool begun = !m_storage || m_storage->BeginObject(classId, id, false);
    m_beginning = nullptr;
    m_origin = nullptr;
    if (!begun)
        return;
    if (m_stamp != 0)
        object->SetPassStamp(m_stamp);
    else
        object->SetMark(true);
    m_current = object;
    m_met.clear();
    object->WriteObjectLinks(*this); // marking drops the attributes
    m_current = nullptr;
    if (m_storage)
        m_storage->EndObject(classId, id, false);
    // What the object met is walked next, in the order it was met, each led to by the same
    // object marked directly (held once in m_origins, not by every pending entry).
    if (!m_met.empty() && met.origin == directly)
        m_origins.emplace_back(object);
    const std::size_t origin = met.origin == directly ? m_origins.size() - 1 : met.origin;
    for (auto it = m_met.rbegin(); it != m_met.rend(); ++it)
        m_pending.push_back({std::move(*it), origin});
    m_met.clear();
}

void CMarker::WalkNested(XObj *root)
{
    // The caller holds `root` while it is walked (a holder its child, a person a value it
    // made for the walk), so the walk takes no reference of its own.
    CDataUnknown *object = markDataOf(root);
    if (!object)
        return;
    const int classId = object->GetClassId();
    const int id = object->GetId();
    m_beginning = object;
    const bool begun = !m_storage || m_storage->BeginObject(classId, id, true);
    m_beginning = nullptr;
    if (!begun)
        return;
    CDataUnknown *const outer = m_current;
    const bool outerMarked = m_currentMarked;
    ++m_nesting;
    m_current = object;
    m_currentMarked = IsMarkedNow(object);
    // Nothing of an unmarked object is copied: only its links can lead to marked objects
    // below it (and a person's empty fields, which it would make values for, lead nowhere).
    // The references a header lists are dropped here: a header that does nothing else is
    // left out (what CDataHolded::WriteFields and WriteObjectLinks do without it).
    if (CDataHolded *holded = markPassReferenceOnlyHeader(object, classId, m_version)) {
        if (m_currentMarked) {
            holded->WriteOwnFields(*this);
            OnField(endOfAttributesTag, nullptr, 0);
        }
        holded->WriteChildren(*this);
    } else if (m_currentMarked) {
        object->WriteFields(*this);
    } else {
        object->WriteObjectLinks(*this);
    }
    m_current = outer;
    m_currentMarked = outerMarked;
    --m_nesting;
    if (m_storage)
        m_storage->EndObject(classId, id, true);
}

bool CMarker::WritesTableEntry(CDataUnknown &holder, const CBoxValueTable &table, std::size_t at)
{
    if (!writesTableEntries())
        return false;
    const int id = table.IdAt(at);
    // The marker gives no field another type for its version: from the version of smart values
    // on, every entry is written as kept.
    static_assert(!std::is_base_of_v<XFieldSchemaMap, CMarker>);
    if (m_version < CFieldVal::versionSmartValues &&
        !CFieldVal::WritesTableValueAsKept(holder, id, *this))
        return false;
    writeTableEntry(table, at);
    return true;
}

std::size_t CMarker::WritesTableEntries(CDataUnknown &holder, const CBoxValueTable &table,
                                        std::size_t from)
{
    const std::size_t size = table.Size();
    if (m_version < CFieldVal::versionSmartValues)
        return XHeldValuesWalk::WritesTableEntries(holder, table, from); // asks for every entry
    if (!writesTableEntries())
        return from;
    for (; from < size; ++from)
        writeTableEntry(table, from);
    return from;
}

bool CMarker::WritesImpliedConnector(CDataUnknown &box, int id)
{
    if (!isNested() || !m_storage || !m_storage->KeepsImpliedConnectors())
        return false;
    if (m_storage->WriteImpliedConnector(id))
        return true;
    // As the box hands it on: made for the walk, walked nested (a fresh object counts as
    // marked), then dropped.
    XPtr<CDataUnknown> fresh;
    if (!CDataHolder::CreateByClass(&box, ciConnector, id, &fresh) || !fresh)
        return true;
    m_storage->BeginKeptConnector(id);
    WalkNested(static_cast<XDataUnknown *>(fresh.Get()));
    m_storage->EndKeptConnector(id);
    return true;
}

void CMarker::writeTableEntry(const CBoxValueTable &table, std::size_t at)
{
    const int id = table.IdAt(at);
    CBoxValueTable::View value;
    table.StoredAt(at, value);
    // A storage that takes the value whole gets its one record in one call.
    {
        CMarkPassTableRecord record(m_version);
        CFieldVal::WriteTableValue(value, record);
        if (record.single && m_storage->WriteTableValue(id, record.tag, record.data, record.count))
            return;
    }
    // As WalkNested walks the value made from the entry: a value that joins no tree counts as
    // marked; its header only names its field definition, and it has no children.
    m_beginningTableEntry = true;
    const bool begun = m_storage->BeginObject(ciFieldVal, id, true);
    m_beginningTableEntry = false;
    if (!begun)
        return;
    CDataUnknown *const outer = m_current;
    const bool outerMarked = m_currentMarked;
    ++m_nesting;
    m_current = nullptr;
    m_currentMarked = true;
    CFieldVal::WriteTableValue(value, *this);
    OnField(endOfAttributesTag, nullptr, 0);
    m_current = outer;
    m_currentMarked = outerMarked;
    --m_nesting;
    m_storage->EndObject(ciFieldVal, id, true);
}

void CMarker::OnReference(XObj *object)
{
    if (isNested())
        return; // a nested walk follows the tree only
    CDataUnknown *data = markDataOf(object);
    if (data && !IsMarkedNow(data))
        m_met.emplace_back(data);
}

void CMarker::OnField(int tag, const void *data, int count)
{
    if (isNested() && m_currentMarked && m_storage)
        m_storage->WriteField(tag, data, count);
}

void CMarker::OnLazyValue(XOnDmnd *part)
{
    if (part && isNested() && m_currentMarked)
        part->Deliver(*this);
}

void CMarker::OnChild(XObj *child)
{
    if (isNested())
        WalkNested(child);
    else
        OnReference(child);
}

// ---- the mark pass ----

namespace {

int runMarkPassFrom(int begin, QY5::IMarkController *controller, IMarkedOverseer *overseer)
{
    if (begin == 0 && overseer && controller) {
        controller->Mark(overseer->GetMarkRoot());
        std::vector<XObj *> roots;
        overseer->CollectMarkRoots(roots);
        // The roots are the project's own objects: the project keeps them alive meanwhile.
        for (XObj *root : roots)
            controller->Mark(root);
    }
    const int end = overseer ? overseer->OnMarkEnd() : missingProject;
    return begin == 0 ? end : begin;
}

} // namespace

int RunMarkPass(QY5::IMarkController *controller, IMarkedOverseer *overseer)
{
    return runMarkPassFrom(overseer ? overseer->OnMarkBegin() : missingProject, controller,
                           overseer);
}

int RunStampedMarkPass(QY5::IMarkController *controller, IMarkedOverseer *overseer)
{
    return runMarkPassFrom(overseer ? overseer->OnStampedMarkBegin() : missingProject,
                           controller, overseer);
}

std::uint32_t TakePassStamp(XObj *root)
{
    CDataUnknown *data = markDataOf(root);
    CDataHolder *factory = data ? data->GetFactory() : nullptr;
    if (!factory)
        return 0;
    bool restarted = false;
    const std::uint32_t stamp = factory->TakeMarkPassStamp(&restarted);
    if (restarted) {
        CForgetPassStamps forget;
        if (CDataUnknown *top = factory->GetRoot())
            top->forAllData(forget);
    }
    return stamp;
}

// ---- the standard overseer ----

CStdMarkedOverseer::CStdMarkedOverseer(XDataFactory *projectFactory)
    : m_factory(projectFactory)
{}

CStdMarkedOverseer::~CStdMarkedOverseer() = default;

int CStdMarkedOverseer::OnMarkBegin()
{
    CDataUnknown *project = projectOf(m_factory.Get());
    if (!project)
        return missingProject;
    CUnmarkAll unmark;
    project->forAllData(unmark);
    if (CProjectServices *own = ProjectOf(project))
        own->Steps().Mode().Set(EProjectMode::MarkedCopy, true);
    return 0;
}

int CStdMarkedOverseer::OnStampedMarkBegin()
{
    CDataUnknown *project = projectOf(m_factory.Get());
    if (!project)
        return missingProject;
    if (CProjectServices *own = ProjectOf(project))
        own->Steps().Mode().Set(EProjectMode::MarkedCopy, true);
    return 0;
}

int CStdMarkedOverseer::OnMarkEnd()
{
    CDataUnknown *project = projectOf(m_factory.Get());
    if (!project)
        return missingProject;
    if (CProjectServices *own = ProjectOf(project))
        own->Steps().Mode().Set(EProjectMode::MarkedCopy, false);
    return 0;
}

XObj *CStdMarkedOverseer::GetMarkRoot()
{
    return markObjOf(projectOf(m_factory.Get()));
}

bool CStdMarkedOverseer::CollectMarkRoots(std::vector<XObj *> &roots)
{
    CDataUnknown *project = projectOf(m_factory.Get());
    if (!project)
        return false;
    for (int classId : {int(ciAuthor), int(ciConstant), int(ciFieldDef), int(ciDesignMap),
                        int(ciProfile), int(ciReport)})
        appendChildren(project, classId, roots);
    for (int id : {-1, -2, -3}) {
        XPtr<XObj> directory;
        if (project->FindChild(ciIndex, id, &directory) && markDataOf(directory.Get()))
            roots.push_back(markObjOf(markDataOf(directory.Get())));
    }
    appendChildren(project, ciIndex, roots, &isBuiltInDirectory);
    for (int classId : {int(ciSummary), int(ciEasyDesign), int(ciBoxDesign), int(ciRefGroup),
                        int(ciScenario), int(ciTracking)})
        appendChildren(project, classId, roots);
    // The project keeps no field-definition look-up objects and no map of shared objects
    // yet: there is nothing more to collect.
    return true;
}

} // namespace kvx
