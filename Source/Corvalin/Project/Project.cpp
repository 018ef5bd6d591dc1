#include "Corvalin/Project/Project.h"

#include <algorithm>
#include <iterator>

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/TrackingLog.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Smorvale/AccessFilter/AccessFilter.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIFHolder.h"

namespace kvx {

namespace {

// The class id that the design map, the drawing defaults, the sub-chart design and the
// field-category defaults answer; under the project, the id tells the two defaults apart.
constexpr int ciDefaults = -49;

bool isMapClass(int classId)
{
    return classId == ciCriteria || classId == ciConstant || classId == ciClamping ||
           classId == ciFieldDef || (classId >= -32 && classId <= -19) || classId == 4010;
}

bool isListClass(int classId)
{
    switch (classId) {
    case ciAuthor:
    case ciScenario:
    case ciEasyDesign:
    case ciBoxDesign:
    case ciRefGroup:
    case ciProfile:
    case ciReport:
    case ciSummary:
    case ciIndex:
        return true;
    default:
        return false;
    }
}

std::int64_t parameterKey(int classId, int id)
{
    return (static_cast<std::int64_t>(classId) << 32) | static_cast<std::uint32_t>(id);
}

// An iterator over a snapshot of one history list. It holds the doings and the project, so the
// doings it hands out stay valid while it lives.
class CDoingListIterator final : public CObj, public XIterator
{
public:
    CDoingListIterator(CProject *project, const std::deque<XPtr<CDoing>> &doings)
        : m_project(static_cast<XChProject *>(project))
        , m_doings(doings.begin(), doings.end())
    {}

