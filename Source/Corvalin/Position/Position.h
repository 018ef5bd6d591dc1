#pragma once

// CPosition: one box of one chart. A box that shows a record carries the record's id; the top
// box of a sub-chart tree has id -1, and group boxes (the assistant group, demote groups) have
// an id that is no record's. The box keeps its place in the tree (its holder is the parent box
// or the sub-chart), its ordered children with the assistant group first and the co-manager box
// next, its kind and flag word, its clone partner, its stored values and the references to the
// shared formats it is drawn with.
//
// A box is the most numerous object of a project, so its parts (connectors, field values and
// field formats) live in one sorted vector, and its references to shared formats with its own
// offsets and sizes in one small block made when one of them first changes: an empty field, and
// a box drawn with the chart's formats alone, cost nothing. The values of its own fields live in a
// compact table; a value object is made from its entry only when one is asked for as an object
// (found, listed, created over), and goes back into the table at the end of the step when nobody
// else holds it (PositionValues.cpp).

#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PartList.h"
#include "Corvalin/Position/DrawingBind.h"
#include "Corvalin/Position/PositionFlagWord.h"
#include "Smorvale/Model/XChBox.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CDataFactory;
class CFieldVal;
class CBoxStyle;
struct CDPoint;
class CHierarchy;
class CBranchLayout;
class CL6PosStyle;
class CLineStyle;
class CPosLayout;
class CPositionCreator;
class CShadowStyle;
class CSpacingStyle;
class CRecord;
class XChClamping;
class XChart;
class XUpdator;
struct CPositionRuleCache;

class CPosition final : public XChBox, public CDataHolded, public CDrawingBind
{
public:
    friend class CPositionCreator;

    /// Kinds of a box (`GetKind`); -1 until the box is attached.
    enum EKind : int {
        pkNone = -1,
        pkCoManager = 1,
        pkCoManaged = 2,
        pkAssistantBox = 3,
        pkSubordinate = 4,
        pkSubChartTop = 5,
        pkGroupBox = 6,
    };

    /// Bits of the flag word the box itself looks at.
    enum EFlag : std::uint32_t {
        pfOwnSubChart = 0x1,
        pfClone = 0x4,
        pfHasGroups = 0x8,
        pfExcluded = 0x10, ///< left out of a grouped view of the second kind
        pfDottedRing = 0x80,
        pfCollapsed = 0x100,
        pfHidden = 0x200,
        pfWithoutType5 = 0x400,
        pfMirroredOption = 0x2000,
        pfDemoteGroup = 0x4000,
        pfFreeForm = 0x100000,
        pfMultiRecord = 0x400000,
        pfRingLeader = 0x800000,
    };
    /// The flag bits a record box, a co-manager box and a group box take through the fields.
    static constexpr std::uint32_t recordBoxFlagMask = 0x3703f00;
    static constexpr std::uint32_t coManagerFlagMask = pfCollapsed;
    static constexpr std::uint32_t groupFlagMask = 0x34000;
    /// The bits a clone takes from its partner when it is paired.
    static constexpr std::uint32_t clonePairedMask = 0x8000f8;

    /// Shared format references, in the order the box writes them.
    enum EFormatSlot : int {
        fsStartArrow,
        fsEndArrow,
        fsLine,
        fsLineShadow,
        fsBack,
        fsBox,
        fsShadow,
        fsSpacing,
        fsLayout,
        fsInnerLayout,
        fsCount
    };
    /// What few boxes hold of their own: references to shared formats and the offsets and
    /// sizes the user gave the box. A box holds none until one of them first changes, and
    /// reads the defaults (no format, zeros) until then.
    struct OwnLook
    {
        std::array<XPtr<CDataUnknown>, fsCount> formats;
        std::array<double, 2> minSize{};
        std::array<double, 2> offsetA{};
        std::array<double, 2> branchOffset{};
        double maxWidth = 0;
    };
    /// The members few boxes use: the clone partner, the assistant group, the co-manager box,
    /// the rule cache and the box's own look. A box takes the block when the first of them is
    /// set and keeps it until it goes (a reference handed out stays valid); without it, the
    /// box answers none of them.
    struct Rare
    {
        CPosition *partner = nullptr;        ///< not counted
        CPosition *assistantGroup = nullptr; ///< counted in m_children
        XPtr<CPosition> coManagerBox;
        std::unique_ptr<CPositionRuleCache> ruleCache; ///< made when rules are first asked
        /// The box's own formats and offsets; null while it has none (ownLook gives the defaults).
        std::unique_ptr<OwnLook> ownLook;
        /// The connectors an undo took away with the box that no record of their own brings
        /// back: the redo of the box's arrival attaches these same objects again.
        std::vector<XPtr<CDataUnknown>> keptConnectors;
        /// The ids of the connectors the box implied when an undo took it away, made into
        /// objects only when the step's list of deleted objects is asked for: the redo has
        /// the box imply them again.
        std::uint8_t leftImplied = 0;
    };

