#pragma once

// IZTBookView: what a page source asks of the view that prints or shows a book of page
// sources (the chart, a cover, an index, a contents): which page is being drawn and on which
// physical page a sub-chart or a book part landed. The view implements it.

#include <cstdint>

namespace kvx {

class IZTBookView
{
public:
    /// The 0-based number of the physical page being drawn.
    virtual int GetPageNumber() = 0;
    /// The physical pages of the book.
    virtual int GetPageCount() = 0;
    /// The 0-based page within the page source being drawn.
    virtual int GetElementPage() = 0;
    /// The number of page sources in the book.
    virtual int GetRenderObjects() = 0;
    /// The 1-based physical page of a sub-chart; `notPrinter` when the target is not the
    /// printer.
    virtual int GetPageNumberBySubChartID(std::int64_t subChartId, bool notPrinter) = 0;
    /// The 1-based physical page of a book part (4 cover, 5 contents, 6 index).
    virtual int GetPageNumberByType(int contentRecType, bool notPrinter) = 0;

protected:
    ~IZTBookView() = default;
};

} // namespace kvx