    bool xiGetNext(XObj **out) override
    {
        if (m_position >= m_doings.size()) {
            *out = nullptr;
            return false;
        }
        XObj *doing = static_cast<XChDoing *>(m_doings[m_position++].Get());
        doing->AddRef();
        *out = doing;
        return true;
    }
    bool xiRestart() override
    {
        m_position = 0;
        return !m_doings.empty();
    }
    long xiGetSize() override { return static_cast<long>(m_doings.size()); }

private:
    XPtr<XChProject> m_project;
    std::vector<XPtr<CDoing>> m_doings;
    std::size_t m_position = 0;
};

} // namespace

XPtr<CProject> CProject::MakeProject()
{
    return MakeProject(nullptr);
}

XPtr<CProject> CProject::MakeProject(XIFHolder *holder)
{
    XPtr<CProject> project;
    project.Assign(new CProject(holder));
    return project;
}

CProject::CProject(XIFHolder *holder)
    : m_update(this)
    , m_stepEnd(std::make_unique<CStepEndWorker>(*this))
    , m_holder(holder)
{
    const double now = Now();
    m_creationDate = now;
    m_date1 = now;
    m_date2 = now;
    // Hosts without the full application start their projects in document mode 1.
    if (const XBacking *backing = GetBacking(); backing && backing->GetHostKind() != 0)
        m_documentMode = 1;
}

CProject::~CProject() = default;

int CProject::GetClassId()
{
    return ciProject;
}

bool CProject::IsAttached() const
{
    return (GetState() & dsAttached) != 0;
}

int CProject::slotOf(int classId, int id)
{
    switch (classId) {
    case ciTracking:
        return slotTracking;
    case ciIndex:
        return id == -1 ? slotIndex1 : id == -2 ? slotIndex2 : id == -3 ? slotIndex3 : -1;
    case ciDefaults:
        return id == ciProject ? slotFieldCtgDefaults : id == ciDrawing ? slotDrawingDefaults : -1;
    case ciClampingItem:
        return id == -1 ? slotClampingItem : -1;
    default:
        return -1;
    }
}

// ---- life cycle ----

bool CProject::Attach()
{
    XPtr<CDataUnknown> hold(this);
    BeginBatch();
    // The shared default formats come first; when one cannot be made the project is unusable.
    if (!CUndoHistory::IsFailure(GetResult()) && !AttachFactory()) {
        EndBatch();
        SetResult(10, true); // the batch's end must not cover the failure
        return false;
    }
    // Only the first attach makes the built-in objects.
    if (!IsAttached() && !CUndoHistory::IsFailure(GetResult()) && !makeBuiltIns(true)) {
        // A project without its built-in objects is unusable: what was made goes again.
        SetResult(10, false);
        emptyCollections(false);
    }
    if (!CUndoHistory::IsFailure(GetResult())) {
        StartDownloadNotices();
        if (m_projectId.isNull())
            m_projectId = QUuid::createUuid();
        clearStateBits(dsDeleted | dsNew);
        setStateBits(dsAttached | dsUnmarked);
    }
    EndBatch();
    return !CUndoHistory::IsFailure(GetResult());
}

bool CProject::makeBuiltIns(bool withShared)
{
    // Built-in objects of classes the registry does not know are left out. A class whose
    // creator makes nothing, or whose object the project does not take, stops the chain.
    bool complete = true;
    auto make = [this, &complete](int classId, int id) -> XPtr<CDataUnknown> {
        if (!complete || !FindCreator(classId))
            return {};
        XPtr<CDataUnknown> made;
        if (CreateByClass(this, classId, id, &made) && made && made->Attach())
            return made;
        complete = false;
        return {};
    };
    make(ciConstant, 100);
    make(ciDefaults, ciProject);
    make(ciDefaults, ciDrawing);
    if (withShared) {
        m_builtInCriteria = make(ciCriteria, 0);
        m_builtInExpGroup = make(ciRefGroup, 0);
    }
    make(ciIndex, -1);
    make(ciIndex, -2);
    make(ciIndex, -3);
    make(ciTracking, 0);
    return complete;
}

void CProject::emptyCollections(bool keepShared)
{
    // Everything is taken out of the collections first, so that the RemoveChild calls the
    // deletions make find nothing left to change.
    std::vector<XPtr<CDataUnknown>> taken;
    for (auto &designated : m_designated)
        designated.Release();
    m_ownSubChart.Release();
    for (auto &slot : m_slots) {
        if (slot)
            taken.push_back(std::move(slot));
        slot.Release();
    }
    for (auto &[classId, objects] : m_lists) {
        for (auto &object : objects)
            taken.push_back(object);
    }
    m_lists.clear();
    for (auto &[classId, objects] : m_maps) {
        if (classId == ciFieldDef)
            continue; // in field order below
        for (auto &entry : objects)
            taken.push_back(entry.second);
    }
    m_maps.clear();
    for (auto &fieldDef : m_fieldOrder)
        taken.push_back(fieldDef);
    m_fieldOrder.clear();
    for (auto &entry : m_parameters)
        taken.push_back(entry.second);
    m_parameters.clear();

    // Composite profiles go first: they list other profiles.
    std::stable_partition(taken.begin(), taken.end(),
                          [](const XPtr<CDataUnknown> &object) { return isComposite(object); });
    for (auto &object : taken) {
        const bool shared = object == m_builtInCriteria || object == m_builtInExpGroup;
        if (keepShared && shared)
            continue;
        if (!object->IsDeleted())
            Delete(object.Get());
    }
    if (keepShared) {
        // The built-in criteria and expression group go back, unchanged.
        if (m_builtInCriteria)
            m_maps[ciCriteria][0] = m_builtInCriteria;
        if (m_builtInExpGroup)
            m_lists[ciRefGroup].push_back(m_builtInExpGroup);
    } else {
        m_builtInCriteria.Release();
        m_builtInExpGroup.Release();
    }
    forgetKeys(keepShared);
}

void CProject::Detach()
{
    if (!IsAttached())
        return;
    // Nothing may bring an object back once the project is taken apart, and objects deleted
    // from now on keep no holders alive: deleted children and their holders would otherwise
    // keep each other.
    ClearHistory(true, true);
    markFinal();
    {
        // The tracking records nothing of the emptying; it is held until it is told to resume,
        // although it is deleted with the rest.
        XPtr<CDataUnknown> tracking = m_slots[slotTracking];
        auto *tracker = dynamic_cast<XChTracking *>(tracking.Get());
        if (tracker)
            tracker->SuspendTracking();
        emptyCollections(false);
        if (tracker)
            tracker->ResumeTracking();
    }
    StopDownloadNotices();
    GetCache()->DetachDefaults();
    clearStateBits(dsAttached);
}

void CProject::Finalize()
{
    m_finalising = true;
    XPtr<CDataUnknown> hold(this);
    BeginBatch();
    Detach();
    EndBatch();
    m_history.ClearHistory(true, true);
    m_update.Discard();
    CDataFactory::Finalize();
}

void CProject::Clear()
{
    const bool ownBatch = !IsInBatch();
    if (ownBatch)
        BeginBatch();
    emptyCollections(true);
    {
        // The shared formats go, except the defaults, which are filed again under id 0.
        QuietScope quiet(*this);
        GetCache()->RestoreDefaults();
    }
    if (!makeBuiltIns(false))
        SetResult(10, false);
    if (ownBatch)
        EndBatch();
}

int CProject::BeginBatch()
{
    ++m_busy;
    ++m_quiet;
    if (m_batch++ == 0)
        ClearHistory(true, true);
    m_history.BeginBatch();
    return OpenStep(0, 0, false);
}

int CProject::EndBatch()
{
    if (m_batch == 0)
        return GetResult();
    if (m_batch == 1)
        settleRecordFieldOwners();
    const int result = CloseStep(0, false);
    m_history.EndBatch();
    if (--m_batch == 0)
        SetResult(result, CUndoHistory::IsFailure(result));
    --m_quiet;
    --m_busy;
    return GetResult();
}

// ---- collections ----

bool CProject::AcceptChild(CDataUnknown *child)
{
    if (!child)
        return false;
    if (CDataFactory::AcceptChild(child))
        return true; // a shared format, filed by the cache
    const int classId = child->GetClassId();
    const int id = child->GetId();
    XPtr<CDataUnknown> held(child);
    if (classId == ciFieldDef) {
        // Two definitions of one id would leave the id map and the field order disagreeing.
        auto &byId = m_maps[ciFieldDef];
        if (byId.count(id))
            return false;
        m_fieldOrder.push_back(held);
        byId[id] = held;
        return true;
    }
    const int slot = slotOf(classId, id);
    if (slot >= 0) {
        m_slots[slot] = held;
        return true;
    }
    if (classId == ciDefaults || classId == ciClampingItem)
        return false; // only the built-in ids have a place
    if (isListClass(classId)) {
        auto &list = m_lists[classId];
        const bool taken = std::any_of(list.begin(), list.end(),
                                       [id](const auto &entry) { return entry->GetId() == id; });
        if (taken)
            return false;
        list.push_back(held);
        return true;
    }
    if (isMapClass(classId)) {
        m_maps[classId][id] = held;
        return true;
    }
    if (IsParameterClassId(classId)) {
        m_parameters[parameterKey(classId, id)] = held;
        return true;
    }
    return false;
}

void CProject::RemoveChild(CDataUnknown *child)
{
    if (!child)
        return;
    XPtr<CDataUnknown> kept(child);
    CDataFactory::RemoveChild(child);
    const int classId = child->GetClassId();
    const int id = child->GetId();
    bool found = false;
    if (classId == ciFieldDef) {
        auto &byId = m_maps[ciFieldDef];
        auto it = byId.find(id);
        if (it != byId.end() && it->second.Get() == child) {
            dropDesignation(child);
            byId.erase(it);
            std::erase_if(m_fieldOrder,
                          [child](const auto &entry) { return entry.Get() == child; });
            found = true;
        }
    } else if (const int slot = slotOf(classId, id); slot >= 0) {
        if (m_slots[slot].Get() == child) {
            m_slots[slot].Release();
            found = true;
        }
    } else if (isListClass(classId)) {
        auto &list = m_lists[classId];
        auto it = std::find_if(list.begin(), list.end(),
                               [child](const auto &entry) { return entry.Get() == child; });
        if (it != list.end()) {
            list.erase(it);
            found = true;
        }
    } else if (isMapClass(classId)) {
        auto &byId = m_maps[classId];
        auto it = byId.find(id);
        if (it != byId.end() && it->second.Get() == child) {
            byId.erase(it);
            found = true;
        }
    } else if (IsParameterClassId(classId)) {
        auto it = m_parameters.find(parameterKey(classId, id));
        if (it != m_parameters.end() && it->second.Get() == child) {
            m_parameters.erase(it);
            found = true;
        }
    }
    if (found)
        Delete(child); // finishes the deletion; the object keeps its holders
}

bool CProject::FindChild(int classId, int id, XPtr<XObj> *out)
{
    if (!out)
        return false;
    CDataUnknown *found = nullptr;
    if (classId == ciProject) {
        found = id == 0 ? this : nullptr;
    } else if (classId == ciTracking) {
        found = m_slots[slotTracking].Get();
    } else if (const int slot = slotOf(classId, id); slot >= 0) {
        found = m_slots[slot].Get();
    } else if (isListClass(classId)) {
        auto it = m_lists.find(classId);
        if (it != m_lists.end()) {
            for (auto &entry : it->second) {
                if (entry->GetId() == id) {
                    found = entry.Get();
                    break;
                }
            }
        }
    } else if (isMapClass(classId)) {
        auto it = m_maps.find(classId);
        if (it != m_maps.end()) {
            auto entry = it->second.find(id);
            if (entry != it->second.end())
                found = entry->second.Get();
        }
    } else if (IsParameterClassId(classId)) {
        auto it = m_parameters.find(parameterKey(classId, id));
        if (it != m_parameters.end())
            found = it->second.Get();
    }
    if (!found && CDataFactory::FindChild(classId, id, out))
        return true;
    if (!found && GetCache()) // the shared formats are filed by the cache
        found = GetCache()->Find(classId, id);
    if (!found) {
        out->Release();
        return false;
    }
    *out = XPtr<XObj>(static_cast<XObject *>(found));
    return true;
}

void CProject::GetChildren(int classId, XPtr<XIterator> *out)
{
    if (!out)
        return;
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    auto add = [&list](const XPtr<CDataUnknown> &object) {
        if (object)
            list->append(static_cast<XObject *>(object.Get()));
    };
    if (classId == ciFieldDef) {
        std::for_each(m_fieldOrder.begin(), m_fieldOrder.end(), add);
    } else if (isListClass(classId) || isMapClass(classId)) {
        if (classId == ciIndex) {
            add(m_slots[slotIndex1]);
            add(m_slots[slotIndex2]);
            add(m_slots[slotIndex3]);
        }
        if (auto it = m_lists.find(classId); it != m_lists.end())
            std::for_each(it->second.begin(), it->second.end(), add);
        if (auto it = m_maps.find(classId); it != m_maps.end()) {
            for (auto &entry : it->second)
                add(entry.second);
        }
    } else if (classId == ciTracking) {
        add(m_slots[slotTracking]);
    } else if (classId == ciDefaults) {
        add(m_slots[slotFieldCtgDefaults]);
        add(m_slots[slotDrawingDefaults]);
    } else if (IsParameterClassId(classId)) {
        for (auto &entry : m_parameters) {
            if ((entry.first >> 32) == classId)
                add(entry.second);
        }
    }
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
}

std::size_t CProject::ChildCount() const
{
    std::size_t count = m_fieldOrder.size() + m_parameters.size();
    for (auto &slot : m_slots)
        count += slot ? 1 : 0;
    for (auto &entry : m_lists)
        count += entry.second.size();
    for (auto &entry : m_maps) {
        if (entry.first != ciFieldDef)
            count += entry.second.size();
    }
    return count;
}

bool CProject::GetFieldDef(long id, XChFieldDef **out)
{
    if (out)
        *out = nullptr;
    auto byClass = m_maps.find(ciFieldDef);
    if (!out || byClass == m_maps.end())
        return false;
    auto it = byClass->second.find(static_cast<int>(id));
    if (it == byClass->second.end())
        return false;
    XChFieldDef *fieldDef = it->second->AsFieldDef();
    if (!fieldDef)
        return false;
    fieldDef->AddRef();
    *out = fieldDef;
    return true;
}

// ---- steps and history ----

CDoing *CProject::recorder() const
{
    return m_temporaryWork || m_internalUpdate ? nullptr : m_history.Recorder();
}

XTrackingLog *CProject::trackingLog() const
{
    CDataUnknown *tracking = m_slots[slotTracking].Get();
    return tracking ? dynamic_cast<XTrackingLog *>(tracking) : nullptr;
}

int CProject::OpenStep(std::intptr_t code, int level, bool undoable)
{
    const int depth = m_history.GetStepDepth();
    if (depth == 0) {
        if (m_muted) // the previous step's information was never reset
            m_update.Reset();
        m_update.Begin(code, level);
        m_undoable = undoable && !IsInBatch();
        m_update.SetUnchanged(true);
        m_undoRan = false;
    } else {
        m_update.MergeUpdateLevel(level);
        m_update.MergeStepCode(code);
    }
    m_history.OpenStep(code, undoable);
    return depth;
}

bool CProject::SetStepTexts(const QString &name, const QString &description, bool overwrite)
{
    CDoing *doing = m_history.Recorder();
    if (!doing)
        return false;
    QString newName = QString::fromUtf16(doing->GetName());
    QString newDescription = QString::fromUtf16(doing->GetDescription());
    if (!name.isNull() && (overwrite || newName.isEmpty()))
        newName = name;
    if (!description.isNull() && (overwrite || newDescription.isEmpty()))
        newDescription = description;
    doing->SetTexts(newName, newDescription);
    return true;
}

int CProject::CloseStep(int result, bool force)
{
    SetResult(result, force);
    XUpdator *update = FinishStep();
    if (!update)
        return 0;
    const int code = update->GetStatus();
    update->Reset();
    return code;
}

void CProject::SetUpdateLevel(int level, bool force)
{
    if (force)
        m_update.SetUpdateLevel(level);
    else
        m_update.MergeUpdateLevel(level);
}

XUpdator *CProject::FinishStep()
{
    const int depth = m_history.GetStepDepth();
    if (depth == 0)
        return nullptr; // a close without an open: nothing to finish
    if (depth > 1) {
        m_history.CloseStep(0);
        return nullptr;
    }
    if (m_endingStep)
        return nullptr; // a close without its open, from the end of the step itself
    // The step's own follow-up work is recorded into its doing.
    if (!m_history.IsReplaying())
        m_stepEnd->Run();
    struct EndingMark
    {
        bool &flag;
        ~EndingMark() { flag = false; }
    } ending{m_endingStep};
    m_endingStep = true;
    // Still inside the step: doings the updates open only nest, and what they change is
    // part of the step (or goes with it when it is rolled back).
    runDeferredUpdates();
    if (Downloads().HasPendingDownloads())
        OnDownloadsCompleted();
    CDoing *doing = m_history.Recorder();
    const bool hadDoing = doing != nullptr;
    const bool hadRecords = doing && doing->HasRecords();
    const int result = GetResult();
    const bool keep = m_undoable && m_history.IsUndoEnabled();
    if (CUndoHistory::IsFailure(result)) {
        if (hadDoing) {
            // The replay's own notices are not the step's changes.
            m_muted = true;
            m_history.CloseStep(result);
            m_update.Discard();
            m_muted = false;
            m_update.SetUpdateLevel(0);
            m_update.SetUnchanged(true);
        } else {
            m_history.CloseStep(result);
            m_update.SetUnchanged(false);
        }
        SetResult(result, true);
    } else {
        m_history.CloseStep(result);
        if (!hadDoing) {
            m_update.SetObjectFlags(this, ufEverything);
            m_update.SetUnchanged(false);
        } else if (hadRecords) {
            m_update.SetUnchanged(false);
        } else {
            m_update.SetUnchanged(keep ? !m_undoRan : false);
        }
    }
    if (m_update.HasChanges() || (m_update.GetClassFlags(ciProject) & ufEverything))
        classifyChanges();
    m_update.MarkFinished();
    return &m_update;
}

void CProject::ClearHistory(bool undo, bool redo)
{
    m_history.ClearHistory(undo, redo);
    if (CDataCacher *cache = GetCache())
        cache->PurgeUnused();
}

bool CProject::GetUndoSteps(XPtr<XIterator> *out)
{
    if (!out)
        return !m_history.UndoList().empty();
    out->Assign(new CDoingListIterator(this, m_history.UndoList()));
    return true;
}

bool CProject::GetRedoSteps(XPtr<XIterator> *out)
{
    if (!out)
        return !m_history.RedoList().empty();
    out->Assign(new CDoingListIterator(this, m_history.RedoList()));
    return true;
}

bool CProject::SetTemporaryWork(bool on)
{
    return std::exchange(m_temporaryWork, on);
}

bool CProject::SetUndoEnabled(bool on)
{
    const bool was = m_history.IsUndoEnabled();
    m_history.SetUndoEnabled(on);
    return was;
}

int CProject::UndoRedo(int n)
{
    if (IsInBatch())
        return -4;
    const bool wasInUndo = std::exchange(m_inUndo, true);
    const int result = m_history.UndoRedo(n);
    m_inUndo = wasInUndo;
    m_undoRan = true;
    return result;
}

sm::XAccessFilter *CProject::GetAccessFilter()
{
    if (!m_accessFilter) {
        sm::XAccessFilter *made = nullptr;
        if (XCreateAccessFilter(&made, this) == 0)
            m_accessFilter.Attach(made); // takes over the reference made for us
    }
    return m_accessFilter.Get();
}

bool CProject::IsRecording() const
{
    return m_history.GetStepDepth() == 0 || m_history.Recorder() != nullptr;
}

void CProject::StopRecording()
{
    if (m_classifying)
        return; // the step has ended: nothing records, and the next step must not inherit it
    m_history.StopRecording();
}

// ---- recording ----

bool CProject::RecordFieldChange(CDataUnknown *object, int tag, const void *oldData,
                                 const void *newData, int oldCount, int newCount)
{
    if (CDoing *doing = recorder()) {
        doing->RecordValue(object, tag, oldData, oldCount, newData, newCount);
        if (XTrackingLog *log = trackingLog())
            log->RecordFieldChange(object, tag, oldData, newData, oldCount, newCount);
    }
    return true;
}

bool CProject::RecordFieldOld(CDataUnknown *object, int tag, const void *oldData, int count)
{
    if (CDoing *doing = recorder()) {
        doing->RecordValue(object, tag, oldData, count, nullptr, 0);
        if (XTrackingLog *log = trackingLog())
            log->RecordFieldOld(object, tag, oldData, count);
    }
    return true;
}

bool CProject::RecordFieldNew(CDataUnknown *object, int tag, const void *newData, int count)
{
    if (CDoing *doing = recorder()) {
        doing->RecordValue(object, tag, nullptr, 0, newData, count);
        if (XTrackingLog *log = trackingLog())
            log->RecordFieldNew(object, tag, newData, count);
    }
    return true;
}

bool CProject::RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                               CDataUnknown *newRef)
{
    if (CDoing *doing = recorder()) {
        doing->RecordReference(object, tag, oldRef, newRef);
        if (XTrackingLog *log = trackingLog())
            log->RecordRefChange(object, tag, oldRef, newRef);
    }
    return true;
}

