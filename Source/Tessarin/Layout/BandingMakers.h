#pragma once

// The banding makers: a box's subordinates stand in bands, rows that the boxes choose
// (IContour::EmployeeRowIn), each of a fixed number of columns. CBandingMaker builds the grid
// and stacks the rows; the line maker hangs pairs of columns from stems under a bus, the tree
// maker puts half the columns left and half right of one stem, each row on its own bar.
// The style code's bits 16 and up give the pair (line) or half-row (tree) count; a count of 0
// counts as 1, so that every grid has columns.

#include "Tessarin/Layout/LayoutMaker.h"

namespace kvx::nsLayout {

class CBandingMaker : public CLayoutMaker
{
public:
    CBandingMaker(IContour *contour, int code, CLayoutArena &arena);

    void Prepare() override;
    void Arrange(CLayoutInfo *info) override;
    void CollectEdge(int lastDepth, int depth, std::vector<CLayoutMaker *> &list,
                     bool fromRight) override;
    int EdgeDrop(CLayoutMaker *spacingMaker, CLayoutMaker *ancestor, bool lastSide) override;

    virtual int ColumnCount() const = 0;
    virtual int RowGap() const = 0;
    virtual void BeginRow(int rowTop) { (void)rowTop; }
    virtual void PlaceColumns() = 0;

    /// Rows and columns of the grid (0 rows before it is built).
    void GetGridSize(int &rows, int &columns) const;
    CLayoutMaker *Cell(int row, int column) const;
    CLayoutMaker *FirstInRow(int row) const;
    CLayoutMaker *FirstInColumn(int column) const;
    void ClearGrid();
    int Columns() const { return m_columns; }
    int Rows() const;

protected:
    void buildGrid();
    void arrangeRows();

    std::pmr::vector<CLayoutMaker *> m_grid; ///< row after row; null for an empty cell
    int m_columns = 0;
};

class CBandingLineMaker : public CBandingMaker
{
public:
    CBandingLineMaker(IContour *contour, int code, CLayoutArena &arena);

    int ColumnCount() const override;
    int RowGap() const override { return VSpacing(); }
    void PlaceColumns() override;
    void MakeSegments() override;

private:
    int m_pairLimit;
    std::pmr::vector<int> m_stemOffsets; ///< per pair, relative to the bottom point's x
};

class CBandingTreeMaker : public CBandingMaker
{
public:
    CBandingTreeMaker(IContour *contour, int code, CLayoutArena &arena);

    int ColumnCount() const override;
    int RowGap() const override { return VSpacing() + BottomSpacing(); }
    void BeginRow(int rowTop) override { m_rowBars.push_back(rowTop); }
    void PlaceColumns() override;
    void MakeSegments() override;

private:
    int m_columnLimit;
    std::pmr::vector<int> m_rowBars; ///< per row, its top relative to the bottom point's y
};

} // namespace kvx::nsLayout
