#pragma once

// CLayoutMaker: the base of every layout maker. One maker stands for one contour and, through
// its child makers, for the branch below it. The base takes the contour's box into layout
// space, reads the branch spacing, keeps the two outlines of the branch, runs the passes
// (build, layout, connect, store, finish) and makes connector segments; subclasses place the
// children and draw their connectors.
//
// Every pass walks the tree with an explicit stack, so a chart a million levels deep lays
// out like a flat one. Moving a maker with its branch (Offset with recursion) moves its own
// box and outlines and leaves the rest as a pending offset on the maker, handed to the
// children when they are next read (PushPending) and at the latest when connecting.
// Makers come from the arena of their tree (see CLayoutArena) and are never deleted alone.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Layout/ConnectPoints.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/MakerChildren.h"
#include "Tessarin/Layout/MakerOutline.h"
#include "Tessarin/Layout/MakerSpacing.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <vector>

namespace kvx {
class CLayoutInfo;
}

namespace kvx::nsLayout {

class CLayoutArena;
class CLayoutContext;
class IContour;
class ISegment;

/// What a maker's laying out leaves that its superior's placing, the connecting walk and the
/// store change: kept so that a run may take it back for a branch that is not laid out again
/// (CLayoutMaker::keepLaidOut). Made in the tree's arena.
struct SLaidOut
{
    explicit SLaidOut(CLayoutArena &arena)
        : boxOutline(arena)
        , branchOutline(arena)
    {}
    CRect box;
    CRect outer;
    CPoint connect;
    CPoint bottomPoint;
    int pendingDx = 0;
    int pendingDy = 0;
    const SMakerSpacing *spacing = nullptr;
    SMakerSpacing::SValues ownSpacing;
    int sideLeft = 0;
    int sideRight = 0;
    int superior = 0;
    int crossWidth = 0;
    /// The first sub-maker's box corner then: every sub-maker's branch moves alike after.
    CPoint firstSubAt;
    std::uint8_t kind = 0;
    bool valid = false;
    CMakerOutline boxOutline;
    CMakerOutline branchOutline;
};

class CLayoutMaker
{
public:
    /// Kinds: 0 a box, 1 a hidden box, 2 a group; 3 a box whose line is not to be shown.
    enum EKind : int { kBox = 0, kHidden = 1, kGroup = 2, kNoLine = 3 };
    static constexpr int kNoCrossWidth = INT_MIN;
    /// The crossing width of a contour whose crossings leave their outputs as they came
    /// (SContourPlacing::crossingsAsGiven): no width, nothing asked.
    static constexpr int kCrossingsAsGiven = INT_MIN + 1;
    /// The four chart orientations a maker stores into.
    enum EStore : int { stTopDown = 0, stLeftToRight = 1, stRightToLeft = 2, stBottomUp = 3 };

    CLayoutMaker(IContour *contour, int style, CLayoutArena &arena);
    virtual ~CLayoutMaker();
    CLayoutMaker(const CLayoutMaker &) = delete;
    CLayoutMaker &operator=(const CLayoutMaker &) = delete;

    // The passes, each over the maker's whole branch.
    bool Build(CLayoutContext *context);
    bool Layout(CLayoutInfo *info);
    /// The final pass over a tree built before (see MayMakeOutlineAgain): Build and Layout in
    /// one walk, each maker built and measured as it is entered and arranged once its branch
    /// is done, as the two walks leave it.
    bool BuildAndLayOut(CLayoutContext *context, CLayoutInfo *info);
    void Connect();
    /// Connect and StoreTopDown in one walk: a maker is stored once its superior is connected
    /// (nothing in a branch changes after its superior's connectors are made), while it is
    /// still in the cache, instead of in a walk of its own.
    void ConnectAndStoreTopDown();
    void StoreTopDown() { Store(stTopDown, 0); }
    void StoreLeftToRight() { Store(stLeftToRight, 0); }
    void StoreRightToLeft() { Store(stRightToLeft, 0); }
    void StoreBottomUp(int height) { Store(stBottomUp, height); }
    void Store(EStore orientation, int height);
    void Finish();

