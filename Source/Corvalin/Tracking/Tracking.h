#pragma once

// CTracking: the project's change tracking. While it is switched on, every change that a
// tracked user operation makes is recorded a second time, beside the project's undo step; when
// the outermost operation ends the recorded steps become one tracked change (a CTrackItem)
// with one tracked doing (CTrackDoing) per step. Model code marks operations and steps with
// the scope guards of TrackScopes.h. The tracking, its items and its doings are stored with
// the project, newest item first.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/TrackingLog.h"
#include "Corvalin/Tracking/TrackRecorder.h"
#include "Smorvale/Model/XChTracking.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;
class CDoing;
class CTrackDoing;
class CUndoComparer;
class CTrackItem;

class CTracking final : public CDataHolded, public XChTracking, public XTrackingLog
{
public:
    friend class TClassCreator<CTracking>;
    friend struct CTrackingFields;

    static constexpr int tagFlags = 20;
    static constexpr int tagIdentify1 = 36;
    static constexpr int tagIdentify2 = 52;
    static constexpr int tagIdentify3 = 68;
    static constexpr int tagInformation = 81; ///< read and ignored
    static constexpr int tagTrackedChart = 100;
    /// Reorders of items or doings: (child, anchor) with the child's class as count.
    static constexpr int tagPlaceBefore = -20;
    static constexpr int tagPlaceAfter = -36;
    /// The identify fields before the view library chooses them.
    static constexpr std::int32_t identifyUnchosen = -2;

    /// One entry of the object index: a model object of a followed class that a change record
    /// of `doing` names, with the record's property and operation (drkValue, drkReference,
    /// drkLife). The entry holds one reference on the object.
    struct SIndexEntry
    {
        XPtr<CDataUnknown> object;
        int property = 0;
        int operation = 0;
        CTrackDoing *doing = nullptr;
    };
    /// Keyed by object identity; the entries of one object keep the order they were added in.
    using ObjectIndex = std::multimap<CDataUnknown *, SIndexEntry>;
    /// The property of the entry that a removal adds for the removed box's manager.
    static constexpr int managerEntryProperty = 12;
    /// The property of the entry that the making of a person's field value adds for the
    /// person, so that the change depends on the person's add and deletion like one of the
    /// person's own members.
    static constexpr int holderEntryProperty = 13;

    /// Visits index entries (FindIndexEntry): answers true for the entry it looks for.
    class IHashEnumer
    {
    public:
        virtual bool OnEntry(const SIndexEntry &entry) = 0;

    protected:
        ~IHashEnumer() = default;
    };
    /// Collects the doings that given doings depend on (GetDependentDoings).
    class IDoingsCollector
    {
    public:
        /// Where Collect appends what it finds; each doing once, in the order found.
        virtual void SetResult(std::vector<CTrackDoing *> *result) = 0;
        virtual bool Collect(CTrackDoing *doing) = 0;

    protected:
        ~IDoingsCollector() = default;
    };
    /// Chooses the items a RejectAll rolls back.
    class IItemFilter
    {
    public:
        virtual bool Accepts(CTrackItem *item) = 0;

    protected:
        ~IItemFilter() = default;
    };
    class CObjectCollector;
    class CObjectDelCollector;
    /// Looks at each new item before the tracking goes on with it.
    class CItemInspector;
    /// The readable description of a deleted box or person (made by the change descriptions).
    class CDelHumInfo;

    /// The change tracking of the project `member` belongs to; null when it has none.
    static CTracking *Of(CDataUnknown *member);

