#pragma once

// CBoxLayouter: measures and places the content of one box on its version-6 grid: the width
// of every column, the height of every row, the rows of the zones above and below the grid,
// the width of the box and the height of its inside, and the width, height and position of
// every item. It reads the grid through the layout's form and measures and stores through the
// box (an ILayoutManager). Lengths are inches.
//
// A layouter lives for one measuring pass, or for the life of a layout editor, which switches
// it to another layout with doChangeLayout. The box's zone and inside constants are fetched
// once per layouter. The box must outlive the layouter; the form may be none (nothing to lay
// out).

#include "Corvalin/Styles/StyleGeometry.h"

#include <utility>
#include <vector>

namespace kvxl6 {
class ILSBoxLayout;
}

namespace nsLayoutBox {
class ICell;
class IForm;
class ITerm;
} // namespace nsLayoutBox

namespace kvx {

class ILayoutInfo;
class ILayoutManager;

class CBoxLayouter
{
public:
    /// Over the layout's form (none: an empty grid); `box` measures and stores and is never
    /// none; `request` is passed on to every measurement and may be none.
    CBoxLayouter(nsLayoutBox::IForm *layout, ILayoutManager *box, ILayoutInfo *request);
    ~CBoxLayouter();
    CBoxLayouter(const CBoxLayouter &) = delete;
    CBoxLayouter &operator=(const CBoxLayouter &) = delete;

    kvxl6::ILSBoxLayout *getLayout() const;
    int getLSColsCount() const;
    int getLSRowsCount() const;
    int getLSAboveRowsCount() const;
    int getLSBelowRowsCount() const;

    /// Switches to another layout's grid (none: an empty grid) and prepares again.
    void doChangeLayout(nsLayoutBox::IForm *layout);

    /// Computes the width when the box's width is below `width`.
    void calcBoxWidth(double width);
    /// Computes the height when the box's inside height is below `height`.
    void calcBoxHeight(double height);
    /// Computes what the box lacks (all of it when forced), then places every item.
    void calcLayout(bool force);
    /// A box without a width computes it; a narrower one stretches to `width`.
    void setBoxWidth(double width);
    /// A box without an inside height computes it; a lower one stretches to `height`.
    void setBoxInsideHeight(double height);

private:
    /// A (column, row) pair of the grid.
    using CellAt = std::pair<int, int>;

    void prepare();
    nsLayoutBox::ICell *cellAt(int row, int column) const;
    /// The form's fixed width of the column; -1 for none.
    double fixedWidth(int column) const;
    int zoneRows(int zone) const;

    double aboveExternalWidth();
    double belowExternalWidth();
    double insideWidth();
    double insideHeight();

    double itemWidth(nsLayoutBox::ITerm *term, double available);
    double cellWidth(nsLayoutBox::ICell *cell, double available);
    double cellHeight(nsLayoutBox::ICell *cell);
    double columnWidth(int column, double minimum);
    double rowHeight(int row);
    void distributeWidth(nsLayoutBox::ICell *cell, double width);
    void setCellHeight(nsLayoutBox::ICell *cell, double height);
    void placeCell(nsLayoutBox::ICell *cell, double x, double y);

    void computeWidth(double width);
    void stretchWidth(double width);
    void computeHeight(double height);
    /// One zone's rows: heights set and stored, the side runs of empty cells counted.
    /// Answers the zone's total.
    double measureZone(bool above, double (&edges)[2]);
    void stretchHeight(double height);
    void place();

    ILayoutInfo *m_request;
    nsLayoutBox::IForm *m_form;
    ILayoutManager *m_box;
    std::vector<CellAt> m_columnSpanCells;
    std::vector<CellAt> m_rowSpanCells;
    std::vector<double> m_fixedWidths;
    bool m_hasFixedWidths = false;
    bool m_peerWidths = false;
    bool m_wrapped = false;
    double m_aboveExternalWidth = -1.0;
    double m_belowExternalWidth = -1.0;
    double m_insideWidth = -1.0;
    double m_insideHeight = -1.0;
};

/// The layouter's one-shot form: the width computed with `width`, then the height with
/// `height`.
void CalcBoxLayout(nsLayoutBox::IForm *layout, ILayoutManager *box, ILayoutInfo *request,
                   double width, double height);

} // namespace kvx