    virtual void ApplyLayoutStyle();
    virtual void Prepare();
    virtual bool ApplyStyles();
    virtual void Measure();
    virtual void Arrange(CLayoutInfo *info);
    virtual bool PlaceAtOwner(CLayoutInfo *info);
    /// The maker's last step of laying out, once its assistant maker has placed itself.
    virtual void LaidOut(CLayoutInfo *info) { (void)info; }
    /// The maker's connection points, as the connecting walk enters it (no maker has others:
    /// the walk calls it directly; defined inline beside the walk, its only caller).
    void ComputeConnectPoints();
    virtual void MakeSegments();
    virtual void ConnectToOwner();
    virtual bool FieldsOnRight() const { return false; }
    virtual bool FieldsOnLeft() const { return false; }
    virtual CLayoutMaker *AsFreeFormMaker() { return nullptr; }
    virtual CDRect GetGroupRect() const { return {}; }
    virtual int GetGroupBorder() const { return 0; }
    virtual int GetBoxBorder() const;
    virtual bool GetBoxFilled() const;
    virtual bool ChildBoxBorder() const { return true; }
    virtual bool ChildBoxFilled() const { return true; }
    virtual bool IsAssistant() const { return false; }
    virtual int AssistantSide() const { return 0; }
    virtual bool HasNoChildren() const { return false; }
    virtual void SetConnectFromTop(int distance);
    virtual void OwnerConnectFromTop(int distance) { (void)distance; }
    virtual void SetConnectFromBottom(int distance);
    virtual void OwnerConnectFromBottom(int distance) { (void)distance; }
    virtual void StretchTo(int height);
    virtual void OwnerStretched(int height, int amount);
    virtual void InsertAboveChildren(CLayoutRects &outline, bool release);
    virtual void Offset(int dx, int dy, bool recursive);
    virtual void CollectEdge(int lastDepth, int depth, std::vector<CLayoutMaker *> &list,
                             bool fromRight);
    virtual int EdgeDrop(CLayoutMaker *spacingMaker, CLayoutMaker *ancestor, bool lastSide);
    virtual int BandWidth() const { return 1; }
    /// A maker kept apart from the children that moves, stores and finishes with this one
    /// (the co-manager of a co-manager branch); none in the base.
    virtual CLayoutMaker *FollowingMaker() const { return nullptr; }
    /// The free-form maker's incoming connector (see CFreeFormMaker); none in the base.
    virtual ISegment *IncomingThrough(CLayoutMaker *parent, const CDPoint &from,
                                      const CDPoint &to);

