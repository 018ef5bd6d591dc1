// From a place of the layout drawn for a box back to the item of the source layout: the
// prepared layout lacks the hidden items, and the rows and columns left without a visible item,
// so the target steps over every such line at or before it.

#include "Corvalin/BoxLayouts/LayoutItemWalker.h"
#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/LayoutPrep/LayoutItemRules.h"
#include "Corvalin/LayoutPrep/VisibleLines.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"

#include <map>
#include <utility>

namespace kvxutils {

namespace approximate_itm_plc {

/// Whether `item` of the source layout is left out of the layout prepared for `box`.
bool isHiddenItem(kvxl6::ILSItem *item, kvx::XChPosition *box)
{
    if (TestItemCondition(item, box, nullptr))
        return true;
    kvx::XPtr<kvx::XChFieldDef> def;
    const int id = item->GetFieldDef(&def);
    return id >= 0 && def && TestFieldToZero(box, def.Get());
}

} // namespace approximate_itm_plc

bool ApproximateItmPlc(kvxl6::ILSItem **out, int column, int row, int index,
                       kvxl6::ILSBoxLayout *layout, kvx::XChPosition *box)
{
    namespace aip = approximate_itm_plc;
    const auto holds = [out] { return out && *out; };
    kvx::CDataUnknown *boxData = box ? box->AsDataUnknown() : nullptr;
    if (IsAllFieldsMode(boxData ? boxData->GetProject() : nullptr)) {
        kvx::XPtr<kvxl6::ILSCell> cell;
        if (layout && out && layout->GetCell(row, column, &cell) && cell)
            cell->GetItem(index, out);
        return holds();
    }
    if (!out || !layout || !box)
        return holds();

    // How many items of each cell stay visible.
    std::map<std::pair<int, int>, int> visible;
    CLayoutItemWalker walker(layout);
    while (kvxl6::ILSItem *item = walker.Next()) {
        kvx::XPtr<kvxl6::ILSCell> cell;
        if (!IsItemInCell(item, &cell))
            break;
        int cellRow = 0;
        int cellColumn = 0;
        cell->GetPosition(&cellRow, &cellColumn);
        auto [at, first] = visible.try_emplace({cellColumn, cellRow}, 0);
        if (first)
            at->second = cell->GetItemCount();
        if (aip::isHiddenItem(item, box))
            --at->second;
    }
    CVisibleLines lines;
    for (const auto &[key, count] : visible) {
        if (count > 0)
            lines.Add(key.first, key.second);
    }
    // With every line of a direction empty the target would move on for ever: the scan stops
    // at the end of the inner grid, where no item can be found.
    const int columnCount = layout->GetCount(0, false);
    const int rowCount = layout->GetCount(0, true);
    for (int j = 0, i = 0; (column >= j && j < columnCount) || (row >= i && i < rowCount);) {
        if (column >= j && j < columnCount) {
            if (!lines.HasColumn(j))
                ++column;
            ++j;
        }
        if (row >= i && i < rowCount) {
            if (!lines.HasRow(i))
                ++row;
            ++i;
        }
    }

    kvx::XPtr<kvxl6::ILSCell> cell;
    if (!layout->GetCell(row, column, &cell) || !cell)
        return holds();
    const int count = cell->GetItemCount();
    for (int k = 0; k < count; ++k) {
        kvx::XPtr<kvxl6::ILSItem> item;
        if (!cell->GetItem(k, &item) || !item)
            break;
        if (aip::isHiddenItem(item.Get(), box))
            ++index;
        else if (index == k) {
            *out = item.Detach();
            break;
        }
    }
    return holds();
}

} // namespace kvxutils