    // XChPosition
    long GetID() override;
    int GetKind() override;
    std::uint32_t GetFlags(bool withConditions) override;
    /// The flag words as GetFlags(false) and GetFlags(true) answer them, and the offset of the
    /// position layout with conditional formats, from one question of the layout: what a
    /// layout run reads of every box.
    void GetRunLayoutWords(std::uint32_t &plain, std::uint32_t &withConditions, CDPoint &offset);
    int GetLevel() override;
    bool GetParent(XPtr<XChPosition> *out) override;
    bool GetChildren(XPtr<XIterator> *out) override;
    bool GetAssistant(XPtr<XChPosition> *out) override;
    bool GetSecondSpecial(XPtr<XChPosition> *out) override;
    void PlaceBefore(XChPosition *child, XChPosition *before) override;
    bool IsRemovable() override;
    void RemoveBranch() override;
    bool IsAttachable() override;
    int GetPositionState() override;
    bool GetReferenceFlag() override;
    bool GetSubChart(XPtr<XObj> *out) override;
    bool GetHierarchy(XPtr<XObj> *out) override;
    bool IsValid() override;
    std::int32_t GetBranchStyle() override;
    /// The assistant group.
    bool GetSideGroup(XPtr<XChPosition> *out) override;
    /// The multi-record group number; -1 for none.
    std::int32_t GetPeerGroupValue() override;
    void SetPeerGroup(bool on, std::int32_t value) override;
    // The sub-chart links the upkeep at the end of a step reads and makes again.
    /// The multi-record group number (peers of a group share it); -1 for none.
    int GetLevelNumber() override;
    /// The sub-chart the box's branch continues on (GetBranchSubChart).
    bool GetLinkedSubChart(XPtr<XChSubChart> *out) override;
    /// That sub-chart, made first (CreateSubChart, quick) when the box has none.
    bool MakeLinkedSubChart(XPtr<XChSubChart> *out) override;
    /// For a clone, the box it stands for.
    bool GetLinkedPosition(XPtr<XChPosition> *out) override;

    // XChRecordBox
    int GetSubordinateCountAll(int *assistants) override;
    int GetSubordinateAll(int index, XPtr<XChPosition> *out) override;
    int GetAssistantAll(int index, XPtr<XChPosition> *out) override;
    // Without the run-time casts of the interface's own answers: every box handed out is a
    // CPosition.
    XChRecordBox *SubordinateBox(int index, int *kind) override;
    XChRecordBox *AssistantBox(int index) override;
    XChRecord *ShownRecord() override;
    int GetParentAll(XPtr<XChPosition> *out) override;
    int GetManagerAll(XPtr<XChPosition> *out) override;
    bool GetRecord(XPtr<XChRecord> *out) override;
    bool GetClonePartner(XPtr<XChPosition> *out) override;
    bool GetTwin(XObj *chart, XPtr<XChPosition> *out) override;
    bool GetChart(XPtr<XChart> *out) override;

    // XChBox
    /// Renumbers the employee rows of a multi-row branch after a read or a rebuild.
    void NormalizeEmployeeRows() override;
    /// Puts the groups and ordinary children into the group order.
    void SortGroups() override;
    void ResetRuleCache() override;