    int AddChild(CLayoutMaker *maker);
    void SetAssistant(CLayoutMaker *maker);
    bool HasBranchOutline() const { return !m_branchOutline.IsEmpty(); }
    /// Both outlines' rectangle in inches (every maker's store asks it: inline).
    CDRect GetOutlineRect() const
    {
        CRect rect = m_boxOutline.Rect();
        if (!m_branchOutline.IsEmpty()) {
            const CRect &branch = m_branchOutline.Rect();
            rect = {std::min(rect.left, branch.left), std::min(rect.top, branch.top),
                    std::max(rect.right, branch.right), std::max(rect.bottom, branch.bottom)};
        }
        return {ToInches(rect.left), ToInches(rect.top), ToInches(rect.right),
                ToInches(rect.bottom)};
    }
    int OutlineTop(bool both) const;
    int OutlineLeft(bool both) const;
    int OutlineRight(bool both) const;
    int OutlineBottom(bool both) const;
    static int BoxShift(const CLayoutMaker &left, const CLayoutMaker &right, int gap);
    static int BranchShift(const CLayoutMaker &left, const CLayoutMaker &right, int gap);
    void MoveOutlinesInto(int dx, int dy, CLayoutRects &target, bool release);
    void MoveOutlinesInto(int dx, int dy, CMakerOutline &target, bool release);
    /// As MoveOutlinesInto, released, with the box outline and the branch outline handed to
    /// two targets (a grid keeps its boxes apart from its branches).
    void MoveOutlinesApart(int dx, int dy, CLayoutRects &boxes, CLayoutRects &branches);
    /// Whether MoveOutlinesOneSide may stand for MoveOutlinesInto into a pair line's row: both
    /// outlines, moved by dx, beside the line at x 0 from `from` to `to` (see
    /// CMakerOutline::BesideLine), on its left side when `left`.
    bool OutlinesBesideLine(int dx, int from, int to, bool left) const;
    /// MoveOutlinesInto(dx, 0, target, true) into a row of a pair line for outlines so placed,
    /// where the row's bound on the line's side holds the line and at most what lies beyond
    /// it (the other child's): only the outlines' bounds on the `left` side are merged.
    void MoveOutlinesOneSide(int dx, CLayoutRects &target, bool left);
    /// The box outline given up as MoveOutlinesInto gives it up (its rectangle kept, no
    /// segments), for a caller that has put what it stands for into its target itself.
    void ReleaseBoxOutline() { m_boxOutline.ReleaseSegments(); }
    int PlaceOutlinesRightOf(CLayoutMaker &maker, CLayoutRects &target, int gap, bool release);
    int PlaceOutlinesRightOf(CLayoutMaker &maker, CMakerOutline &target, int gap, bool release);
    void TakeOutlines(CLayoutMaker &maker, bool release);
    void TakeOutlinesAsBranch(CLayoutMaker &maker, bool release);
    void TakeBoxOutline(CLayoutRects &outline, bool release);
    void TakeBranchOutline(CLayoutRects &outline, bool release);
    void AddToBoxOutline(const CRect &rect) { m_boxOutline.AddRect(rect); }
    void AddToBranchOutline(const CRect &rect) { m_branchOutline.AddRect(rect); }

    ISegment *NewSegment(int kind, CLayoutMaker *other);
    ISegment *MakeIncomingSegment(const CDPoint &from, const CDPoint &to);
    void FinishSegments(bool show);
    ISegment *TakePending();
    void ShowChain(ISegment *segment);
    void JoinChains(ISegment *first, ISegment *second);
    /// Records that `segment` continues the chain ending at `other` too (a second branch of
    /// connectors meeting in it), so that showing it shows both.
    void JoinSecondChain(ISegment *segment, ISegment *other);
    void ChainLineCond(ISegment *segment);
    /// A segment several chains share (a column's line, a bar, a stem) takes the line
    /// conditions of the first of `parts` there is and keeps them only where every other one
    /// has the same.
    static void ShareLineCond(ISegment *shared, std::initializer_list<ISegment *> parts);

    /// Hands the pending offset of this maker's branch to its sub-makers.
    void PushPending();
    /// Gives the maker a box of another shape (a stretched co-manager): box and outer
    /// rectangle, connection and bottom point at the middle of its bottom edge.
    virtual void Reshape(const CRect &box);
    void SetPending(ISegment *segment) { m_pending = segment; }

