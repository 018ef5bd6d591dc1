#pragma once
// CAppFileCommands: the application's chart commands on the application level of the main
// window's route:
//   New Project (Ctrl+N)   a new chart in the start mode a command line left pending (once),
//                          else in the new-chart wizard's mode (not there yet: it says so);
//   New Org Chart          an empty chart; the same with the panels' show and close locked;
//   Open (Ctrl+O)          the common open dialog with the chart preview, then the
//                          application's open; a file that fails leaves the recent-file list;
//   the recent files       the list's entries; a failed open keeps its entry;
//   Close                  the active chart, asked to save when modified; a cancel keeps it;
//   Close All Windows      every modified chart asked to save; one refused closes nothing;
//   Close All Projects     enabled with a chart view, nothing else in the application;
//   Exit (Ctrl+Q)          the main window closed (which asks to save).
// Each first lets waiting events run, so that menus close and windows repaint.

namespace kvx {

class CMainFrameBase;
class CZentrelApp;

class CAppFileCommands
{
public:
    /// The start mode of the new-chart wizard.
    static constexpr int kWizardMode = 2;
    /// The start mode of "New Project" with none pending: the wizard's once it exists; until
    /// then a blank chart in the new chart's design, so that New always makes a chart.
    static constexpr int kNewProjectMode = 1;
    /// The open dialog's flags: the file must exist, no read-only box.
    static constexpr unsigned kOpenFlags = 0x1004;
    /// The open dialog's extra flags (its remembered folder is slot 1).
    static constexpr unsigned kOpenExtraFlags = 0x11;
    /// The open dialog's help topic.
    static constexpr int kOpenHelpId = 140;

    static void Register(CMainFrameBase &frame, CZentrelApp &app);
    /// The open dialog, then the open of the file chosen; nothing when cancelled.
    static void OnFileOpen(CMainFrameBase &frame, CZentrelApp &app);
};

} // namespace kvx
