#pragma once

// The three interfaces through which the outline engine sees a chart: IOutline (the chart's
// chart-wide answers), IContour (a node of the tree: a group box or a box) and ISegment (a
// connector segment it places). Lengths are inches. The contour and outline questions have
// neutral answers here (no size, no style, no children), so that an implementation answers
// only what it knows; a segment's operations are all its own.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>
#include <vector>

namespace kvx {
class CLayoutInfo;
}

namespace kvx::nsLayout {

class ISegment;
struct SFirstPassMemo;
struct SStylingInputs;

/// The answers the choice of a contour's maker and the maker itself ask, in one record
/// (IContour::ChoiceAnswers): those of IsGroup, IsHiddenBox, EmployeeStyle, EmployeeCount,
/// IsFreeForm, IsDownDrill, IsUpDrill, IsCollapsed, IsMultiRecord and ContourCount; and that
/// of IsDemoteGroup where `demoteGroupKnown` (the neutral form leaves it to be asked: the tree
/// maker asks it of few children).
struct SContourChoice
{
    int style = 0;
    int count = 0;
    int assistantChildren = 0;
    int freeFormMode = 0;
    int contours = 0;
    bool group = false;
    bool hidden = false;
    bool freeForm = false;
    bool downDrill = false;
    bool upDrill = false;
    bool collapsed = false;
    bool multiRecord = false;
    bool demoteGroup = false;
    bool demoteGroupKnown = false;
    /// Everything above follows from the contour's kept styles and the outline's styling
    /// inputs (IOutline::StylingInputs) alone: false where a contour read more of its own
    /// state (a box's drill flags, its edit mode for a condition that may hide it) or is a
    /// free-form or multi-record box. The neutral form never claims it.
    bool keptStylesOnly = false;
    /// The contour's place in its tree's order (the order the walks over the makers take it)
    /// and the count of places, where the contour knows them (none: ~0 and 0); the maker made
    /// from the answers is put in that order (CLayoutArena::PlaceNextInTreeOrder).
    std::uint32_t treeOrder = ~std::uint32_t(0);
    std::uint32_t treeCount = 0;
};

/// What the first pass hands a contour once its maker is prepared, in one record
/// (IContour::ApplyStyling): LayoutReset, then LayoutStyle, FieldsAreRight or FieldsAreLeft
/// where set, BoxBorder, BoxFilled and GroupBorder.
struct SContourStyling
{
    int style = 0;
    int indexInParent = 0;
    int boxBorder = 0;
    int groupBorder = 0;
    bool fieldsRight = false;
    bool fieldsLeft = false;
    bool boxFilled = false;
};

/// What the final pass's building stores in a contour and asks of it, in one record
/// (IContour::StartPlacing): the adjusted size, the extents stored round the origin at that
/// size (left, top, right, bottom as answered back) and the border.
struct SContourPlacing
{
    // The size and both rectangles are written by every StartPlacing, and left uninitialised
    // here: zeroing the whole record first cost each maker of a final pass a string store.
    double width;
    double height;
    double extents[4];
    double border[4];
    /// The box is a plain rectangle: until its extents are stored again, HConnectPoints
    /// answers 0 and right - left of the extents above, VConnectPoints 0 and bottom - top,
    /// whatever the offset and whatever the outputs held. The engine then needs not ask.
    bool plainCrossing = false;
    /// HConnectPoints and VConnectPoints leave their outputs as they came, whatever the extent
    /// and the offset, for the rest of the run (a box whose outline is the plain rectangle).
    bool crossingsAsGiven = false;
    /// The nine values EmployeeSpace answers, where the contour holds them at no further cost
    /// (the engine then does not ask): valid until the next question to a contour. Null: ask.
    const double *spacing = nullptr;
    /// Asked of the contour: no first pass ran before this one (its styling is the one kept,
    /// see SFirstPassMemo), and the contour empties its connector and forgets its
    /// displacement as that pass's LayoutReset would have. Only an outline that keeps a
    /// memo asks it.
    bool resetAsKept = false;
};

class IContour
{
public:
    virtual ~IContour() = default;

    /// The batched questions of the passes: each answers what the single questions it names
    /// would, in one call (a node answers them from one look at what it keeps for the run).
    /// The neutral forms ask the single questions.
    virtual void ChoiceAnswers(SContourChoice &answers);
    virtual void ApplyStyling(const SContourStyling &styling);
    virtual void StartPlacing(SContourPlacing &placing);
    /// Children `first` to `first + count - 1` (ContourAt of each) into `out`.
    virtual void ContoursAt(int first, int count, IContour **out);

