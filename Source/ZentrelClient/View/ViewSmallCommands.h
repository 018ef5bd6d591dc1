#pragma once
// CViewSmallCommands: the chart window's small keys and hooks. F10 closes any in-place editor
// and shows the chart at half its size; Ctrl+Shift+F10 is taken and does nothing. "Apply
// Rules" runs the chart's rules (one step), offered while one rule of the hierarchy is on.
// Zoom Wheel turns the wheel's zoom over for every chart window (checked while it zooms) and
// hands the choice to the recorder the application installs (its options keep it). The
// save-and-restore call keeps one editing tool for every chart window: asked to save, it notes
// the window's current tool; asked to restore, the window switches to the tool noted (the tool
// current at the very first call when none was saved yet).

#include "Sharvel/Commands/CmdUIState.h"

#include <functional>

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
    /// Turns the wheel's zoom over for every chart window and records the new choice.
    static void ToggleZoomWheel();
    /// Who keeps the Zoom Wheel choice (the application's options); none: not kept.
    static void SetZoomWheelRecorder(std::function<void(bool)> recorder);
    /// With `save` the current tool of `view` noted, else `view` switched (forced, keeping the
    /// selection) to the tool noted; 1.
    static int SaveRestoreTool(CZentrelView &view, bool save);

private:
    void Register();

    CZentrelView &m_view;
};

} // namespace kvx
