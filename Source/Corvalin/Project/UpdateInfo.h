#pragma once

// CUpdateInfo: the project's collection of what happened in the running step, read by
// observers once the outermost step has ended. It keeps, per class, the objects created and
// deleted in the step, and a flag word per reported object and per class. Each reported object
// is held by one counted reference until the collection is reset. The work of a reset grows
// with the objects reported in the step, never with the size of the project.

#include "Corvalin/Model/TypeChange.h"
#include "Corvalin/Project/UpdateInfoFlags.h"
#include "Platform/Heap/PageBlocks.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XPtr.h"

#include <cstddef>
#include <map>
#include <vector>

namespace kvx {

class CDataUnknown;
class CProject;

class CUpdateInfo final : public XUpdator
{
public:
    explicit CUpdateInfo(CProject *owner);
    ~CUpdateInfo() override;
    CUpdateInfo(const CUpdateInfo &) = delete;
    CUpdateInfo &operator=(const CUpdateInfo &) = delete;

    // XObj: owned by the project, not counted.
    unsigned long AddRef() override { return static_cast<unsigned long>(-1); }
    unsigned long Release() override { return static_cast<unsigned long>(-1); }

    // XUpdator
    int GetObjectFlags(XObj *object) override;
    bool GetObjects(int kind, int classId, XPtr<XIterator> *out) override;
    XProject *GetProject() override;
    bool HasChanges() override { return !m_unchanged; }
    bool GetTypeChanges(std::map<XObj *, const ITypeChange *> &out) override;
    int GetUpdateLevel() override { return m_updateLevel; }
    int GetStatus() override;
    std::intptr_t GetStepCode() override { return m_stepCode; }
    Area &GetChangedArea(Area &out) override;
    void Reset() override;

    // Recording, by the project.
    void Begin(std::intptr_t stepCode, int updateLevel);
    void MergeUpdateLevel(int level);
    void SetUpdateLevel(int level) { m_updateLevel = level; }
    /// Keeps the first non-zero code of the step.
    void MergeStepCode(std::intptr_t code);
    void RecordCreated(CDataUnknown *object);
    void RecordDeleted(CDataUnknown *object);
    /// As RecordDeleted, for an object made just now for the step's list of deleted objects,
    /// which no report can have named yet: it is filed without a search.
    void RecordDeletedUnfiled(CDataUnknown *object);
    /// `count` deleted objects of `classId` that `holder` made none of yet, counted and
    /// flagged for their class now: `list` makes them, filed as RecordDeletedUnfiled files
    /// them, when the list or a flag of that class's objects is first asked for (the holder is
    /// held till then); a reset before that makes none.
    using DeletedLaterFn = void (*)(CDataUnknown *holder, std::vector<XPtr<CDataUnknown>> &out);
    void RecordDeletedLater(CDataUnknown *holder, int classId, int count, DeletedLaterFn list);
    void RecordKind8(CDataUnknown *object);
    void AddObjectFlags(CDataUnknown *object, int flags);
    void SetObjectFlags(CDataUnknown *object, int flags);
    /// Flags a whole class without naming an object.
    void AddClassFlags(int classId, int flags) { m_classFlags[classId] |= flags; }
    /// Replaces the class-flags entry of a class.
    void SetClassFlags(int classId, int flags);
    /// Clears bits of a class's class-flags entry (an absent entry stays absent).
    void ClearClassFlags(int classId, int flags);
    /// The objects of a class reported in the step, in address order; not counted, so a caller
    /// that changes their words holds them first.
    std::vector<CDataUnknown *> ReportedObjects(int classId);
    void MergeArea(const Area &area);
    void SetUnchanged(bool unchanged) { m_unchanged = unchanged; }
    /// The project ignores notices from now until the next Reset.
    void MarkFinished();
    /// Empties what the step collected without touching the project.
    void Discard();
    /// Exchanges everything a step collected (its lists, flags, area, level, code and type
    /// changes) with `other`; the owner stays.
    void SwapRecords(CUpdateInfo &other) noexcept;
    /// How many object reports the step filed (each report counts, also one that names an
    /// object reported before): what the step's observers are told, before it is merged.
    std::size_t ReportCount() const { return m_reports; }
    /// The type changes of field definitions and constants in the step.
    CTypeChangeLog &TypeChanges() { return m_typeChanges; }

private:
    /// Lists of a hundred thousand objects in a large step: their blocks are pages given back
    /// when the step's lists are let go (Discard).
    using ObjectList =
        std::vector<CDataUnknown *, zt::platform::PageBlockAllocator<CDataUnknown *>>;
    using ListMap = std::map<int, ObjectList>;

    void record(ListMap &lists, CDataUnknown *object, int flag);
    /// Files the objects of `classId` noted by RecordDeletedLater.
    void listDeletedLater(int classId);
    static void removeFrom(ListMap &lists, int classId, CDataUnknown *object);
    /// The flag table of a class, made when `make`; null when there is none.
    CUpdateFlagTable *tableOf(int classId, bool make);

    ListMap m_deleted;
    struct SDeletedLater
    {
        CDataUnknown *holder; ///< counted
        DeletedLaterFn list;
    };
    /// By class: a question about another class passes them by at once.
    std::map<int, std::vector<SDeletedLater>> m_deletedLater;
    ListMap m_created;
    ListMap m_kind8;
    std::map<int, CUpdateFlagTable> m_objectFlags; ///< each object filed holds a reference
    /// The tables last asked for: a value change reports a chart, a box, its sub-chart and a
    /// person in turn, so a few classes alternate. Map nodes stay until the map is emptied.
    struct RecentTable
    {
        int classId = 0;
        CUpdateFlagTable *table = nullptr;
        /// The class's entry of the step's class flags, found at the class's first report
        /// through the slot (entries are never taken out, so the pointer holds).
        int *classWord = nullptr;
    };
    static constexpr std::size_t recentTables = 6;
    RecentTable m_recent[recentTables];
    std::size_t m_recentNext = 0;
    /// The slot of the tables last asked for that holds the class, made when there is none.
    RecentTable &recentOf(int classId);
    /// Counts a report of `flags` on `object` and adds them to its class's word: the table
    /// that files the object, null for the project (its class word alone).
    RecentTable *reportedTableOf(CDataUnknown *object, int flags);
    Area m_area;
    bool m_areaSet = false;
    int m_updateLevel = 0;
    std::intptr_t m_stepCode = 0;
    CProject *m_owner; ///< not counted
    bool m_unchanged = true;
    std::size_t m_reports = 0;
    CTypeChangeLog m_typeChanges;
};

} // namespace kvx