    virtual void AdjustedSize(double &width, double &height);
    virtual bool IsDrillLabel(double &height, int &alignment);
    /// The two shape borders across the box at `offset` (from the box's top, or left, edge)
    /// within `extent` (its height, or width): distances from the box's left (or top) edge in
    /// the chart's orientation. A rectangle answers 0 and its width (or height).
    virtual void HConnectPoints(double extent, double offset, double &first, double &second);
    virtual void VConnectPoints(double extent, double offset, double &first, double &second);
    virtual void Extents(double left, double top, double right, double bottom);
    virtual void Extents(double &left, double &top, double &right, double &bottom, bool flag);
    virtual void GroupRect(double left, double top, double right, double bottom);
    virtual void ChildExtents(double left, double top, double right, double bottom);
    /// Extents of the box and ChildExtents of the branch in one call (every maker's store), with
    /// the contour's own IsGroup answer as its maker holds it.
    virtual void StoreExtents(const CDRect &box, const CDRect &branch, bool group);
    virtual void Border(double &left, double &top, double &right, double &bottom);
    virtual void TopFieldYPos(double &y);
    virtual void BtmFieldYPos(double &y);
    virtual void GrowWidth(double width, CLayoutInfo *info);
    virtual void GrowHeight(double height, CLayoutInfo *info);
    virtual bool IsGroup();
    virtual bool IsDemoteGroup();
    virtual bool IsCollapsed();
    virtual bool IsDownDrill();
    virtual bool IsUpDrill();
    virtual bool IsHiddenBox();
    virtual bool IsFreeForm(int &mode);
    virtual bool IsBelowField(bool rightSide, double &height);
    virtual bool IsAboveField(bool rightSide, double &height);
    virtual bool IsMultiRecord();
    virtual void DemoteLevel(long level);
    virtual long DemoteLevel();
    virtual void EmployeeCount(int &count, int &assistantChildren);
    virtual void EmployeeStyle(int &style);
    /// Top, bottom, horizontal and vertical spacing, group distance, the position layout's
    /// offset pair and the branch layout's pair.
    virtual void EmployeeSpace(double (&values)[9]);
    virtual void EmployeeRowIn(int &row);
    virtual int ContourCount();
    virtual IContour *ContourAt(int index);
    /// A connector segment owned by this contour for `other`'s connector of `kind` (none:
    /// this contour's own); may answer none.
    virtual ISegment *NewSegment(IContour *other, int kind);
    virtual void SetSArw(int index, bool on);
    virtual void SetEArw(int index, bool on);
    virtual int SegmentCount();
    virtual ISegment *SegmentAt(int index);
    /// Whether the contour's next `count` segments may be taken as its maker's making left
    /// them in the last run of the styles epoch: that making was the last to list segments
    /// here and noted `shape` (the digest of what decides the segments other than their
    /// places), and none is listed yet in this run. None in the base.
    virtual bool SegmentsMadeAlike(std::uint64_t shape, int count);
    /// Notes that the segments listed now were made by the maker's step of `shape`.
    virtual void NoteSegmentsMade(std::uint64_t shape);
    /// Notes with them the split of the children about the stem that the maker made them
    /// with (see ListMadeAcrossSplit); -1 in the base and where nothing is noted.
    virtual void NoteSegmentsSplit(int split);
    virtual int SegmentsSplit();
    /// Whether the segments of a tree of `children` children that bring no chain, made by the
    /// maker's step of `shapeThen` with the split `splitThen` in the last run of the segments
    /// epoch, are what the next making of the same tree with the split `split` would make but
    /// for their places and order: then they are listed and chained as that making lists and
    /// chains them (a drop and a bar each, then the stem, one chain), to be taken as made
    /// (TakeMadeSegments) and noted anew. False in the base.
    virtual bool ListMadeAcrossSplit(std::uint64_t shapeThen, int children, int splitThen,
                                     int split);
    /// The next of those segments as its making left it, listed again (its ends are the
    /// caller's to set); none in the base.
    virtual ISegment *TakeMadeSegment();
    /// The next `count` of those segments taken in turn, the i-th given the ends `ends[2 i]`
    /// and `ends[2 i + 1]` as its Segment would give them; answers how many were taken. The
    /// base takes each with TakeMadeSegment.
    virtual int TakeMadeSegments(const CDPoint *ends, int count);
    /// A hint that the contour's segments are asked for soon (SegmentsMadeAlike); nothing
    /// in the base.
    virtual void SegmentsSoon();
    /// A hint that a superior makes the contour's incoming segment soon: the memory its first
    /// questions read is asked for, the contour's own, or with `named` (the own asked for a
    /// step before) what that names. Nothing in the base.
    virtual void IncomingSoon(bool named);
    /// Whether every segment listed in this run was taken as the last making left them, by
    /// one taking of all that making's segments, and none was made since; false in the base.
    virtual bool SegmentsTakenAsMade();
    virtual void LayoutReset();
    /// The contour's place is kept from the run before (its branch is not laid out again):
    /// its connector is emptied as StartPlacing's reset (resetAsKept) empties it, the rest
    /// of what it holds left as that run stored it. Nothing in the base.
    virtual void EmptyConnector();
    virtual void LayoutStyle(int style, int indexInParent);
    virtual void FieldsAreRight(bool on);
    virtual void FieldsAreLeft(bool on);
    virtual void BoxBorder(int kind);
    virtual void BoxFilled(bool on);
    virtual void GroupBorder(int kind);
    virtual void BorderWidth(double &width, bool flag);
    virtual void BorderStyle(int &style, bool flag);
    virtual void ConnectorWidth(double &width);
    virtual void ClearAutoWidth();
    virtual void ClearAutoHeight();
    virtual void Displacement(double dx, double dy);
};

/// The contour's extents (its child extents with `child`) as one rectangle.
CDRect ContourExtentsRect(IContour &contour, bool child);

class IOutline
{
public:
    virtual ~IOutline() = default;

