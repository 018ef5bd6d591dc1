#pragma once
// CSelectionStateKey: what an idle pass of the chart window's commands reads of its selection
// and may keep: the view's model with its count of changes, the shown sub-chart and chart, the
// layout run of the chart that holds the selection, and the selection with its change number.
// While the key stays equal, no rule reading the selected elements, their boxes or the model
// can answer otherwise, so a rule asked by many commands walks the selection once.

#include <cstdint>

namespace kvx {

class CZentrelView;

struct CSelectionStateKey
{
    const void *model = nullptr;
    unsigned modelChanges = 0;
    const void *subChart = nullptr;
    const void *chart = nullptr;
    std::uint32_t layoutRun = 0;
    const void *selection = nullptr;
    std::uint64_t selectionChanges = 0;

    /// The key of `view` as it is now.
    static CSelectionStateKey Of(CZentrelView &view);
    bool operator==(const CSelectionStateKey &) const = default;
};

} // namespace kvx
