#pragma once

// CZTGroupBox: one node of a chart's tree, standing for one position of the sub-chart. It knows
// its parent and its children (which it owns: deleting the root deletes the tree), the
// connector segments joining it to its children and the layout state the outline engine writes
// into it. A plain group box is a node without a box (a group position, or the root made above
// a branch shown alone); CZTBox is the node that paints a box. Walks, offsetting, visibility
// and destruction go without recursion over the tree's depth, so charts of any depth are safe.

#include "Platform/Gdi/Geometry.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTNodeContour.h"
#include "Tessarin/Layout/LayoutInterfaces.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CZTBox;
enum class EZTEditAction : int;
class CLayoutInfo;
class CLineStyle;
class XChPosition;

/// Walk flags of the tree walks.
enum EWalkFlag : int {
    wfHidden = 0x1,      ///< visit hidden boxes
    wfCollapsed = 0x2,   ///< enter collapsed branches
    wfRecordBoxes = 0x4, ///< visit the record boxes of multi-record boxes
    wfSkipClones = 0x8,  ///< leave clones out (ForEachBox only)
};

/// What ForEachBox calls for each node it visits.
using ForEachBoxFn = void (*)(CZTGroupBox *node, void *data);
/// What FindFirstOf asks of each node it visits; non-zero ends the walk there.
using FindFirstOfFn = int (*)(CZTGroupBox *node, void *data);

/// The position kinds a node looks at.
enum EZTPositionKind : int {
    zpkCoBox = 1,
    zpkCoManager = 2,
    zpkAssistant = 3,
    zpkBox = 4,
    zpkRoot = 5,
    zpkGroup = 6,
};

/// The bits of a position's flag word a node reads.
enum EZTPositionFlag : std::uint32_t {
    zpfClone = 0x4,
    zpfIntermediate = 0x20,
    zpfFieldsNotDrawn = 0x40,
    zpfCollapsed = 0x100,
    zpfHidden = 0x200,
    zpfRecAutoWidth = 0x800,
    zpfRecAutoHeight = 0x1000,
    zpfDemoteGroup = 0x4000,
    zpfFreeForm = 0x100000,
    zpfMultiRecord = 0x400000,
};

class CZTGroupBox : public CZTElement, public CZTNodeContour
{
public:
    /// Layout flag bits.
    enum ELayoutFlag : std::uint32_t {
        lfFieldsLeft = 0x1,
        lfFieldsRight = 0x2,
        lfFilled = 0x4,
        lfAutoWidth = 0x10,
        lfAutoHeight = 0x20,
        lfAutoWidthDropped = 0x40,
        lfAutoHeightDropped = 0x80,
        /// The node is a box (CZTBox, which sets it as it is made; every reset keeps it):
        /// left out of GetLayoutFlags, read by IsBoxNode.
        lfBox = 0x100,
    };

    /// Appends itself to `parent`'s children when a parent is given, and to `chart`'s index.
    CZTGroupBox(IElementHost *chart, CZTGroupBox *parent, XChPosition *position);
    ~CZTGroupBox() override;
    CZTGroupBox(const CZTGroupBox &) = delete;
    /// Nodes come from the chart library's node blocks (see NodePool_p.h).
    static void *operator new(std::size_t size);
    static void operator delete(void *node, std::size_t size);
    CZTGroupBox &operator=(const CZTGroupBox &) = delete;

    // CZTElement
    int GetType() override { return zteGroupBox; }
    XObj *GetXObj() override;
    CDRect GetDrawRect() override { return {}; }

    // Operations boxes answer otherwise
    virtual int AssistantStyle();
    virtual bool IsExtBox() { return false; }
    virtual void GetBoxStyle() {}
    virtual bool IsLockedBox() { return false; }
    /// This node or an ancestor is laid out free form.
    virtual bool IsFreeFormOrChild();
    /// The level of the nearest box above; 0 without one.
    virtual int GetLevel();
    /// Takes `child` out of the children and deletes it; false when it is not a child.
    virtual bool DeleteChild(CZTGroupBox *child);
    virtual CDPoint GetPosition() { return m_point; }
    virtual CDSize GetInnerSize() { return {}; }
    virtual void Layout() { m_extents.SetRectEmpty(); }
    /// Moves the node and its whole branch.
    virtual void Offset(CDPoint delta);
    /// Moves the node and everything below it by `first`, then by `second`, in one walk: each
    /// position, rectangle and segment end as two offsets in turn would leave it.
    void OffsetInTurn(CDPoint first, CDPoint second);
    /// The same by each of the `count` deltas of `deltas` in turn.
    void OffsetInTurn(const CDPoint *deltas, int count) { offsetBy(deltas, count); }
    /// Moves this node alone (its place, its rectangles and its connector's segments, not the
    /// nodes below it) by each of the `count` deltas in turn, as OffsetInTurn moves each node.
    void MoveAloneInTurn(const CDPoint *deltas, int count);
    /// MoveAloneInTurn without the connector: for a walk that knows the connector has nothing
    /// to move (CZTConnector::HoldsNothing).
    void MoveOwnAloneInTurn(const CDPoint *deltas, int count);
    virtual void SetAdjustedSize(CDSize size) { (void)size; }
    virtual bool IsDotReport() { return false; }
    virtual bool IsAutoWidth() { return false; }
    virtual bool IsAutoHeight() { return false; }
    /// Collapsing is the box's (an undoable change of its position).
    virtual void SetCollapsed(bool collapsed) { (void)collapsed; }

