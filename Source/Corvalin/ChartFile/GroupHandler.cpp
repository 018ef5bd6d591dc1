#include "Corvalin/ChartFile/GroupHandler.h"

#include <vector>

namespace ZTX {

namespace {

// Filled while the library loads (before any read), read afterwards.
std::vector<CGroupHandlerRow> &groupHandlerRows()
{
    static std::vector<CGroupHandlerRow> rows;
    return rows;
}

} // namespace

IGroupHandler::~IGroupHandler() = default;

CGroupHandlerRegistration::CGroupHandlerRegistration(std::uint16_t group, GroupHandlerMaker make)
{
    std::vector<CGroupHandlerRow> &rows = groupHandlerRows();
    for (CGroupHandlerRow &row : rows) {
        if (row.group == group) {
            row.make = make;
            return;
        }
    }
    rows.push_back({group, make});
}

const CGroupHandlerRow *RegisteredGroupHandlers(int &count)
{
    const std::vector<CGroupHandlerRow> &rows = groupHandlerRows();
    count = int(rows.size());
    return rows.data();
}

} // namespace ZTX
