#pragma once

// CMultiColumnMaker: the grid branch styles. A superior's subordinates stand in rows of
// several columns below its box; this class places the rows from top to bottom, and its
// subclasses place the columns and draw the connectors (a line per pair of columns, or a
// trunk with a bar per row).
//
// Style values carry, beside the family in bits 0 to 4, the placement of an incomplete last
// row (0x20 centred, 0x40 pushed to the end), a variant of family 22 in bits 8 to 15 and a
// count in bits 16 and up. A count of 0 counts as 1: a grid always has a column to fill.

#include "Tessarin/Layout/LayoutMaker.h"

namespace kvx::nsLayout {

class CMultiColumnMaker : public CLayoutMaker
{
public:
    CMultiColumnMaker(IContour *contour, int code, CLayoutArena &arena);

    void Prepare() override;
    void Arrange(CLayoutInfo *info) override;
    void MakeSegments() override {}
    int BandWidth() const override { return ColumnCount(); }

    /// Columns per row for the maker's children (0 without children).
    virtual int ColumnCount() const = 0;
    /// The vertical gap between rows.
    virtual int RowGap() const = 0;
    /// Called with each row's top, relative to the bottom point, before the row is placed.
    virtual void BeginRow(int offset) { (void)offset; }
    /// The horizontal placement, once the rows stand.
    virtual void PlaceColumns() = 0;

    /// How far the children of an incomplete last row move right (0 unless family 22).
    int LastRowShift() const;
    /// The column child `index` stands in, the last-row shift applied.
    int ColumnOf(int index) const;
    /// The count parameter of a family-22 code, at least 1.
    static int CountOf(int code);

protected:
    void ArrangeRows();
    /// ColumnCount, at least 1 (for divisions).
    int columns() const;
};

} // namespace kvx::nsLayout
