#include "Corvalin/Project/UpdateInfo.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/StdListIterator.h"

#include <algorithm>
#include <span>

namespace kvx {

namespace {

// The classes whose created, deleted and kind-8 objects are listed.
constexpr int deletedClasses[] = {
    ciRefGroup, ciProfile,  ciReport,    ciIndex,    ciSummary,        ciEasyDesign, ciBoxDesign,
    ciFieldDef, ciScenario, -9,          ciPerson,   ciAuxLine,        ciChart,      ciSubChart,
    ciPosition, ciDrawing,  ciConnector, ciCriteria, ciStagingAreaItem};
constexpr int kind8Classes[] = {
    ciRefGroup, ciClamping, ciProfile, ciReport, ciIndex, ciSummary,  ciEasyDesign, ciBoxDesign,
    ciFieldDef, ciScenario, -9,        ciPerson, ciChart, ciSubChart, ciConstant,   ciCriteria};

XPtr<XIterator> iteratorOver(std::span<CDataUnknown *const> objects)
{
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    for (CDataUnknown *object : objects)
        list->append(static_cast<XObject *>(object));
    list->xiRestart();
    return XPtr<XIterator>(list.Get());
}

} // namespace

CUpdateInfo::CUpdateInfo(CProject *owner)
    : m_owner(owner)
{
    for (int classId : deletedClasses) {
        m_deleted[classId];
        if (classId != ciConnector)
            m_created[classId];
    }
    for (int classId : kind8Classes)
        m_kind8[classId];
}

CUpdateInfo::~CUpdateInfo()
{
    Discard();
}

int CUpdateInfo::GetObjectFlags(XObj *object)
{
    if (!object)
        return 0;
    CDataUnknown *data = object->AsDataUnknown();
    if (!data || data->GetProject() != static_cast<XProject *>(m_owner))
        return 0;
    listDeletedLater(data->GetClassId());
    CUpdateFlagTable *table = tableOf(data->GetClassId(), false);
    const int *word = table ? table->Find(data) : nullptr;
    return word ? *word : 0;
}

bool CUpdateInfo::GetObjects(int kind, int classId, XPtr<XIterator> *out)
{
    if (!out)
        return false;
    listDeletedLater(classId);
    if (kind == ufCreated || kind == ufDeleted || kind == ufKind8) {
        const ListMap &lists = kind == ufCreated   ? m_created
                               : kind == ufDeleted ? m_deleted
                                                   : m_kind8;
        auto it = lists.find(classId);
        *out = iteratorOver(it == lists.end() ? ObjectList() : it->second);
        return true;
    }
    CUpdateFlagTable *table = tableOf(classId, false);
    if (!table) {
        out->Release();
        return false;
    }
    ObjectList selected;
    for (const CUpdateFlagTable::Entry &entry : table->Entries()) {
        if (entry.object && (entry.flags & kind))
            selected.push_back(entry.object);
    }
    std::sort(selected.begin(), selected.end());
    *out = iteratorOver(selected);
    return true;
}

CUpdateFlagTable *CUpdateInfo::tableOf(int classId, bool make)
{
    for (const RecentTable &recent : m_recent) {
        if (recent.table && recent.classId == classId)
            return recent.table;
    }
    if (!make && m_objectFlags.find(classId) == m_objectFlags.end())
        return nullptr;
    return recentOf(classId).table;
}

CUpdateInfo::RecentTable &CUpdateInfo::recentOf(int classId)
{
    for (RecentTable &recent : m_recent) {
        if (recent.table && recent.classId == classId)
            return recent;
    }
    RecentTable &slot = m_recent[m_recentNext];
    m_recentNext = (m_recentNext + 1) % recentTables;
    slot = RecentTable{classId, &m_objectFlags.try_emplace(classId).first->second, nullptr};
    return slot;
}

XProject *CUpdateInfo::GetProject()
{
    return m_owner;
}

bool CUpdateInfo::GetTypeChanges(std::map<XObj *, const ITypeChange *> &out)
{
    return m_typeChanges.Fill(out);
}

int CUpdateInfo::GetStatus()
{
    return m_owner->GetResult();
}

XUpdator::Area &CUpdateInfo::GetChangedArea(Area &out)
{
    out = m_area;
    return out;
}

void CUpdateInfo::Discard()
{
    // The reports the project's factory filed once in the step are let go with the rest.
    m_owner->NextReportRound();
    m_reports = 0;
    // What was noted to be listed when asked is never made: the holders are let go.
    auto later = std::move(m_deletedLater);
    m_deletedLater.clear();
    for (const auto &byClass : later)
        for (const SDeletedLater &entry : byClass.second)
            entry.holder->Release();
    for (auto *lists : {&m_created, &m_deleted, &m_kind8}) {
        for (auto &entry : *lists) {
            // A list grown onto pages of its own gives them back; a small one keeps its block
            // for the next step.
            if (entry.second.capacity() * sizeof(CDataUnknown *) >= zt::platform::pageBlockMinimum)
                ObjectList().swap(entry.second);
            else
                entry.second.clear();
        }
    }
    // Take the map out first: releasing an object may run code that reports again.
    auto flags = std::move(m_objectFlags);
    m_objectFlags.clear();
    for (RecentTable &recent : m_recent)
        recent = RecentTable{};
    for (auto &byClass : flags) {
        // Let go in address order: an object that goes with its last reference gives its
        // block back in the order the heap hands blocks out again.
        ObjectList held;
        held.reserve(byClass.second.Size());
        for (const CUpdateFlagTable::Entry &entry : byClass.second.Entries()) {
            if (entry.object)
                held.push_back(entry.object);
        }
        std::sort(held.begin(), held.end());
        for (CDataUnknown *object : held)
            object->Release();
    }
    for (auto &entry : m_classFlags)
        entry.second = 0;
    m_typeChanges.Clear();
}

void CUpdateInfo::SwapRecords(CUpdateInfo &other) noexcept
{
    // The recent tables point into the flag maps' nodes, which a swap of the maps keeps.
    std::swap(m_classFlags, other.m_classFlags);
    std::swap(m_deleted, other.m_deleted);
    std::swap(m_deletedLater, other.m_deletedLater);
    std::swap(m_created, other.m_created);
    std::swap(m_kind8, other.m_kind8);
    std::swap(m_objectFlags, other.m_objectFlags);
    std::swap(m_recent, other.m_recent);
    std::swap(m_recentNext, other.m_recentNext);
    std::swap(m_area, other.m_area);
    std::swap(m_areaSet, other.m_areaSet);
    std::swap(m_updateLevel, other.m_updateLevel);
    std::swap(m_stepCode, other.m_stepCode);
    std::swap(m_unchanged, other.m_unchanged);
    std::swap(m_reports, other.m_reports);
    m_typeChanges.Swap(other.m_typeChanges);
}

void CUpdateInfo::Reset()
{
    Discard();
    if (CDataCacher *cache = m_owner->GetCache())
        cache->PurgeUnused();
    // A step opened while the one before was still being told of gave that step's
    // information back: it stays finished until its own reset.
    m_owner->Steps().SetMuted(m_owner->Steps().UnparkFinished());
    m_owner->SetResult(0, true);
}

void CUpdateInfo::Begin(std::intptr_t stepCode, int updateLevel)
{
    m_stepCode = stepCode;
    m_updateLevel = updateLevel;
    m_areaSet = false;
    m_area = Area();
}

void CUpdateInfo::MergeUpdateLevel(int level)
{
    if (level == 0)
        return;
    if (m_updateLevel == 0 || level < m_updateLevel)
        m_updateLevel = level;
}

void CUpdateInfo::MergeStepCode(std::intptr_t code)
{
    if (m_stepCode == 0)
        m_stepCode = code;
}

void CUpdateInfo::record(ListMap &lists, CDataUnknown *object, int flag)
{
    if (!object)
        return;
    auto it = lists.find(object->GetClassId());
    if (it == lists.end())
        return; // a class nobody lists: nothing at all
    AddObjectFlags(object, flag);
    it->second.push_back(object);
}

void CUpdateInfo::RecordCreated(CDataUnknown *object)
{
    record(m_created, object, ufCreated);
}

void CUpdateInfo::RecordDeleted(CDataUnknown *object)
{
    record(m_deleted, object, ufDeleted);
}

void CUpdateInfo::RecordDeletedUnfiled(CDataUnknown *object)
{
    if (!object)
        return;
    auto it = m_deleted.find(object->GetClassId());
    if (it == m_deleted.end())
        return;
    if (RecentTable *recent = reportedTableOf(object, ufDeleted)) {
        recent->table->InsertUnfiled(object, ufDeleted);
        object->AddRef();
    }
    it->second.push_back(object);
}

void CUpdateInfo::RecordDeletedLater(CDataUnknown *holder, int classId, int count,
                                     DeletedLaterFn list)
{
    if (!holder || !list || count <= 0 || m_deleted.find(classId) == m_deleted.end())
        return;
    m_reports += std::size_t(count);
    m_classFlags[classId] |= ufDeleted;
    holder->AddRef();
    m_deletedLater[classId].push_back({holder, list});
}

void CUpdateInfo::listDeletedLater(int classId)
{
    if (m_deletedLater.empty())
        return;
    auto found = m_deletedLater.find(classId);
    if (found == m_deletedLater.end())
        return;
    const std::vector<SDeletedLater> pending = std::move(found->second);
    m_deletedLater.erase(found);
    ObjectList &deleted = m_deleted[classId];
    std::vector<XPtr<CDataUnknown>> made;
    for (const SDeletedLater &entry : pending) {
        made.clear();
        entry.list(entry.holder, made);
        for (const XPtr<CDataUnknown> &object : made) {
            // Counted and flagged for the class when noted: filed alone here.
            RecentTable &recent = recentOf(classId);
            if (!recent.classWord)
                recent.classWord = &m_classFlags[classId];
            recent.table->InsertUnfiled(object.Get(), ufDeleted);
            object->AddRef();
            deleted.push_back(object.Get());
        }
        entry.holder->Release();
    }
}

void CUpdateInfo::RecordKind8(CDataUnknown *object)
{
    record(m_kind8, object, ufKind8);
}

CUpdateInfo::RecentTable *CUpdateInfo::reportedTableOf(CDataUnknown *object, int flags)
{
    ++m_reports;
    const int classId = object->GetClassId();
    if (classId == ciProject) {
        m_classFlags[classId] |= flags;
        return nullptr;
    }
    RecentTable &recent = recentOf(classId);
    if (!recent.classWord)
        recent.classWord = &m_classFlags[classId];
    *recent.classWord |= flags;
    return &recent;
}

void CUpdateInfo::AddObjectFlags(CDataUnknown *object, int flags)
{
    if (!object)
        return;
    RecentTable *recent = reportedTableOf(object, flags);
    if (!recent)
        return;
    auto [word, made] = recent->table->Insert(object, flags);
    if (made)
        object->AddRef();
    else
        *word |= flags;
}

void CUpdateInfo::removeFrom(ListMap &lists, int classId, CDataUnknown *object)
{
    auto it = lists.find(classId);
    if (it != lists.end())
        std::erase(it->second, object);
}

void CUpdateInfo::SetObjectFlags(CDataUnknown *object, int flags)
{
    if (!object)
        return;
    const int classId = object->GetClassId();
    if (classId != ciProject) {
        listDeletedLater(classId);
        CUpdateFlagTable &objects = *tableOf(classId, true);
        if (int *word = objects.Find(object)) {
            // An object is in a list only while its word has the list's bit.
            const int dropped = *word & ~flags;
            if (dropped & ufCreated)
                removeFrom(m_created, classId, object);
            if (dropped & ufDeleted)
                removeFrom(m_deleted, classId, object);
            if (dropped & ufKind8)
                removeFrom(m_kind8, classId, object);
            // The word loses bits (or goes with its object): a report filed once holds no more.
            if (dropped)
                m_owner->NextReportRound();
            if (flags == 0) {
                objects.Erase(object);
                object->Release();
                return;
            }
            *word = flags;
        } else if (flags != 0) {
            object->AddRef();
            objects.Insert(object, flags);
        }
    }
    m_classFlags[classId] |= flags;
}

void CUpdateInfo::MergeArea(const Area &area)
{
    if (!m_areaSet) {
        m_area = area;
        m_areaSet = true;
        return;
    }
    m_area.left = std::min(m_area.left, area.left);
    m_area.top = std::min(m_area.top, area.top);
    m_area.right = std::max(m_area.right, area.right);
    m_area.bottom = std::max(m_area.bottom, area.bottom);
}

void CUpdateInfo::ClearClassFlags(int classId, int flags)
{
    if (auto it = m_classFlags.find(classId); it != m_classFlags.end())
        it->second &= ~flags;
    m_owner->NextReportRound();
}

void CUpdateInfo::SetClassFlags(int classId, int flags)
{
    m_classFlags[classId] = flags;
    m_owner->NextReportRound();
}

std::vector<CDataUnknown *> CUpdateInfo::ReportedObjects(int classId)
{
    listDeletedLater(classId);
    std::vector<CDataUnknown *> objects;
    if (auto byClass = m_objectFlags.find(classId); byClass != m_objectFlags.end()) {
        objects.reserve(byClass->second.Size());
        for (const CUpdateFlagTable::Entry &entry : byClass->second.Entries()) {
            if (entry.object)
                objects.push_back(entry.object);
        }
    }
    // In address order, as ever: the work at the end of a step that goes through them (boxes
    // sorting their groups, among others) then meets objects made one after another in turn.
    std::sort(objects.begin(), objects.end());
    return objects;
}

void CUpdateInfo::MarkFinished()
{
    m_owner->Steps().SetMuted(true);
}

} // namespace kvx