    // Painting (ZTBoxRender.cpp)
    /// Paints the node and, as the pass asks, its branch: the tree is walked without
    /// recursion, each node painting itself before its children and the frame of its group
    /// after them.
    void Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) override;

    // The model
    XChPosition *GetRecord() const { return m_position; }
    XChPosition *GetXPosition() const { return m_position; }
    /// The position's kind; 0 without a position.
    int GetPositionKind() const;
    /// The position's flag word; 0 without a position. In a layout run, the word the node
    /// keeps for the run's styles epoch when it holds one.
    std::uint32_t GetPositionFlags() const;
    /// The same word as the chart's open layout run keeps it (read once per styles epoch: the
    /// model does not change during a run); outside a run, as GetPositionFlags.
    std::uint32_t RunPositionFlags();
    /// The position's flag word with conditional formats as the chart's open layout run keeps
    /// it (read with the word above); false outside a run or without a position.
    bool RunConditionalFlags(std::uint32_t &flags);
    /// The chart's styles epoch for a walk over the tree to read once (0 outside a run or
    /// without a chart), for the kept answers below.
    std::uint32_t WalkStylesEpoch() const;
    /// The position's kind and flag word (without conditional formats) as the node keeps them
    /// for styles epoch `epoch`, without touching the position; asked of the position when the
    /// node holds none for that epoch (or `epoch` is 0).
    int KeptPositionKind(std::uint32_t epoch) const
    {
        if (m_styles.Holds(CZTContourStyles::cpFlags, epoch) &&
            m_styles.m_kind != CZTContourStyles::unknownKind)
            return m_styles.m_kind;
        return GetPositionKind();
    }
    std::uint32_t KeptPositionFlags(std::uint32_t epoch) const
    {
        return m_styles.Holds(CZTContourStyles::cpFlags, epoch) ? m_styles.m_flags
                                                                : GetPositionFlags();
    }
    /// The kept styles when they hold `parts` for styles epoch `epoch` (never for 0), as the
    /// run's questions would find them held; null otherwise (the caller asks as before).
    const CZTContourStyles *KeptStylesHolding(std::uint16_t parts, std::uint32_t epoch) const
    {
        return m_styles.Holds(parts, epoch) ? &m_styles : nullptr;
    }
    bool IsCollapsedIn(std::uint32_t epoch) const
    {
        return (KeptPositionFlags(epoch) & zpfCollapsed) != 0;
    }
    /// Whether the node knows for styles epoch `epoch` that its position casts no shadow.
    bool KeptWithoutShadow(std::uint32_t epoch) const
    {
        return m_styles.Holds(CZTContourStyles::cpShadow, epoch) && m_styles.m_noShadow;
    }
    /// Asks for the line the kept answers above lie in, ahead of a walk's question.
    void PrefetchKeptAnswers() const { __builtin_prefetch(&m_styles); }
    /// Where the members a move writes begin (the point; the extents, the connector and the
    /// group rectangle follow it) and their last byte, for a walk asking for their lines ahead
    /// (a box's flags share the last line: CZTBox::LayoutStateLine).
    const void *PlacingStart() const { return &m_point; }
    const void *PlacingLast() const { return reinterpret_cast<const char *>(&m_groupRect + 1) - 1; }
    /// Asks for every line of the kept answers the epoch's first walk writes, ahead of it.
    void PrefetchWalkStyles() const { m_styles.PrefetchWalkParts(); }
    /// Asks for the lines of the kept answers a walk taking them as kept reads, ahead of it.
    void PrefetchKeptWalkStyles() const { m_styles.PrefetchKeptParts(); }
    /// Asks for the line of the node's position pointer, which a walk down the records loads
    /// to ask for the position's lines ahead.
    void PrefetchRecordLine() const { __builtin_prefetch(&m_position); }
    bool IsHidden() const { return (GetPositionFlags() & zpfHidden) != 0; }
    bool IsCollapsed() const { return (GetPositionFlags() & zpfCollapsed) != 0; }
    bool IsFreeForm() const { return (GetPositionFlags() & zpfFreeForm) != 0; }
    /// The line style of the node's position; false when it has none.
    bool GetLineStyle(CLineStyle &style) const;
    /// A plain group box (no box of its own).
    virtual bool IsGroup() const { return true; }
    /// The box, or null for a plain group box.
    virtual CZTBox *AsBox() { return nullptr; }
    /// Whether AsBox answers the node itself (a box once made), without the call.
    bool IsBoxNode() const { return (m_layoutFlags & lfBox) != 0; }
    /// What VisitRecordBoxes calls for each record box; true ends the visit there.
    using RecordBoxVisit = bool (*)(CZTGroupBox *record, void *data);
    /// Calls `visit` with each record box of a multi-record box, in order (last first with
    /// `backwards`), until it answers true (then answers true); other nodes have none.
    virtual bool VisitRecordBoxes(RecordBoxVisit visit, void *data, bool backwards)
    {
        (void)visit, (void)data, (void)backwards;
        return false;
    }
    /// Whether the position's layout gives a box its width (height) automatically.
    virtual bool IsRecAutoWidth() { return (RunPositionFlags() & zpfRecAutoWidth) != 0; }
    virtual bool IsRecAutoHeight() { return (RunPositionFlags() & zpfRecAutoHeight) != 0; }
    std::int64_t GetSerialNumber() const { return m_serial; }

    // The tree
    CZTGroupBox *GetParent() const { return m_parent; }
    /// For the node of a co-box, the first sibling that is no co-box (the last sibling when all
    /// are); any other node answers itself.
    CZTGroupBox *GetFirstRealComanagerBox();
    bool IsRoot() const { return m_parent == nullptr; }
    CZTGroupBoxList &GetChildList() { return m_children; }
    void AddChild(CZTGroupBox *child);
    /// A place at the end of the child list, empty till a child made later takes it
    /// (TakeChildPlace): a tree's build lists a node's children as the node is made, so that
    /// the list's nodes lie together in the order the tree's walks read them.
    CZTGroupBoxList::POSITION AddChildPlace() { return m_children.AddTail(nullptr); }
    /// Becomes the child `parent` holds `place` for (a node made without a parent).
    void TakeChildPlace(CZTGroupBox *parent, CZTGroupBoxList::POSITION place)
    {
        m_parent = parent;
        parent->m_children.SetAt(place, this);
    }
    /// Gives back `place` when no child took it (a child that did keeps it).
    void RemoveChildPlace(CZTGroupBoxList::POSITION place)
    {
        if (!m_children.GetAt(place))
            m_children.RemoveAt(place);
    }
    void DeleteChilds();
    CZTGroupBox *GetNextChild(CZTGroupBox *child);
    CZTGroupBox *GetPrevChild(CZTGroupBox *child);
    int CountChildren() const { return m_children.GetCount(); }
    int CountChilds() const { return CountChildren(); }
    bool HasChilds() const { return !m_children.IsEmpty(); }
    bool IsUniqueChild() const { return m_children.GetCount() == 1; }
    /// Puts the children in the model's order of their positions; children whose position is
    /// no longer a subordinate follow in their old order.
    void ReSortChilds();
    /// The layout style stored in the parent (the parent must exist).
    int GetGroupStyle() const;
    /// The nearest box above that can act as superior, see the co-box rule.
    CZTGroupBox *GetParentBox(bool skipIntermediate);
    /// True unless an ancestor is collapsed.
    bool IsVisible() const;

    // Walks (flags EWalkFlag)
    void ForEachBox(ForEachBoxFn callback, int flags, void *data);
    CZTGroupBox *FindFirstOf(FindFirstOfFn predicate, int flags, void *data);
    CZTGroupBox *FindFirstOfRight(FindFirstOfFn predicate, int flags, void *data);
    /// The boxes of this node's branch (of every co-manager's for a co-manager).
    void GetBranchBoxes(CZTBoxList *list, int flags);
    /// The boxes below this node (below the co-box for a co-manager).
    void GetChildBranchBoxes(CZTBoxList *list, int flags);
    /// Expands boxes above `level`, collapses those at it; `depth` is this node's.
    void CollapsedByLevel(int level, int depth);
    /// Changes the branch styles of the position as one undoable command, written through the
    /// document's edit session (a step of its own, or part of the caller's open step); 256
    /// leaves a style as it is. Answers the step's result code, -1 without a position or
    /// project.
    int SetBranchStyle(int employeeStyle, int assistantStyle);

    // Box sizing walks over the branch (ZTGroupBoxSizing.cpp), each without recursion.
    /// The boxes of the branch below this node; `maxLevel` rises to the deepest box level
    /// reached (this node at `level`), and the chart's per-level tables grow as needed.
    /// Collapsed boxes are counted, but not entered with `skipCollapsed`.
    int CountChildsBox(int &maxLevel, bool skipCollapsed, int level);
    /// Lays out every box below this node (collapsed boxes too, not their branches). With
    /// `visited`, the nodes it laid out are listed there in the walk's order (the order the
    /// other sizing walks take while the tree is unchanged), unless a stop ended the walk;
    /// with `noted`, it is called with `context` for each node right after its measuring.
    using MeasuredNote = void (*)(void *context, CZTGroupBox *node);
    void CalcChildrenSizes(CLayoutInfo *info, std::vector<CZTGroupBox *> *visited = nullptr,
                           MeasuredNote noted = nullptr, void *context = nullptr);
    /// Boxes whose content takes peer column widths get, per column, the widest width of
    /// that column among the boxes of their group, and are laid out again.
    void PeerColumnSize(CLayoutInfo *info);
    /// Widens automatic-width boxes to their level's widest (the width pass) or raises
    /// automatic-height boxes to their level's tallest, moving the content down by its
    /// vertical alignment (`heightPass`).
    void AutoAdjustSize(CLayoutInfo *info, bool heightPass);
    // What the sizing walks ask of each node: a box answers (ZTBoxSizing.cpp); a plain group
    // box has nothing to measure.
    /// Measures the box for `info`.
    virtual void Layout(CLayoutInfo *info) { (void)info; }
    /// The width pass (or with `heightPass` the height pass) of AutoAdjustSize for the box.
    virtual void FitToLevel(CLayoutInfo &info, bool heightPass) { (void)info, (void)heightPass; }
    /// Whether the box's content takes peer column widths.
    virtual bool TakesPeerColumns() { return false; }
    /// Raises `widest`, column by column, to the column widths of the box's content (grown to
    /// its columns).
    virtual void RaisePeerColumns(std::vector<double> &widest) { (void)widest; }
    /// When the box's content takes peer column widths: gives it `widths` and measures the
    /// box again for `info`.
    virtual void TakePeerColumns(const std::vector<double> &widths, CLayoutInfo *info)
    {
        (void)widths, (void)info;
    }

    // Layout state
    void SetPosition(const CDPoint &point) { m_point = point; }
    void SetPosition(double x, double y) { m_point = {x, y}; }
    void SetAdjustedSize(double x, double y) { SetAdjustedSize(CDSize(x, y)); }
    CDRect GetExtents() const { return m_extents; }
    void SetExtents(const CDRect &extents) { m_extents = extents; }
    CDRect GetChildExtents() const { return m_childExtents; }
    CDRect GetGroupRect() const { return m_groupRect; }
    /// Puts back the group rectangle a walk found (a run given up before its end: the engine
    /// sets it only for a framed group, and every run's moves move it).
    void PutGroupRectBack(const CDRect &rect) { m_groupRect = rect; }
    std::uint32_t GetLayoutFlags() const { return m_layoutFlags & ~std::uint32_t(lfBox); }
    bool FieldsAreLeft() const { return (m_layoutFlags & lfFieldsLeft) != 0; }
    bool FieldsAreRight() const { return (m_layoutFlags & lfFieldsRight) != 0; }
    bool BoxIsFilled() const { return (m_layoutFlags & lfFilled) != 0; }
    int BoxBorder() const { return m_boxBorder; }
    int GroupBorder() const { return m_groupBorder; }
    int GetLayoutStyle() const { return m_layoutStyle; }
    void LayoutStyle(int style, int) override { m_layoutStyle = style; }
    int GroupDemote() const { return m_demoteLevel; }
    void DemoteLevel(int level) { m_demoteLevel = level; }
    /// (columns, rows + 1): one of each, the tree's nodes being laid out in no grid of theirs.
    zt::platform::Size GetLayoutSize() const { return {1, 1}; }
    /// Back to the defaults of a new layout; the connector is emptied. A box then takes its
    /// automatic width and height from its position again.
    void LayoutReset() override;

    /// Asks the memory system for the lines of the node that the outline engine's passes read
    /// and write (a hint for the walks, see CZTContourRecords::hintAhead: no effect on any
    /// value). The kept styles' table of model connectors is not among them: the connecting
    /// walk reads it only for a position that has connectors, and finds in the node's record
    /// that the others have none. The node's record number is: every walk that asks the
    /// records checks it first, and the node blocks' slots are only 16-byte aligned, so that
    /// for many nodes (every other box of a chart) it lies on the line after the node's first.
    void PrefetchLayoutState() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_recordIndex);
        __builtin_prefetch(&m_position);
        __builtin_prefetch(&m_layoutFlags);
        __builtin_prefetch(&m_extents);
        __builtin_prefetch(&m_childExtents);
        __builtin_prefetch(&m_connector);
    }

    // The connector
    CZTConnector &GetConnector() { return m_connector; }
    nsLayout::ISegment *NewSegment(CConnectorRef connector)
    {
        return m_connector.NewSegment(connector);
    }
    CZTConnectorSegment *SegmentAt(int index) const { return m_connector.SegmentAt(index); }
    int SegmentCount() const { return m_connector.SegmentCount(); }

    // One node's steps of Render, for a paint that walks only part of the tree in the
    // whole walk's order (CChartPaintCull).
    void RenderOwn(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
    {
        renderOwn(graphics, viewInfo);
    }
    bool RendersChildren(const CViewInfo *viewInfo) const { return rendersChildren(viewInfo); }
    void RenderClose(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
    {
        renderClose(graphics, viewInfo);
    }

protected:
    /// Moves what the node owns below it (children, record boxes) into `out` and empties its
    /// lists, so that deleting the node deletes nothing else.
    virtual void detachOwned(std::vector<CZTGroupBox *> &out);
    /// Runs a property change on the position as one command of a step of `action` on the
    /// document's edit session (ZTEditStep.h).
    int executeOnPosition(class XProperty *property, EZTEditAction action);
    // The steps of Render for one node: what it paints before its children, whether the
    // walk enters them, and what it paints after them.
    virtual void renderOwn(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    virtual bool rendersChildren(const CViewInfo *viewInfo) const;
    virtual void renderClose(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// The connector's lines to the children, in the connector pass.
    void renderConnector(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    /// The frame round the node's group, when it has one and it shows on the graphics.
    void drawGroupBorder(zt::gfx::Canvas *graphics, CViewInfo *viewInfo);
    void setParentPointer(CZTGroupBox *parent) { m_parent = parent; }
    /// The walk of Offset and OffsetInTurn: every node below moved by each of `deltas` in turn.
    void offsetBy(const CDPoint *deltas, int count);
    /// The node's place and rectangles moved by each of the `count` deltas in turn.
    void moveOwnBy(const CDPoint *deltas, int count)
    {
        for (int turn = 0; turn < count; ++turn) {
            const CDPoint delta = deltas[turn];
            m_point += delta;
            m_extents.OffsetRect(delta);
            m_childExtents.OffsetRect(delta);
            m_groupRect.OffsetRect(delta);
        }
    }

private:
    // Ordered by the outline engine's walks. The node's part starts in the kept styles' last
    // line and ends that line (byte 192 of a box, whose nodes start on lines: its size is whole
    // lines). The first pass's reset (ApplyStyling) writes that line after m_position, the
    // demote level and the connector's count; the final pass's placing writes the layout style
    // (the line before the point), the point, the adjusted size and the extents (one line), and
    // its store the point, the size and both extents (two lines). The connector lies on one
    // line, the group rectangle (written for a group's border and by the moves) after it. The
    // engine's displacement of a node's connector is written by none (nothing reads it).
    std::int64_t m_serial;
    XChPosition *m_position;
    CZTGroupBox *m_parent;
    std::uint32_t m_layoutFlags = 0;
    // The border kinds the engine hands out are small codes; the demote level beside them.
    std::int16_t m_boxBorder = 0;
    std::int16_t m_groupBorder = 0;
    std::int32_t m_demoteLevel = 0;
    std::int32_t m_layoutStyle = 0;
    CDPoint m_point;
    CDSize m_adjustedSize;
    CDRect m_extents;
    CDRect m_childExtents;
    CZTGroupBoxList m_children{true};
    CZTConnector m_connector;
    CDRect m_groupRect;

    friend class CZTBox;
    // Move and size the box they lay out again (editing in place, the sizing steps).
    friend class CZTBoxEditLayout;
    friend class CZTBoxSizing;
    friend class CZTNodeContour;
};

/// The next serial number of a node (the first node of a process gets 1); any thread may ask.
std::int64_t NextGroupBoxSerial();

inline CZTGroupBox &CZTNodeContour::node()
{
    // Only CZTGroupBox makes a CZTNodeContour (the constructor is private to it).
    return static_cast<CZTGroupBox &>(*this);
}

} // namespace kvx