    virtual void MapOrientation(int &orientation);
    virtual bool OptimizeRatio(double &ratio);
    virtual void BoxAlignment(int &alignment);
    virtual void DrillSize(double &width, double &height);
    virtual IContour *RootContour();
    /// The automatic style rule (-1 for none) and the number of visible levels.
    virtual int AutoStyles(int &levels);
    virtual int GetMaxContoures(int level);
    virtual int GetContourWithoutChilds(int level);
    virtual int AutoStyleFirstLevel();
    virtual bool ResortPeers();
    virtual bool MirrorLastBranch();
    /// Where the engine notes what the last first pass read (null: none kept, every first
    /// pass runs; the neutral answer).
    virtual SFirstPassMemo *FirstPassMemo();
    /// What the contours answer a first pass from beside their kept styles; false where the
    /// outline cannot tell (the neutral answer: the pass always runs).
    virtual bool StylingInputs(SStylingInputs &inputs);
    /// Appends what each contour holds of a first pass's styling, in a fixed order of the
    /// contours (a check of a pass left out, in builds with assertions; the neutral answer
    /// appends nothing).
    virtual void StylingSnapshot(std::vector<std::int64_t> &out);
};

class ISegment
{
public:
    virtual ~ISegment() = default;

    virtual ISegment *PrevSegment() = 0;
    virtual void PrevSegment(ISegment *previous) = 0;
    /// Stores both end points, in inches.
    virtual void Segment(double x1, double y1, double x2, double y2) = 0;
    virtual void Start(double &x, double &y) = 0;
    virtual void End(double &x, double &y) = 0;
    virtual void StartCap(int cap) = 0;
    virtual void EndCap(int cap) = 0;
    virtual void AutoHide(bool hide) = 0;
    virtual bool AutoHide() = 0;
    virtual void AutoSArw(bool on) = 0;
    virtual void AutoEArw(bool on) = 0;
    virtual void SetFlags(int bits, bool on) = 0;
    /// A segment just made, in one call: StartCap(`startCap`) and EndCap(`endCap`) where not
    /// 0, then PrevSegment(`previous`) and AutoHide(true).
    virtual void Begin(ISegment *previous, int startCap, int endCap)
    {
        if (startCap)
            StartCap(startCap);
        if (endCap)
            EndCap(endCap);
        PrevSegment(previous);
        AutoHide(true);
    }
    /// When AutoHide() is set: AutoHide(false), `previous` the PrevSegment() and true; else
    /// false (the segment was shown already).
    virtual bool Show(ISegment *&previous)
    {
        if (!AutoHide())
            return false;
        AutoHide(false);
        previous = PrevSegment();
        return true;
    }
    /// Takes the line style of the segment from `contour`'s box, or from `previous`.
    virtual void LineCond(IContour *contour, ISegment *previous)
    {
        (void)contour;
        (void)previous;
    }
    /// Drops the line style when the next contour's or segment's differs.
    virtual void NextCond(IContour *contour, ISegment *next)
    {
        (void)contour;
        (void)next;
    }
};

} // namespace kvx::nsLayout
