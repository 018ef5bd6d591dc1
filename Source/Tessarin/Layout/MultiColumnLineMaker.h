#pragma once

// CMultiColumnLineMaker: the grid columns come in pairs, each pair hanging on a vertical
// line of its own, the left column's boxes left of it and the right column's right of it; a
// bar below the superior joins the pair lines. With one pair it is also the two-column
// assistant block.

#include "Tessarin/Layout/MultiColumnMaker.h"

namespace kvx::nsLayout {

class CMultiColumnLineMaker : public CMultiColumnMaker
{
public:
    /// `pairs` 0 takes the pairs per row from the style code.
    CMultiColumnLineMaker(IContour *contour, int code, CLayoutArena &arena, int pairs = 0);
    ~CMultiColumnLineMaker() override;

    int ColumnCount() const override;
    int RowGap() const override { return VSpacing(); }
    void PlaceColumns() override;
    void MakeSegments() override;
    virtual bool IsAssistantLine() const { return IsAssistant(); }

    int PairsPerRow() const { return pairsPerRow; }
    /// The children of pair `pair`'s left and right columns, top to bottom (the lists are
    /// the caller's, usually over a buffer on its stack: no heap allocation per pair).
    void GetColumnPair(int pair, std::pmr::vector<CLayoutMaker *> &left,
                       std::pmr::vector<CLayoutMaker *> &right) const;
    /// Each pair line's x relative to the bottom point, between placement and segments.
    const std::pmr::vector<int> &PairOffsets() const { return pairOffsets; }

protected:
    /// The segments of one pair's line and boxes, continuing the pending chain.
    void ConnectPair(int pair);
    /// The pair lines, bar and stem.
    void makeLineSegments();
    /// The first child GetColumnPair gives pair `pair` (its left list's, else its right
    /// list's), without making the lists; null for a pair without children.
    CLayoutMaker *firstOfPair(int pair) const;

    int pairsPerRow;
    std::pmr::vector<int> pairOffsets;
};

} // namespace kvx::nsLayout