    // Reading (tests, the checker and the subclasses).
    IContour *Contour() const { return m_contour; }
    int Style() const { return m_style; }
    int Kind() const { return m_kind; }
    int Index() const { return m_index; }
    int Level() const { return m_level; }
    int ChildCount() const { return int(m_children.size()); }
    CLayoutMaker *ChildAt(int index) const { return m_children[size_t(index)]; }
    CLayoutMaker *Assistant() const { return m_assistant; }
    CLayoutMaker *Parent() const { return m_parent; }
    CLayoutMaker *FreeFormMaker() const { return m_rare ? m_rare->freeForm : nullptr; }
    const CRect &BoxRect() const { return m_box; }
    const CPoint &ConnectionPoint() const { return m_connect; }
    const CPoint &BottomPoint() const { return m_bottomPoint; }
    const CMakerOutline &BoxOutline() const { return m_boxOutline; }
    const CMakerOutline &BranchOutline() const { return m_branchOutline; }
    bool IsCandidate() const { return m_candidate; }
    CLayoutArena &Arena() const { return *m_arena; }
    /// The context of the pass building or laying out the maker's tree (its arena keeps it).
    CLayoutContext *Context() const { return m_arena->Context(); }
    ISegment *Pending() const { return m_pending; }
    // The connection points (inches), made as the connecting walk enters the maker and read
    // until its superior's connectors are made (see CConnectPointStack).
    CDPoint TopPt() const { return {points().centre.x, points().topY}; }
    const CDPoint &CentrePt() const { return points().centre; }
    const CDPoint &BottomPt() const { return points().bottom; }
    CDPoint LeftPt() const { return {points().leftX, points().centre.y}; }
    CDPoint RightPt() const { return {points().rightX, points().centre.y}; }
    const CRect &OuterRect() const { return m_outer; }
    // The spacing read from the contour as the maker measures (see SMakerSpacing).
    int HSpacing() const { return m_spacing->values.horizontal; }
    int VSpacing() const { return m_spacing->values.vertical; }
    int TopSpacing() const { return m_spacing->values.top; }
    int BottomSpacing() const { return m_spacing->values.bottom; }
    int GroupDistance() const { return m_spacing->values.groupDistance; }
    const CSize &SideAllowance() const { return m_spacing->values.sideAllowance; }
    const CSize &BottomAllowance() const { return m_spacing->values.bottomAllowance; }
    /// Whether the maker's spacing is a record of its own (it changed a value it measured).
    bool HasOwnSpacing() const { return m_spacing->owner == this; }
    /// Read from the rare record only where the maker counts superior lists: the connecting
    /// walk asks every maker, and most makers with sub-makers have a record (their kept state).
    int SuperiorCount() const { return m_hasSuperiors ? m_rare->superior : 0; }
    /// The room of the maker's assistant block left and right of its bottom point (0 without
    /// a block that reaches past it).
    int SideLeft() const { return m_rare ? m_rare->sideLeft : 0; }
    int SideRight() const { return m_rare ? m_rare->sideRight : 0; }
    bool PointsReady() const { return m_pointsReady; }
    // The contour's own answers the maker was chosen by (kept from the choice; a maker made
    // without one asks its contour).
    bool ContourIsGroup() const { return kept() ? answer(cbGroup) : askContour(cbGroup); }
    bool ContourIsCollapsed() const
    {
        return kept() ? answer(cbCollapsed) : askContour(cbCollapsed);
    }
    bool ContourIsDemoteGroup() const
    {
        return answer(cbDemoteKnown) ? answer(cbDemoteGroup) : askContour(cbDemoteGroup);
    }
    bool ContourIsUpDrill() const { return kept() ? answer(cbUpDrill) : askContour(cbUpDrill); }

