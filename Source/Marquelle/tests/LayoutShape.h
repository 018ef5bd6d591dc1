#pragma once
// How the tests compare the content layouts of two projects: each project holds the looks of a
// layout's items as records of its own (the engine's layout equality compares them as objects),
// so a layout is compared through its shape: its grid's counts, its margins and, cell by cell,
// the fields its items show.

#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"

#include <cmath>
#include <vector>

namespace ZTML::test {

/// The layout `box` is drawn with, or null.
inline kvx::XPtr<kvxl6::ILSBoxLayout> DrawnLayoutOf(kvx::CPosition &box)
{
    kvx::XPtr<kvxl6::ILSBoxLayout> layout;
    box.GetBoxLayout(&layout, true);
    return layout;
}

/// The shape of a layout: its margins in 1/1000 inch, its grid's counts, its alignment and
/// record columns and, cell by cell, the identifiers of the fields its items show; empty for
/// none.
inline std::vector<long> LayoutShape(kvxl6::ILSBoxLayout *layout)
{
    std::vector<long> out;
    auto *root = dynamic_cast<kvx::CL6Root *>(layout);
    if (!root)
        return out;
    kvx::XPropAuto<kvx::CL6BoxLayoutStyleProp> grid(kvx::CL6BoxLayoutStyle::AllMembers);
    root->GetProp(&grid, false);
    for (double margin : {grid.m_margins.left, grid.m_margins.top, grid.m_margins.right, grid.m_margins.bottom})
        out.push_back(std::lround(margin * 1000.0));
    for (long count : {grid.m_firstExtraRows, grid.m_secondExtraRows, grid.m_rowCount, grid.m_columnCount,
                       grid.m_verticalAlign, grid.m_recordColumns})
        out.push_back(count);
    for (const auto &[key, cell] : root->Cells()) {
        out.push_back(-1000 - key);
        for (int k = 0; k < cell->GetItemCount(); ++k) {
            kvx::XPtr<kvxl6::ILSItem> item;
            if (cell->GetItem(k, &item) && item)
                out.push_back(item->GetFieldDef(nullptr));
        }
    }
    return out;
}

/// Whether two boxes, of one project or of two, are drawn with layouts of the same shape.
inline bool SameDrawnLayout(kvx::CPosition &one, kvx::CPosition &other)
{
    return LayoutShape(DrawnLayoutOf(one).Get()) == LayoutShape(DrawnLayoutOf(other).Get());
}

} // namespace ZTML::test
