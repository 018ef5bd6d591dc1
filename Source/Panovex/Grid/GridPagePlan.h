#pragma once
// How a grid falls onto pages: inner columns packed greedily from the left into column pages
// (a column wider than the page narrowed to it, each column page centred), inner rows packed
// greedily from the top into row pages (a row taller than the page gets a page of its own),
// pages ordered across first. A pure function of the extents, so that it is tested and timed
// without a printer.

#include <vector>

namespace kvx {

struct CGridPagePlan
{
    static constexpr long long kMostPages = 65535;

    enum class EResult {
        Planned,
        NoRoom,        ///< the headers leave no width or height for the inner cells
        TooManyPages,  ///< more than kMostPages pages
        Nothing,       ///< no column or no row takes part
    };

    struct CColumnPage
    {
        int first = 0; ///< index into the admitted columns
        int last = 0;  ///< inclusive
        int offset = 0; ///< left offset that centres the page
    };
    struct CRowPage
    {
        int first = 0; ///< index into the admitted rows
        int last = 0;
    };

    EResult result = EResult::Nothing;
    /// The admitted columns' widths as printed (a column wider than the room narrowed).
    std::vector<int> widths;
    std::vector<CColumnPage> columnPages;
    std::vector<CRowPage> rowPages;

    long long PageCount() const
    {
        return static_cast<long long>(columnPages.size()) * static_cast<long long>(rowPages.size());
    }
    /// Page `index` (from 0): its column page and row band, across first.
    const CColumnPage &ColumnPageOf(long long index) const
    {
        return columnPages[static_cast<std::size_t>(index % static_cast<long long>(columnPages.size()))];
    }
    const CRowPage &RowPageOf(long long index) const
    {
        return rowPages[static_cast<std::size_t>(index / static_cast<long long>(columnPages.size()))];
    }

    /// Plans the pages of a page `pageWidth` x `pageHeight` for the admitted inner columns
    /// and rows with the headers' total extents around them.
    static CGridPagePlan Make(const std::vector<int> &columnWidths,
                              const std::vector<int> &rowHeights, int headerWidth,
                              int headerHeight, int pageWidth, int pageHeight);
};

} // namespace kvx