    // Used by the makers that place themselves at their owner (assistant and list makers)
    // and change the owner's box, spacing or kind while they do.
    CMakerOutline &EditBoxOutline() { return m_boxOutline; }
    CMakerOutline &EditBranchOutline() { return m_branchOutline; }
    void SetSideWidths(int left, int right)
    {
        if (!m_rare && left == 0 && right == 0)
            return;
        rare().sideLeft = left;
        rare().sideRight = right;
    }
    void SetSuperiorCount(int count)
    {
        if (m_rare || count != 0)
            rare().superior = count;
        m_hasSuperiors = count != 0;
    }
    void SetKind(int kind) { m_kind = kind; }
    void SetPointsReady(bool ready) { m_pointsReady = ready; }
    void SetBottomPoint(const CPoint &point) { m_bottomPoint = point; }
    /// The bottom connection point (inches), where the stem to the children leaves.
    void SetBottomPt(const CDPoint &point) { editPoints().bottom = point; }
    /// The contour's extents were stored anew: its crossings are asked again.
    void ForgetCrossWidth() { m_crossWidth = kNoCrossWidth; }
    /// A wider or lower box in the same place (a superior widened to its list).
    void SetBox(const CRect &box, const CRect &outer)
    {
        m_box = box;
        m_outer = outer;
    }
    void SetTopSpacing(int spacing)
    {
        if (spacing != TopSpacing())
            editSpacing().top = spacing;
    }
    void SetBottomAllowanceY(int allowance)
    {
        if (allowance != BottomAllowance().cy)
            editSpacing().bottomAllowance.cy = allowance;
    }
    /// Moves where lines meet the box (a list maker joins its boxes at their fields).
    void SetConnectionPoint(const CPoint &point) { m_connect = point; }

    // Set by the engine when it makes the maker.
    void SetTreePlace(CLayoutMaker *parent, CLayoutMaker *freeForm, int level);

