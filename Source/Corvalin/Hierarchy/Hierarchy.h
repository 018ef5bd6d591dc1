#pragma once

// CHierarchy: one organisation of a scenario, independent of how it is drawn. It holds the
// records (one per box of the organisation), the charts that draw it, the auxiliary-line
// formats between records, the staging-area items of persons taken out of it, and its rule
// set and rule item. It is the root of the record tree and the end of auxiliary lines that
// do not end at a record.

#include "Corvalin/Hierarchy/AuthorBlock.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ChildContainers.h"
#include "Corvalin/Model/IdPairTable.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChHierarchyEdit.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CHierarchy : public XChHierarchy,
                   public XChAuxBox,
                   public XChHierarchyEdit,
                   public CDataTNamed
{
public:
    class Creator;

    // XChBackBone
    /// A hierarchy has no peers: an empty iterator and 0.
    int GetPeers(XPtr<XIterator> *out) override;
    /// The top-level records, read from the first chart.
    int GetDown(XPtr<XIterator> *out) override;

    // XChHierarchy
    int AddChart(XPtr<XChart> *out) override;
    /// Each box that shows a record of the hierarchy, record by record.
    void VisitPositions(PositionFn fn, void *data) override;
    int GetScenario(XPtr<XChScenario> *out) override;
    void GetCharts(XPtr<XIterator> *out) override;
    /// The charts GetCharts hands out, in id order, without an iterator: for the edits that
    /// repeat themselves in every chart.
    std::vector<XPtr<CDataUnknown>> ChartsInIdOrder();
    bool GetChart(int id, XPtr<XChart> *out) override;
    int CreateChart(XPtr<XChart> *out) override;
    void GetRecords(XPtr<XIterator> *out) override;
    bool GetRecord(int id, XPtr<XChRecord> *out) override;
    bool GetRecordPositions(int recordId, XPtr<XIterator> *out) override;
    bool IsEmpty() override;
    int GetClamping(XPtr<XObj> *out) override;
    int CreateStagingItem(XPtr<XObj> *out) override;
    bool GetStagingItem(int id, XPtr<XObj> *out) override;
    void GetStagingItems(XPtr<XIterator> *out) override;
    /// Makes a new rule item (id 0) in one undoable step; it becomes the hierarchy's rule item
    /// (an earlier one stays among the objects). The item goes into `target` and its design
    /// list into `designList` (either may be null); false when nothing was made.
    bool CreateRuleItem(XPtr<XObj> *target, XPtr<XObj> *designList);

    // XChHierarchyEdit: each edit repeated in every chart (HierarchyEdits/HierarchyEditOps.cpp,
    // beside the edits it hands the boxes to)
    void AttachPosition(XChPosition *position, XChPosition *reference, int mode) override;
    void AttachGroup(XChPosition *group, XChPosition *reference, int mode) override;
    bool CreateGroup(XChPosition *parent, XPtr<XChPosition> *out) override;
    bool CreateSideGroup(XChPosition *parent, XPtr<XChPosition> *out) override;
    void MoveUnder(XChPosition *position, XChPosition *parent) override;
    void MoveBefore(XChPosition *position, XChPosition *before, int tag) override;
    void SetBranchStyle(XChPosition *position, std::int32_t style, long id) override;
    void SetBranchStyleEverywhere(XChPosition *position, std::int32_t style) override;
    int AddBoxInCharts(XChPosition *position, int kind, int id, XPtr<XChPosition> *out) override;
    void DeleteBoxInCharts(XChPosition *position) override;
    int CreateAuxLine(int id) override;
    void SetDemoteGroup(XChPosition *position, bool make, std::int32_t style, long id,
                        bool copyFormats) override;
    bool ApplyParentFormats(XChPosition *position, XObj *chart) override;
    bool ApplyDefaultFormat(XChPosition *position, XObj *chart) override;
    bool SetMultiRecordBox(XChPosition *position, bool on, std::int32_t group) override;

    // XChAuxBox
    XChPosition *GetBoxInSubChart(XChSubChart *subChart) override;
    XChAuxBox *GetAuxBoxOf(XChPosition *box) override;
    int GetAuxId() override;

    // Persistent base
    int GetClassId() override;
    CHierarchy *AsHierarchy() override { return this; }
    /// The engine's hierarchy that `object` stands for, asked of the object's class; null for null
    /// and for any other class.
    static CHierarchy *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsHierarchy() : nullptr;
    }
    std::int64_t GetKey64() override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    void SetKeyNumber(int number) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldKindChanging(XObj *fieldDef, int newKind) override;
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    void WriteChildren(XAction &action) override;

    // The persons' memory of which person a record named, read when the record comes again.
    void SetRecordPerson(int recordId, int personId) { m_recordPersons.Set(recordId, personId); }
    void ForgetRecordPerson(int recordId) { m_recordPersons.Erase(recordId); }
    int FindRecordPerson(int recordId) const;
    /// The record of that id, uncounted; null when there is none. What GetRecord finds, for
    /// the engine's own boxes, which bind their records as they join.
    CRecord *RecordAt(int id);

    /// Whether the project works in this hierarchy now.
    bool IsCurrent();
    /// Makes this the project's current hierarchy, at a copy of `place` (none for null), as a
    /// recorded project command; nothing when it is current already.
    void MakeCurrent(const XVariant *place);
    /// Moves the project's current place to a copy of `place`; false (nothing changed) when
    /// this hierarchy is not current or there is no place.
    bool SetCurrentPlace(const XVariant *place);

    int SerialNumber() const { return m_serialNumber; }
    /// The author block of the chart file this hierarchy was read from as the current one
    /// (Hierarchy/HierarchyRestore.h); the empty block (-1, -1, no dates) otherwise.
    const CAuthorBlock &AuthorBlock() const { return m_authorBlock; }
    CDataUnknown *RuleSet() const { return m_ruleSet.Get(); }
    CDataUnknown *RuleItem() const { return m_ruleItem.Get(); }

protected:
    CHierarchy(CDataUnknown *holder, int id);
    ~CHierarchy() override;

private:
    friend class CHierarchyRestore;

    /// The codes the undo record of a given-up current hierarchy is called with.
    enum ECurrentHook : int {
        hookFree = 0,       ///< the record goes: the captured place is freed
        hookRestore = 1,    ///< undo: current again at the captured place
        hookClear = 2,      ///< redo: the project works in no hierarchy
        hookCapture = 1024, ///< recorded: answers a copy of the project's place
    };
    static std::intptr_t CurrentHook(int code, CDataUnknown *object, std::int32_t context,
                                     std::intptr_t data);
    /// Gives up being current, recorded so that undo makes it current again.
    void leaveCurrent();
    /// The map that keeps children of that class; null for other classes.
    CChildMap<CDataUnknown> *mapOf(int classId);
    /// Moves a top staging-area item for a move message and records the move.
    void moveStagingItem(int tag, CDataUnknown *item, CDataUnknown *neighbour);
    /// Calls `fn` for every chart in id order.
    template <class Fn> void forEachChart(Fn &&fn);

    CChildMap<CRecord> m_records;
    CChildMap<CDataUnknown> m_auxFormats;
    CChildMap<CDataUnknown> m_charts;
    CChildList<CDataUnknown> m_stagingItems; ///< the top items, in display order
    int m_serialNumber = 0;
    XPtr<CDataUnknown> m_ruleItem;
    XPtr<CDataUnknown> m_ruleSet;
    CIdPairTable m_recordPersons;
    CAuthorBlock m_authorBlock;
};

} // namespace kvx