    // XChTracking
    /// Applies a choice to tracked changes (one item or an iterator over items), newest first:
    /// operation 1 rejects them (their changes are rolled back); any other accepts them: the
    /// changes stay and their records go.
    void ApplyOperation(int operation, XObj *targets) override;
    void RaiseNesting() override { Suspend(); }
    void LowerNesting() override { Resume(); }
    void SuspendTracking() override { Suspend(); }
    void ResumeTracking() override { Resume(); }
    void SetReplay(bool on) override { m_replaying = on; }
    bool IsOn() override { return m_flags != 0; }
    bool IsSuspended() override { return m_suspended != 0; }
    bool IsEmpty() override { return m_items.empty(); }
    void GetItems(XPtr<XIterator> *out) override;
    bool FindItem(int id, XPtr<XObj> *out) override;
    bool SetTrackedChart(int chartId) override;
    bool AcceptAll() override;
    /// The items the change list shows: those that still stand on their own (a deletion
    /// and a later add of the same box, two assignments to one box, an edit or move of
    /// what an add made are left out), in list order. The items themselves stay.
    void GetEffectiveItems(XPtr<XIterator> *out);
    /// Rejects, one after the other, the items `filter` accepts and that can be rejected on
    /// their own (scanning from the front again after each), then accepts every item left.
    /// One step of the history; false when there were no items.
    bool RejectAll(IItemFilter *filter);
    /// Whether `item` can be rejected without rejecting another item first (and, for an
    /// assignment, whether its box still shows what the assignment left). Changes nothing.
    bool CanReject(CTrackItem *item);
    /// Rolls `item` back, after the items it depends on (a deletion of what it changed);
    /// then accepts the items that changed what a rolled-back add created. One step of the
    /// history, untracked. True.
    bool Reject(CTrackItem *item);
    /// Makes `item` permanent, after the items it depends on (for a deletion, every other
    /// change of the deleted object): their doings and the items go. One step of the
    /// history. True.
    bool Accept(CTrackItem *item);
    /// Applies a choice to `items`, newest first, skipping those already gone: mode 1 rejects,
    /// any other accepts.
    void ApplyToItems(int mode, const std::vector<CTrackItem *> &items);
    /// The doings that `doings` depend on under `search`, without `doings` themselves, in the
    /// order found, into `out` (replaced). False, `out` untouched, for an empty list.
    virtual bool GetDependentDoings(const std::vector<CTrackDoing *> &doings,
                                    std::vector<CTrackDoing *> &out, IDoingsCollector &search);

    // Dependencies between items
    class CRejectSearch;
    class CAcceptSearch;
    class CAddRejectSearch;
    class IDependEnumer;
    class CDependEnumer;
    class CRejectCollector;
    class CAcceptCollector;
    class CRejectApplier;
    class CAcceptApplier;
    /// Newest item first (descending id).
    struct SNewestFirst
    {
        bool operator()(const CTrackItem *a, const CTrackItem *b) const;
    };
    using ItemSet = std::set<CTrackItem *, SNewestFirst>;
    /// Hands `item` and every item it depends on, recursively, to `enumer`, each once and
    /// dependencies first (newest dependency first). A cycle of dependencies ends the walk
    /// at the item met again.
    void EnumDepend(CTrackItem *item, IDependEnumer &enumer);
    /// Makes the doing of recorded step `step` (kind `kind`), filed under the newest item.
    bool CreateDoing(XPtr<CTrackDoing> *out, int kind, const CSelfDestroyDoing &step);
    /// The first item (newest first) `comparer` matches; null when its key is unset.
    CTrackItem *FindMatchingItem(CUndoComparer &comparer);
    /// The newest other edit or move of what `item` edits or moves, made of one doing.
    CTrackItem *FindMergeCandidate(CTrackItem *item);
    /// Keeps the answers of CanReject while it lives (one build of a list), on `tracking`.
    class CCanRejectCache
    {
    public:
        explicit CCanRejectCache(CTracking &tracking);
        ~CCanRejectCache();
        CCanRejectCache(const CCanRejectCache &) = delete;
        CCanRejectCache &operator=(const CCanRejectCache &) = delete;

    private:
        CTracking &m_tracking;
        std::unordered_map<const CTrackItem *, bool> m_answers;
        std::unordered_map<const CTrackItem *, bool> *m_outer;
    };

    // The object index: which tracked objects each doing's records name.
    /// Adds the entries of the records of `step` for `doing`; false only for a null doing.
    bool IndexDoing(CTrackDoing *doing, CDoing *step);
    /// Removes the entries of `doing`; every entry for null.
    void UnindexDoing(CTrackDoing *doing);
    /// The first entry `visitor` answers true for, in index order; null at the end.
    const SIndexEntry *FindIndexEntry(IHashEnumer &visitor) const;
    /// The first entry of `object` with that property and operation (as FindIndexEntry would
    /// find it, without walking the other objects' entries); null when none.
    const SIndexEntry *FindObjectEntry(CDataUnknown *object, int property, int operation) const;
    const ObjectIndex &Index() const { return m_index; }
    /// The index entries of `doing`, in the order they were added; null when it has none.
    const std::vector<ObjectIndex::iterator> *EntriesOf(const CTrackDoing *doing) const;
    /// Whether objects of `classId` are followed by the object index.
    bool IsTrackedClass(int classId) const;