bool CProject::RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *oldRef)
{
    if (CDoing *doing = recorder()) {
        doing->RecordReference(object, tag, oldRef, nullptr, drfOld);
        if (XTrackingLog *log = trackingLog())
            log->RecordRefOld(object, tag, oldRef);
    }
    return true;
}

bool CProject::RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *newRef)
{
    if (CDoing *doing = recorder()) {
        doing->RecordReference(object, tag, nullptr, newRef, drfNew);
        if (XTrackingLog *log = trackingLog())
            log->RecordRefNew(object, tag, newRef);
    }
    return true;
}

bool CProject::RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                       CDataUnknown *oldRef)
{
    if (CDoing *doing = recorder()) {
        doing->RecordReference(object, tag, oldRef, newRef);
        if (XTrackingLog *log = trackingLog())
            log->RecordRefChangeReversed(object, tag, newRef, oldRef);
    }
    return true;
}

bool CProject::RecordChildChange(CDataUnknown *object, int code, CDataUnknown *linked, int state)
{
    if (CDoing *doing = recorder()) {
        if (code == lcRuleLink)
            doing->RecordRuleLink(object, linked, state);
        else
            doing->RecordLife(object, code);
        if (XTrackingLog *log = trackingLog())
            log->RecordChildChange(object, code, linked, state);
    }
    return true;
}

