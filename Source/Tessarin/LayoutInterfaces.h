#pragma once

// The three interfaces through which the outline engine sees a chart: IOutline (the chart's
// chart-wide answers), IContour (a node of the tree: a group box or a box) and ISegment (a
// connector segment it places). Lengths are inches. The contour and outline questions have
// neutral answers here (no size, no style, no children), so that an implementation answers
// only what it knows; a segment's operations are all its own.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {
class CLayoutInfo;
}

namespace kvx::nsLayout {

class ISegment;

class IContour
{
public:
    virtual ~IContour() = default;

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
    virtual void LayoutReset();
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