    // XTrackingLog: the project's records, copied into the running tracked step
    bool IsActive() override;
    void RecordFieldChange(CDataUnknown *object, int tag, const void *oldData, const void *newData,
                           int oldCount, int newCount) override;
    void RecordFieldOld(CDataUnknown *object, int tag, const void *oldData, int count) override;
    void RecordFieldNew(CDataUnknown *object, int tag, const void *newData, int count) override;
    void RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                         CDataUnknown *newRef) override;
    void RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *oldRef) override;
    void RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *newRef) override;
    void RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                 CDataUnknown *oldRef) override;
    void RecordChildChange(CDataUnknown *object, int code, CDataUnknown *linked,
                           int state) override;

    // Brackets (through the scope guards)
    void BeginOperation(int kind);
    void EndOperation();
    void BeginStep(int kind);
    void EndStep();
    void Suspend() { ++m_suspended; }
    void Resume() { --m_suspended; }
    bool IsReplaying() const { return m_replaying; }
    int OperationDepth() const { return m_operationDepth; }

    /// The branch style that new doings of box moves and removals take (set by the co-manager
    /// track solver of the hierarchy's edits; kept by the item inspector).
    std::int32_t StyleValue() const;
    void SetStyleValue(std::int32_t value);

    /// Reading the tracking begins (true) or ends (false); its end replays the doings that
    /// hold live steps. Answers whether the state changed.
    bool SetLoading(bool loading);
    bool IsLoading() const { return m_loading; }
    /// Keeps `object` alive for as long as the tracking lives (once).
    void KeepObject(CDataUnknown *object);
    const std::vector<XPtr<CDataUnknown>> &KeptObjects() const { return m_kept; }

    const std::vector<XPtr<CTrackItem>> &Items() const { return m_items; }
    const std::vector<XPtr<CTrackDoing>> &Doings() const { return m_doings; }
    CTrackItem *ItemById(int id) const;
    CTrackDoing *DoingById(int id) const;
    std::int32_t TrackedChart() const { return m_trackedChart; }
    /// The inspector that looks at each new item.
    CItemInspector &Inspector() const { return *m_inspector; }
    std::int32_t IdentifyField(int index) const { return m_identify.at(index); }

    // XDataUnknown
    int GetClassId() override;
    CTracking *AsTracking() override { return this; }
    bool GetProp(XProperty *property, bool mode) override;
    void SetProp(XProperty *property) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;
    void Finalize() override;

    // CDataHolded
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;

private:
    CTracking(CDataUnknown *holder, int id);
    ~CTracking() override;

    bool records() const;
    void changed();
    bool takeInt(int tag, std::int32_t &field, const void *data);
    void reorder(int tag, const void *data, int classId);
    /// Makes the tracked change of the ended operation from the queued steps.
    void makeItem();
    /// Folds the queued steps of an edit into the earlier edit of the same value, as the item
    /// inspector would fold their item, without making the item: answers whether it did.
    bool foldRecordedEdit(const std::vector<CTrackRecorder::PendingStep> &steps);
    void deleteEverything();
    void forget(CDataUnknown *child);
    void loadReplay();

    std::vector<XPtr<CDataUnknown>> m_kept;
    int m_operationDepth = 0;
    int m_stepDepth = 0;
    int m_suspended = 0;
    bool m_loading = false;
    bool m_replaying = false;
    std::uint16_t m_operationKind = 0;
    std::vector<XPtr<CTrackItem>> m_items; ///< newest first
    std::vector<XPtr<CTrackDoing>> m_doings;
    /// The listed items and doings by id (every new item and doing is looked up by id).
    std::unordered_map<int, CTrackItem *> m_itemById;
    std::unordered_map<int, CTrackDoing *> m_doingById;
    std::int32_t m_flags = 0;
    std::array<std::int32_t, 3> m_identify{identifyUnchosen, identifyUnchosen, identifyUnchosen};
    std::int32_t m_trackedChart = -1;
    CTrackRecorder m_recorder;
    ObjectIndex m_index;
    /// The entries of each doing in the index, so that a doing leaves it without a walk.
    std::unordered_map<const CTrackDoing *, std::vector<ObjectIndex::iterator>> m_doingEntries;
    std::array<std::uint8_t, 64> m_trackedClasses{}; ///< index: class id + 64
    std::unique_ptr<CItemInspector> m_inspector;
    /// The kept CanReject answers while a list is built (CCanRejectCache); null otherwise.
    std::unordered_map<const CTrackItem *, bool> *m_canRejectAnswers = nullptr;
};

} // namespace kvx