bool CProject::RecordCallback(CDataUnknown *object, std::int32_t context, CallbackFn fn,
                              std::intptr_t data)
{
    if (CDoing *doing = recorder())
        doing->RecordAction(object, context, fn, data);
    return true;
}

bool CProject::DoFinalize(CDataUnknown *object, const XVariant &value, bool removed)
{
    if (!object)
        return true;
    const CTypeChange &change = m_update.TypeChanges().Record(object, value, removed);
    // While the project updates its charts itself the change waits for the observers alone.
    if (!m_internalUpdate)
        CTypeChangeLog::Broadcast(*this, object, change);
    return true;
}

void CProject::NotifyCreated(CDataUnknown *object)
{
    NoteAttached(object);
    if (!m_muted)
        m_update.RecordCreated(object);
}

void CProject::NotifyDeleted(CDataUnknown *object)
{
    NoteDetaching(object);
    if (!m_muted)
        m_update.RecordDeleted(object);
}

void CProject::NotifyChanged(CDataUnknown *object, int mask)
{
    if (!m_muted)
        m_update.AddObjectFlags(object, mask);
}

XProject *XGetProject(XObj *object)
{
    if (!object)
        return nullptr;
    if (CDataUnknown *data = object->AsDataUnknown())
        return data->GetProject();
    if (auto *element = dynamic_cast<XObject *>(object))
        return element->GetProject();
    return nullptr;
}

} // namespace kvx
