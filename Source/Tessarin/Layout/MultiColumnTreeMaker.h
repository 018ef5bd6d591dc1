#pragma once

// CMultiColumnTreeMaker: the grid columns split into a left and a right half around a
// trunk that runs down from the superior; each row has a bar of its own from which its boxes
// hang.

#include "Tessarin/Layout/MultiColumnMaker.h"

namespace kvx::nsLayout {

class CMultiColumnTreeMaker : public CMultiColumnMaker
{
public:
    CMultiColumnTreeMaker(IContour *contour, int code, CLayoutArena &arena);
    ~CMultiColumnTreeMaker() override;

    int ColumnCount() const override;
    int RowGap() const override { return VSpacing() + BottomSpacing(); }
    void BeginRow(int offset) override { rowOffsets.push_back(offset); }
    void Arrange(CLayoutInfo *info) override;
    void PlaceColumns() override;
    void MakeSegments() override;

    int ColumnsPerRow() const { return columnsPerRow; }
    /// Each row's top relative to the bottom point, between placement and segments.
    const std::pmr::vector<int> &RowOffsets() const { return rowOffsets; }

protected:
    /// The bar and drops of one row and the trunk piece above it.
    void ConnectRow(int row);

    int columnsPerRow;
    std::pmr::vector<int> rowOffsets;
};

} // namespace kvx::nsLayout
