#include "Panovex/Grid/GridPagePlan.h"

#include <algorithm>

namespace kvx {

CGridPagePlan CGridPagePlan::Make(const std::vector<int> &columnWidths,
                                  const std::vector<int> &rowHeights, int headerWidth,
                                  int headerHeight, int pageWidth, int pageHeight)
{
    CGridPagePlan plan;
    const int roomX = pageWidth - headerWidth;
    const int roomY = pageHeight - headerHeight;
    if (roomX < 1 || roomY < 1) {
        plan.result = EResult::NoRoom;
        return plan;
    }
    if (columnWidths.empty() || rowHeights.empty())
        return plan;

    plan.widths.reserve(columnWidths.size());
    int used = 0;
    CColumnPage page;
    const int columns = static_cast<int>(columnWidths.size());
    for (int i = 0; i < columns; ++i) {
        const int width = std::clamp(columnWidths[static_cast<std::size_t>(i)], 0, roomX);
        plan.widths.push_back(width);
        if (i > page.first && used + width > roomX) {
            page.last = i - 1;
            page.offset = std::max(0, (roomX - used) / 2);
            plan.columnPages.push_back(page);
            page = CColumnPage{i, i, 0};
            used = 0;
        }
        used += width;
    }
    page.last = columns - 1;
    page.offset = std::max(0, (roomX - used) / 2);
    plan.columnPages.push_back(page);

    const long long columnPages = static_cast<long long>(plan.columnPages.size());
    int height = 0;
    CRowPage band;
    const int rows = static_cast<int>(rowHeights.size());
    for (int i = 0; i < rows; ++i) {
        const int rowHeight = std::max(rowHeights[static_cast<std::size_t>(i)], 0);
        if (i > band.first && height + rowHeight > roomY) {
            band.last = i - 1;
            plan.rowPages.push_back(band);
            if (static_cast<long long>(plan.rowPages.size()) * columnPages > kMostPages) {
                plan.result = EResult::TooManyPages;
                return plan;
            }
            band = CRowPage{i, i};
            height = 0;
        }
        height += rowHeight;
    }
    band.last = rows - 1;
    plan.rowPages.push_back(band);
    if (plan.PageCount() > kMostPages) {
        plan.result = EResult::TooManyPages;
        return plan;
    }
    plan.result = EResult::Planned;
    return plan;
}

} // namespace kvx
