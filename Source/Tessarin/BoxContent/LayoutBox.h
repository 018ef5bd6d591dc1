#pragma once

// nsLayoutBox::IBox: what the box layouter asks of a box while it measures and places one box
// content grid (a version-6 layout): the size of each item at an available width, where the
// measured column widths, row heights, zone rows and box size are kept, and the box's fixed
// lengths (grid lines, zone margins, offsets). Lengths are inches. The order of the operations
// is part of the contract: every box implementation keeps it.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {
class ILayoutInfo;
}

namespace nsLayoutBox {

class ITerm;

class IBox
{
public:
    virtual ~IBox() = default;

    /// The item's size when it may take `width` (0: its natural width); `wrapped` is set when
    /// its text needed more than one line.
    virtual void GetItemSize(ITerm *item, bool &wrapped, double width, kvx::ILayoutInfo *request,
                             double &itemWidth, double &itemHeight) = 0;
    virtual double GetItemWidth(ITerm *item) = 0;
    virtual double GetItemHeight(ITerm *item) = 0;
    /// Gives the item `width`, its left edge at (x, y).
    virtual void SetItemWidth(ITerm *item, double width, double x, double y,
                              kvx::ILayoutInfo *request) = 0;
    virtual void SetItemHeight(ITerm *item, double height) = 0;
    virtual void SetItemPos(ITerm *item, double x, double y) = 0;
    virtual bool IsPicture(ITerm *item) = 0;
    /// The box width; negative until measured.
    virtual double GetBoxWidth() = 0;
    virtual void SetBoxWidth(double width) = 0;
    /// The height of the box's inside (the grid); negative until measured.
    virtual double GetBoxInsideHeight() = 0;
    virtual void SetBoxInsideHeight(double height) = 0;
    virtual void SetNeedWordWrap(bool on) = 0;
    virtual bool GetNeedWordWrap() = 0;
    virtual void SetColumnWidth(int column, double width) = 0;
    virtual double GetColumnWidth(int column) = 0;
    virtual void SetRowHeight(int row, double height) = 0;
    virtual double GetRowHeight(int row) = 0;
    /// A row of the zone above (`above`) or below the box.
    virtual void SetExtraRowHeight(int row, bool above, double height) = 0;
    virtual double GetExtraRowHeight(int row, bool above) = 0;
    /// The two zone heights and, per zone, the empty runs at its left and right side (two
    /// values each; above: leads at the top, below: trails at the bottom). -1 invalidates.
    virtual void SetAboveBelowInfo(double above, double below, double *aboveEdges,
                                   double *belowEdges) = 0;
    /// The width a zone adds beside its two halves.
    virtual double GetAddExternalWidth(bool above) = 0;
    virtual void SetInnerExtraHeight(double height) = 0;
    virtual double GetInnerExtraHeight() = 0;
    virtual double GetAddBelowHeight() = 0;
    virtual double GetAddAboveHeight() = 0;
    /// What the inside adds to the columns' sum (the grid lines between columns).
    virtual double GetAddInsideWidth() = 0;
    /// What the inside adds to the rows' sum (the grid lines between rows).
    virtual double GetAddInsideHeight() = 0;
    /// The grid line after `row` (after `column`); 0 after the last.
    virtual double GetHGridlineHeight(int row) = 0;
    virtual double GetVGridlineWidth(int column) = 0;
    virtual void GetExtrnalOffset(double &x, double &y, bool above) = 0;
    virtual void GetInsideOffset(double &x, double &y) = 0;
    virtual void SetIsPeerColWidth(bool on) = 0;
    virtual bool GetIsPeerColWidth() = 0;
    /// The width its peer boxes give column `column`; -1 when there is none.
    virtual double GetPeerColWidth(int column) = 0;
    virtual bool IsSubBoxLayoutInfo() = 0;
    virtual bool IsStep1() = 0;
    /// The drill label's size for `width`, and its extra length.
    virtual kvx::CDSize GetDrillLabelSize(double width, double &extra) = 0;
    virtual bool IsNormalOrientation() = 0;
    virtual kvx::CDSize GetDottedLineAreaSize() = 0;
    /// 0 top, 8 bottom, any other value centre.
    virtual int GetVertAlignment() = 0;
    virtual int GetMRBColCount() = 0;
    virtual bool IsMergeFields() = 0;
    /// The item's text alignment byte (bits 1 and 2: 0 left, 2 right, 6 centre).
    virtual int GetAlignment(ITerm *item) = 0;
};

} // namespace nsLayoutBox
