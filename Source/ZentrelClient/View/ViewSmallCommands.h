#pragma once
// CViewSmallCommands: the chart window's small keys and hooks. F10 closes any in-place editor
// and shows the chart at half its size; Ctrl+Shift+F10 is taken and does nothing. "Apply
// Rules" runs the chart's rules (one step), offered while one rule of the hierarchy is on.

#include "Sharvel/Commands/CmdUIState.h"

namespace kvx {

class CZentrelView;

class CViewSmallCommands
{
public:
    /// The zoom of the F10 key.
    static constexpr float kHalfZoom = 0.5f;

    /// Registers the commands in the view's table.
    explicit CViewSmallCommands(CZentrelView &view);

    /// F10: any in-place editor closed, the chart at half its size, the view focused.
    void ZoomHalf();
    /// Whether a rule of the shown chart's hierarchy is switched on.
    bool HasActiveChartRules() const;
    /// Runs the shown chart's rules, one step; false when nothing ran.
    bool ApplyChartRules();

private:
    void Register();

    CZentrelView &m_view;
};

} // namespace kvx
