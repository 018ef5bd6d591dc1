#pragma once
// CNewWindow: New Window (57648) of the main frame: another window on the chart of the active
// chart view, on the same chart and sub-chart, its view showing the same shared chart. Enabled
// while a chart view is active. Closing one of several windows of a chart closes that window
// alone; the last one closes the chart.

#include "Panovex/Resources/CommandIds.h"

namespace kvx {

class CChildFrame;
class CMainFrame;
class IMainFrameHost;

namespace nmZTUI::Commands {
class CCommandTable;
}

class CNewWindow
{
public:
    static constexpr unsigned kCommand = nmCommand::kWindowNew;

    /// Registers the command in the frame's table.
    static void Register(nmZTUI::Commands::CCommandTable &commands, CMainFrame &frame,
                         IMainFrameHost *host);
    /// The new window, active and showing the active view's sub-chart; none without an active
    /// chart view or when the window could not be made.
    static CChildFrame *Open(CMainFrame &frame, IMainFrameHost *host);
};

} // namespace kvx