    // A tree laid out again from run to run (see MakeOutlineAgain) keeps, for each maker with
    // sub-makers, its state as its own laying out left it (before its superior took its
    // outlines and moved it). A maker on the way to a box whose size changed is marked to be
    // built and laid out again; its other sub-makers with sub-makers of their own take that
    // state back, their branches as the last run laid them out, moved where the superior
    // places them (see restoreLaidOut).
    void MarkLaidOutAgain() { m_layOutAgain = true; }
    bool LaidOutAgain() const { return m_layOutAgain; }
    /// Whether the maker holds the state its last laying out left (keepLaidOut).
    bool HoldsLaidOut() const { return m_rare && m_rare->laidOut && m_rare->laidOut->valid; }
    /// Forgets the state kept (a run that lays the maker out again and keeps none).
    void ForgetLaidOut()
    {
        if (m_rare && m_rare->laidOut)
            m_rare->laidOut->valid = false;
    }

protected:
    /// The maker's own part of the building pass, before its children are built.
    void buildOwn(CLayoutContext *context);
    /// Keeps the state the maker's laying out just left (see MarkLaidOutAgain).
    void keepLaidOut();
    /// Takes back the state keepLaidOut kept, its branch moved back by what moved it since
    /// (a pending offset of its sub-makers): as if it had been laid out again.
    void restoreLaidOut();
    /// Whether the building and laying out of this sub-maker's branch may be left out for the
    /// state kept (a maker with sub-makers, not marked, holding its state).
    bool keepsBranch() const
    {
        return !m_layOutAgain && !m_emptyLeaf && subCount() != 0 && HoldsLaidOut();
    }
    /// ApplyStyles' record handed to the contour in one call, with the styling questions'
    /// answers (a maker that answers them without dispatch asks them itself).
    void applyStyling(bool fieldsRight, bool fieldsLeft, int boxBorder, bool boxFilled,
                      int groupBorder);
    /// The branch spacing asked of the contour, in layout units (see Layout): the arena's
    /// shared record with its nine values.
    void takeSpacing();
    /// The same from the nine values EmployeeSpace answers.
    void takeSpacing(const double *values);
    /// Makes and orders the child makers (not built yet).
    void makeChildren();
    /// The sub-makers a pass walks: the assistant first, then the children.
    int subCount() const { return int(m_children.size()) + (m_assistant ? 1 : 0); }
    CLayoutMaker *subAt(int index) const
    {
        if (m_assistant)
            return index == 0 ? m_assistant : m_children[size_t(index - 1)];
        return m_children[size_t(index)];
    }
    /// The sub-makers the building pass walks: as subCount and subAt, with the maker that
    /// moves with this one (a tree built again keeps it apart from the children).
    int buildSubCount() const { return subCount() + (FollowingMaker() ? 1 : 0); }
    CLayoutMaker *buildSubAt(int index) const
    {
        // A maker the children gave up (the co-manager) is built where it stood among them:
        // after the assistant, before the others.
        CLayoutMaker *following = FollowingMaker();
        if (!following)
            return subAt(index);
        const int assistants = m_assistant ? 1 : 0;
        if (index < assistants)
            return m_assistant;
        if (index == assistants)
            return following;
        return m_children[size_t(index - assistants - 1)];
    }
    /// What the maker writes into its contour when storing (the box, outlines, segments).
    virtual void storeOwn(EStore orientation, int height);
    /// ComputeConnectPoints for a maker whose contour is asked for its crossings or fields (a
    /// group, a box with its bottom point to a side, a crossing not known from the placing).
    [[gnu::noinline]] void connectPointsAsked();
    /// The connecting walk; with `storeTopDown` each maker is stored top-down after its
    /// superior's connectors are made.
    void connectWalk(bool storeTopDown);
    /// What the storing walk does for one maker: the maker that moves with it, then its own.
    void storeOne(EStore orientation, int height);
    /// The last of storing, every maker's: its cross width, extents and child extents (all
    /// that storeOne does top down for an empty maker with nothing below it, m_emptyLeaf).
    void storeExtents();
    /// The maker's own part of finishing, after its sub-makers have finished.
    virtual void finishOwn() {}
    /// Moves the box, points and outlines, not the branch (every placing step: inline).
    void moveOwn(int dx, int dy)
    {
        m_box = {m_box.left + dx, m_box.top + dy, m_box.right + dx, m_box.bottom + dy};
        m_outer = {m_outer.left + dx, m_outer.top + dy, m_outer.right + dx, m_outer.bottom + dy};
        m_connect = {m_connect.x + dx, m_connect.y + dy};
        m_bottomPoint = {m_bottomPoint.x + dx, m_bottomPoint.y + dy};
        m_boxOutline.Offset(dx, dy);
        m_branchOutline.Offset(dx, dy);
    }
    void mapSegments(EStore orientation, double height);
    /// The maker's spacing to change: its own record, with the values it had (callers change
    /// only what differs, so that most makers keep the shared record).
    SMakerSpacing::SValues &editSpacing()
    {
        if (m_spacing->owner != this)
            m_spacing = ownSpacing();
        // The record is this maker's own (see ownSpacing), made writable for it.
        return const_cast<SMakerSpacing *>(m_spacing)->values;
    }
    /// The maker's own record (in its rare members, made once) set to the values it has.
    SMakerSpacing *ownSpacing();
    void setBottomSpacing(int spacing)
    {
        if (spacing != BottomSpacing())
            editSpacing().bottom = spacing;
    }
    /// The maker's entry on the arena's point stack (only while the connecting walk keeps it).
    const SConnectPoints &points() const
    {
        assert(m_points && m_points->maker == this);
        return *m_points;
    }
    SConnectPoints &editPoints()
    {
        assert(m_points && m_points->maker == this);
        return *m_points;
    }
    enum EChoiceBit : std::uint8_t {
        cbKept = 0x1,
        cbGroup = 0x2,
        cbCollapsed = 0x4,
        cbDemoteGroup = 0x8,
        cbUpDrill = 0x10,
        cbChildrenMade = 0x20,
        cbDemoteKnown = 0x40,
        /// A child added (AddChild) is a demoted group: without one, a tree's search for its
        /// leading and trailing demoted groups has nothing to find.
        cbDemotedChild = 0x80,
    };
    bool kept() const { return (m_choiceBits & cbKept) != 0; }
    bool answer(std::uint8_t bit) const { return (m_choiceBits & bit) != 0; }
    /// The contour's own answer for `bit`, asked (a maker made without the choice's answers).
    bool askContour(std::uint8_t bit) const;