    // Persistent base
    int GetClassId() override;
    CPosition *AsBox() override { return this; }
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
    ERecordFault ReadCheckedField(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    /// For a deletion: the change tracking's brackets of a removed box, open until the box has
    /// left.
    std::unique_ptr<IExternAction> GetExternActionPtr(EExtAction action) override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void WriteHeader(XAction &action) override;
    /// The box's formats through `mapper` (its record is its hierarchy's, found by id).
    void RemapRefs(XRecache &mapper) override;
    void WriteOwnFields(XAction &action) override;
    void WriteChildren(XAction &action) override;
    /// Its attributes name no object: the mark pass and forAllData skip them.
    void WriteObjectLinks(XAction &action) override { writeHeaderAndChildren(action); }
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;
    using CDataUnknown::GetFlags;
    // A field definition's notices go to the box's field format and value of that field only
    // (PositionFieldNotices.cpp).
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    void ApplyValueSubstitutions(int fieldDefId,
                                 std::shared_ptr<nsField::Score> substitutions) override;
    // Field definitions made, deleted or changing whose values they keep: the box makes,
    // drops or hands over its own values (CScenarioNotices).
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnFieldKindChanging(XObj *fieldDef, int newKind) override;
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;

    // Properties (PositionProps*.cpp)
    /// Fills `property` from the box; with `rules` the chart's rule set is applied on top.
    bool GetProp(XProperty *property, bool rules) override;
    void SetProp(XProperty *property) override;
    int GetPropIds(const int **ids) override;
    using CDataUnknown::GetProp;
    /// The box's style of one property kind, the caller's requested members filled: with
    /// `rules`, as the chart's rules give it; the branch layout never with them. False (and no
    /// members) when the box answers none (PositionTypedStyles.cpp).
    bool GetBranchLayout(CBranchLayout &style);
    bool GetSpacingStyle(CSpacingStyle &style, bool rules);
    bool GetPosLayout(CPosLayout &style, bool rules);
    bool GetBoxStyle(CBoxStyle &style, bool rules);
    bool GetShadowStyle(CShadowStyle &style, bool rules);
    bool GetL6PosStyle(CL6PosStyle &style, bool rules);
    /// Computes the rule cache from `rules` (null: no rules).
    void RefreshRuleCache(XChClamping *rules);
    /// The line style the chart's rules give the box's line; `out` defines nothing when no
    /// rule applies. Always true.
    bool GetRuleLineStyle(CLineStyle &out);
    /// A new version-6 layout root built for the box: a copy of the layout its position style
    /// gives (with `rules`, as the chart's rules give it). False and null when the box has none
    /// or no copy can be made (PositionBoxLayout.cpp).
    bool GetBoxLayout(XPtr<kvxl6::ILSBoxLayout> *out, bool rules);

    // Inner operations.
    /// The engine's box that `object` (a box's interface, as the model's walks and look-ups
    /// hand it) stands for, asked of the object's class; null for null and for any other class.
    static CPosition *Of(XObj *object)
    {
        CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
        return data ? data->AsBox() : nullptr;
    }
    /// The parent box; null for a top box.
    CPosition *ParentBox() const;
    /// The parent box, or its parent when the parent is a group box.
    CPosition *ParentBoxSkippingGroup() const;
    /// The chart's holder, the hierarchy; not counted.
    CDataUnknown *HierarchyOf() const;
    /// The same hierarchy as the engine's class; null when there is none or it is of another
    /// kind.
    CHierarchy *OwnHierarchy() const;
    /// The box of the same record (or the same sub-chart place) in `chart`; with a null chart
    /// the box itself, or its partner when it is a clone. Null when none.
    CPosition *FindTwin(CDataUnknown *chart);
    /// As FindTwin, but a box of the record in `chart` whose branch continues on a sub-chart
    /// of its own stands for its partner, the clone heading that sub-chart (a clone found
    /// stands for itself).
    CPosition *FindTwinOrSubChartTop(CDataUnknown *chart);
    /// The box after this one in its chart's dotted-line ring into `target`, and that box's
    /// clone partner into `targetPartner` (may be null); false and both null when the box is in
    /// no ring.
    bool GetDottedTarget(XPtr<XChPosition> *target, XPtr<XChPosition> *targetPartner);
    /// The drawings bound to the box, first bound first.
    void GetDrawings(XPtr<XIterator> *out) { GiveBoundDrawings(static_cast<XChBox *>(this), out); }

    CDataUnknown *ChartObject() const { return m_chart; }
    /// The chart as its interface; null when the box stands in no chart or its chart has none.
    XChart *ChartView() const;
    CPosition *Partner() const { return m_rare ? m_rare->partner : nullptr; }
    CPosition *AssistantGroup() const { return m_rare ? m_rare->assistantGroup : nullptr; }
    CPosition *CoManagerBox() const { return m_rare ? m_rare->coManagerBox.Get() : nullptr; }
    CRecord *Record() const { return m_record.Get(); }
    /// The person the record showed when the box took it: a hint for reading a field of every
    /// box, which may start on the person while it checks the record still shows it. Never
    /// followed unchecked: the record may have changed its person since.
    XChPerson *PersonHint() const { return m_personHint; }
    /// The child boxes in display order (assistant group, co-manager box when listed, others).
    const std::vector<XPtr<CPosition>> &Children() const { return m_children; }
    /// The first holder above the box that is no box (its sub-chart; null when there is none),
    /// remembered by the boxes on the way up until a box moves to another parent: asked for
    /// every box of a chain, it costs what a flat tree costs.
    CDataUnknown *SubChartHolder();
    std::uint32_t Flags() const { return m_flags; }
    std::int32_t AssistantStyle() const { return m_assistantStyle; }
    std::int32_t BranchStyle() const { return m_branchStyle; }
    int RowOrLevel() const { return m_rowOrLevel; }
    int MultiRecordGroup() const { return m_mrbGroup; }
    const std::array<double, 2> &MinSize() const { return ownLook().minSize; }
    double MaxWidth() const { return ownLook().maxWidth; }
    const std::array<double, 2> &OffsetA() const { return ownLook().offsetA; }
    const std::array<double, 2> &BranchOffset() const { return ownLook().branchOffset; }
    CDataUnknown *Format(EFormatSlot slot) const
    {
        const OwnLook *look = m_rare ? m_rare->ownLook.get() : nullptr;
        return look ? look->formats[slot].Get() : nullptr;
    }
    /// -1 while the rule cache is not computed (or was reset with the whole chart's).
    int RuleLayoutState() const;
    /// Sets or clears flag bits that their owners write straight into the word (the clone bit
    /// before attach, the grouped view's and the dotted-line table's bits).
    void SetFlagBits(std::uint32_t bits, bool on);
    bool IsRecordBox() const { return m_kind >= pkCoManaged && m_kind <= pkSubordinate; }
    /// A clone counts as one while its partner is there; a clone bit left without a partner
    /// is ignored until the partner comes back.
    bool IsClone() const { return (m_flags & pfClone) && Partner(); }
    /// A box that is no clone pairs with a clone of its record in its chart that waits for its
    /// partner (the partner's deletion undone); called when the box is attached.
    void PairWithWaitingClone();
    /// True while the project replays undo or redo: the dependent boxes restore themselves.
    bool IsReplaying() const;
    /// Lists the co-manager box right after the assistant group while other children follow
    /// it, and makes the record boxes after it co-managed, as the layout expects of a branch
    /// filled wholesale (PositionCoManagerListing.cpp). Answers whether anything was out of
    /// place.
    bool ListCoManagerFirst();

    // Box operations: the box's neighbours as its chart shows them, its multi-record group,
    // its sub-charts, and adding and removing boxes (PositionOps*.cpp). Navigation starts
    // from the source box (FindTwin without a chart); the ...All forms answer as the plain view.
    /// What AddBox adds next to the box.
    enum EAddWhat : int {
        awRightCoWorker = 0,
        awLeftCoWorker = 1,
        awSubordinate = 2,
        awAssistant = 3,
        awManager = 4,
    };
    int GetMultiRecordGroup() const;
    bool IsMultiRecordLeader();
    /// The first box of the parent's layout children with this box's group; not counted.
    CPosition *GetMultiRecordLeader();
    int GetMultiRecordMembers(XPtr<XIterator> *out);
    void GetLayoutChildren(XPtr<XIterator> *out);
    int GetSubordinateCount(int *assistants);
    int GetSubordinate(int index, XPtr<XChPosition> *out);
    void GetSubordinates(XPtr<XIterator> *out);
    void GetSubordinatesAll(XPtr<XIterator> *out);
    bool GetAssistantGroup(XPtr<XChPosition> *out);
    bool GetAssistantGroupAll(XPtr<XChPosition> *out);
    using XChPosition::GetAssistant;
    int GetAssistant(int index, XPtr<XChPosition> *out);
    /// The parent as the chart shows it (a parent whose branch continues on a sub-chart of its
    /// own stands as its clone in multi-sub-chart mode); answers its kind, -1 for none.
    int GetViewParent(XPtr<XChPosition> *out);
    int GetManager(XPtr<XChPosition> *out);
    bool GetCoManagerBox(XPtr<XChPosition> *out);
    bool GetCoManagerBoxAll(XPtr<XChPosition> *out);
    int GetEmployeeRow() const;
    int GetDemoteLevel() const;
    bool IsEditableRecordBox();
    using XChPosition::GetHierarchy;
    /// The chart's hierarchy, and the scenario that holds it.
    bool GetHierarchy(XPtr<XChHierarchy> *out);
    bool GetScenario(XPtr<XChScenario> *out);
    using XChPosition::GetSubChart;
    /// The sub-chart the box is drawn in.
    bool GetSubChart(XPtr<XChSubChart> *out);
    bool HasBranchSubChart2();
    bool GetBranchSubChart2(XPtr<XChSubChart> *out, XPtr<XChPosition> *top);
    bool GetBranchSubChart2Of(XPtr<XChSubChart> *out, XPtr<XChPosition> *top);
    bool GetBranchSubChart(XPtr<XChSubChart> *out, XPtr<XChPosition> *top);
    bool CanCreateSubChart(bool quick);
    bool CreateSubChart(XPtr<XChSubChart> *out, bool quick);
    void GetConnectors(XPtr<XIterator> *out);
    bool FindConnector(int id, XPtr<XObj> *out);
    /// The connector FindConnector finds (made from the implied one the first time, as it
    /// makes it), without a reference taken: the box keeps it. Null when the box holds none.
    CDataUnknown *ConnectorPart(int id);
    /// The field formats the box holds: those of the fields whose look differs from the
    /// design's.
    void GetFields(XPtr<XIterator> *out);
    /// The box's format of the field, or a stand-in that answers the design's look while the
    /// box holds none (see CFieldFmt::DesignLookOf).
    bool FindField(int fieldDefId, XPtr<XObj> *out);
    /// The stamp a stand-in for the design look of field `fieldDefId` made of `formats` takes:
    /// the one the field's stand-ins took before while the box's rule results stand (its
    /// values, rules and the look's formats unchanged), so that the conditional look resolved
    /// for one stand-in is found again for the next; otherwise `fresh`, kept from then on.
    std::uint64_t DesignLookStamp(int fieldDefId,
                                  const std::array<const CDataUnknown *, 4> &formats,
                                  std::uint64_t fresh);
    bool CanAddBox(int what);
    bool AddBox(int what, XPtr<XChPosition> *out);
    bool AddGroup(XPtr<XChPosition> *out, bool assistants);
    bool AddSubordinateWithId(XPtr<XChPosition> *out, int id, bool applyDefaults);
    void ApplyDefaultFormat(bool allCharts);
    /// Deletes a record box but keeps its subordinates where it stood; with `flags` bit 0 the
    /// box is emptied but stays.
    bool RemoveBox(int flags);

    // The values of the box's own fields (PositionValues.cpp).
    /// The stored value the box keeps for the field (from its table or its value object),
    /// without making an object; false when the box keeps no value of that field.
    bool ReadOwnValue(int fieldDefId, XVariant &out) const;
    /// The same without a copy where the box holds a value object: the object's stored value,
    /// or the table's value put into `scratch`; null when the box keeps no value of the field.
    const XVariant *OwnStoredValue(int fieldDefId, XVariant &scratch) const;
    /// Sets `seen` at the id of each field marked in `marks` (indexed by id) of which the box
    /// holds a value of its own that is not empty (in its table or as an object); an object of
    /// a field marked 2 counts even when empty.
    void NoteOwnValues(const std::vector<std::uint8_t> &marks, std::vector<std::uint8_t> &seen);
    /// Makes room in the box's table for `more` values beside those it keeps.
    void ReserveOwnValues(std::size_t more) { m_values.Reserve(m_values.Size() + more); }
    /// Applies one record of a value (CFieldVal's tags) quietly to the value the box keeps
    /// in its table, as the value object would take it; false, and nothing changed, when the
    /// box keeps no such entry or the result needs an object (the caller then uses one).
    bool StoreOwnValueQuiet(int fieldDefId, int tag, const void *data, int count);
    /// Files an empty value of the field in the table, as a new box keeps for each field whose
    /// values boxes keep; false when the box already keeps one or keeps no values.
    bool AddEmptyValue(int fieldDefId);
    /// Files in the table a copy of the value `from` keeps for the field (empty when it keeps
    /// none), as a clone starts with its partner's values; false when the box already keeps
    /// one, keeps no values, or the value needs an object (a link, a picture).
    bool AddValueLike(int fieldDefId, const CPosition &from);
    /// Takes the box's own value of the field out quietly, from the table or as the object a
    /// reader made of it (the undo of an empty value AddEmptyValue filed); false when the box
    /// keeps none.
    bool DropOwnValueQuiet(int fieldDefId);
    /// Takes the value objects that nobody else holds and that carry nothing but a value
    /// back into the table; answers how many. A reference the step's changes (`stepChanges`)
    /// keep to a value does not count: they keep the object, the box its value. `heldBack`
    /// tells whether a value that could go was held by another (an undo record, a caller).
    int FoldValues(XUpdator *stepChanges = nullptr, bool *heldBack = nullptr);
    /// Takes one value object back into the table when it carries nothing but a value and at
    /// most `otherHolders` references besides the box's are held to it; answers whether it
    /// went. The holders keep an object that is no longer the box's.
    bool FoldValue(CDataUnknown &value, int otherHolders);
    /// The values kept without objects.
    const CBoxValueTable &ValueTable() const { return m_values; }

protected:
    CPosition(CDataUnknown *holder, int id);
    ~CPosition() override;

private:
    friend class CPositionConnectors;
    friend class CPositionFields;
    friend struct CPositionStoredFields;
    friend class CPositionProps;
    friend class CPositionRows;
    friend class CPositionTreeLinks;

    CDataFactory *factory() const;
    /// The value object of the field made from its table entry; null when there is none.
    CFieldVal *materialiseValue(int fieldDefId);
    void materialiseAllValues();
    /// A value object to write a table entry through; not attached, not filed.
    XPtr<CDataUnknown> writingValue(std::size_t at);
    /// A value object of the field holding `value`; not attached, not filed.
    CFieldVal *transientValue(int fieldDefId, const XVariant &value, XPtr<CDataUnknown> &held);
    void writeValues(XAction &action);
    /// Notes the box for the folding of values at the end of the step.
    void noteValuesForFold();
    void report(CDataUnknown *object, int mask) const;
    /// An ExchAttr whose tag has no row in the box's record table: a structural write
    /// (CPositionFields::Apply) or the base's.
    void exchangeWithoutRow(int tag, const void *data, int count);
    void reportWithPartner(int mask);
    void bindRecord();
    void unbindRecord();
    /// Lets go of the record and the clone partner without recording anything: for a box that
    /// goes without being detached, which must not stay in their lists.
    void leaveRecordQuietly();
    /// Deletes the sub-chart the box's branch continues on, when it has one of its own.
    void deleteOwnSubChart(CDataFactory &own);
    /// Deletes every box below this one, recorded, without nesting one deletion in another.
    void deleteBranchBelow(CDataFactory &own);
    /// A new subordinate of a multi-row branch joins the last row, or opens the next one.
    void takeRowUnderMultiRowParent();
    bool acceptBox(CPosition *child);
    void removeBox(CPosition *child);
    /// Whether `box` is in this box's list of children; asks the list only when the box is
    /// marked as listed (PositionChildList.cpp).
    bool isListedHere(const CPosition &box) const;
    /// Whether a child with the id of `child` is listed: the box itself or another box of its
    /// record.
    bool listsChildWithIdOf(CPosition &child) const;
    /// Lists `child` at that place of the children, marked as listed.
    void listChild(std::size_t at, CPosition *child);
    /// Takes `child` out of the children (the last entry of it), its mark cleared.
    void unlistChild(CPosition *child);
    void reportTreeChange();
    /// The children after the assistant group and the listed co-manager box.
    std::size_t ordinaryStart() const;
    bool hasListedCoManager() const;
    /// Empties the rule cache when the chart reset every box's cache since it was filled;
    /// called before the cache is read or filled.
    void syncRuleEpoch();
    /// The box's own formats and offsets, or the defaults while it has none.
    const OwnLook &ownLook() const
    {
        return m_rare && m_rare->ownLook ? *m_rare->ownLook : noOwnLook();
    }
    /// The same, made for a change when the box has none yet.
    OwnLook &ownLookToChange();
    static const OwnLook &noOwnLook();
    /// The block of the members few boxes use, made when the box has none yet.
    Rare &rare();
    /// Setters of those members: a null set on a box without the block makes none.
    void setPartner(CPosition *partner);
    void setAssistantGroup(CPosition *group);
    void setCoManagerBox(CPosition *box);
    /// The rule cache; null while none is made.
    CPositionRuleCache *ruleCache() const { return m_rare ? m_rare->ruleCache.get() : nullptr; }
    /// The rule cache, made when the box has none yet.
    CPositionRuleCache &ruleCacheToChange();
    bool ruleEpochStale() const;
    /// Resets the rule caches of every box of the engine's own chart (of this box alone in
    /// any other chart): what a move changes reaches the whole moved branch and its siblings.
    void resetChartRuleCaches();
    /// The shown subordinate of that index in the present view; null when there is none.
    CPosition *subordinateAt(int index);

    CPartList m_parts;       ///< connectors, field values and field formats
    CBoxValueTable m_values; ///< values of fields that hold no object in m_parts
    std::vector<XPtr<CPosition>> m_children;
    XPtr<CRecord> m_record;
    XChPerson *m_personHint = nullptr; ///< see PersonHint; not counted
    std::unique_ptr<Rare> m_rare;      ///< null while the box uses none of those members
    CDataUnknown *m_chart = nullptr;   ///< not counted; its interface is asked when wanted
    CPositionFlagWord m_flags;
    std::int32_t m_assistantStyle = 21;
    std::int32_t m_branchStyle = 0;
    std::int32_t m_rowOrLevel = -1;
    std::int32_t m_mrbGroup = -1;
    std::int8_t m_kind = pkNone;
    std::int8_t m_ruleLayoutState : 2 = -1; ///< -1 not computed, else 0 or 1
    /// The box's connectors came without records of their own: made from the ids it implied,
    /// by nothing any undo takes back (CPositionConnectors).
    std::uint8_t m_connectorsUnrecorded : 1 = 0;
    /// What layouts wrote into connectors the box implies still (CPositionConnectors): the
    /// hidden flag of ids 0 to 3 and the second arrow of id 1, one bit each.
    std::uint8_t m_connectorsLaidOut : 5 = 0;
    bool m_foldNoted = false;      ///< noted for the folding of values at the end of the step
    std::uint8_t m_listed : 1 = 0; ///< in its parent box's children (listChild, unlistChild)
    /// The ids of the connectors the box holds without objects yet, one bit each.
    std::uint8_t m_connectorsImplied : 7 = 0;
    std::uint32_t m_ruleEpoch = 0;      ///< the chart's RuleEpoch when the rule cache was filled
    std::uint32_t m_subChartEpoch = 0;  ///< the tree's count when m_subChart was found; 0: none
    CDataUnknown *m_subChart = nullptr; ///< see SubChartHolder; not counted
};

/// Resets the rule cache of `box` when it is a box of this engine; anything else is left alone.
void ResetRuleCacheOf(XObj *box);

} // namespace kvx