    /// What few makers have: made in the arena on the first value that is not the default
    /// (a free-form maker's inner tree, an owner of assistants or of a superior list, a
    /// branch with an up-drill child), so that every other maker is the smaller for it.
    struct SRareMembers
    {
        /// The free-form maker an inner tree's root lies in.
        CLayoutMaker *freeForm = nullptr;
        int sideLeft = 0;  ///< room of an assistant block left of the bottom point
        int sideRight = 0; ///< and right of it
        int superior = 0;  ///< superior lists counted at the maker
        int upDrill = -1;  ///< the index of the up-drill child
        /// The maker's own spacing record (made on the first change of a value it measured,
        /// and used again each time it measures and changes one again).
        SMakerSpacing *spacing = nullptr;
        /// The state the maker's laying out left in the last run (see keepLaidOut).
        struct SLaidOut *laidOut = nullptr;
    };
    SRareMembers &rare()
    {
        if (!m_rare)
            m_rare = makeRare();
        return *m_rare;
    }
    SRareMembers *makeRare();
    int upDrillIndex() const { return m_rare ? m_rare->upDrill : -1; }
    void setUpDrillIndex(int index)
    {
        if (m_rare || index != -1)
            rare().upDrill = index;
    }

    // In the order the passes read them: moving a maker (its box, points, outlines and
    // pending offset) touches its first three cache lines, measuring and connecting the
    // next. The bytes come last, where a subclass's own small members fill the padding.
    IContour *m_contour;
    /// Beside the contour, on the line every pass reads first: measuring takes its spacing
    /// record through it and otherwise only writes the maker's later lines.
    CLayoutArena *m_arena = nullptr;
    CMakerChildren m_children;
    CLayoutMaker *m_assistant = nullptr;
    CLayoutMaker *m_parent = nullptr;
    int m_index = -1;
    int m_style;
    CRect m_box;
    CRect m_outer;
    CPoint m_connect;
    CPoint m_bottomPoint;
    int m_pendingDx = 0; ///< still to be applied to every sub-maker's branch
    int m_pendingDy = 0;
    CMakerOutline m_boxOutline;
    CMakerOutline m_branchOutline;
    const SMakerSpacing *m_spacing = &noSpacing; ///< shared with most makers of the tree
    int m_level = 0;
    /// The contour's crossing width (units) as HConnectPoints would answer it, rounded, kept
    /// from the placing of a plain rectangle (SContourPlacing::plainCrossing) until its extents
    /// are stored again; kCrossingsAsGiven for a contour whose crossings change nothing,
    /// kNoCrossWidth when the contour must be asked.
    int m_crossWidth = kNoCrossWidth;
    SConnectPoints *m_points = nullptr; ///< set as the connecting walk enters the maker
    ISegment *m_pending = nullptr;
    SRareMembers *m_rare = nullptr; ///< see SRareMembers
    std::uint8_t m_kind = kBox; ///< an EKind
    bool m_pointsReady = false;
    bool m_fieldFound = false; ///< a field was found under a side-shifted bottom point
    bool m_candidate = false;
    /// Whether the children were made (cbChildrenMade: a tree built again keeps them) and one
    /// of them is a demoted group (cbDemotedChild), and the choice's answers of the contour
    /// (the other EChoiceBit bits) when the maker was made from them.
    std::uint8_t m_choiceBits = 0;
    /// An empty maker with nothing below it, not even assistants (most boxes): the building
    /// walk takes its steps, CEmptyMaker's, without dispatch and without a frame.
    bool m_emptyLeaf = false;
    /// Marked to be built and laid out again in a run that restores the others' branches.
    bool m_layOutAgain = false;
    /// Taken back as the last run laid it out (restoreLaidOut), till the connecting walk.
    bool m_restored = false;
    /// Whether the rare record counts a superior list (its `superior` is not 0).
    bool m_hasSuperiors = false;

    friend class CLayoutArena;
};

} // namespace kvx::nsLayout
