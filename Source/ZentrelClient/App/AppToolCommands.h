#pragma once
// CAppToolCommands: the application's commands that work without a chart, on the application
// level of the main window's route:
//   Peers and Above     the option's switch (kept in memory, saved with the options), checked
//                       while on;
//   Ctrl+F12            the charts' smoothing between high quality and the default, every
//                       chart window repainted;
//   Zoom Wheel          (the chart windows' command) the choice kept in the options;
//   Help, F1            the help layer at the master page's topic when the chart view shows
//                       its master page, else at the default topic;
//   the web pages       the application-data file's request links through the link opener;
//   Feedback            nothing;
//   Merge Charts        the merge run (CMergeChartsRun) for the active chart, enabled only
//                       with the merge subsystem installed (none is yet) and unless the
//                       application data's "MergeChartsAdvCompare" is "no";
//   About               the about box (CAboutDlg), modal over the main window.

namespace kvx {

class CMainFrameBase;
class CZentrelApp;

class CAppToolCommands
{
public:
    /// The help topics of the help commands.
    static constexpr int kMasterPageHelpTopic = 245;
    static constexpr int kChartHelpTopic = 2;

    static void Register(CMainFrameBase &frame, CZentrelApp &app);
    /// Switches the charts' smoothing (high quality and the default) and repaints them.
    static void ToggleSmoothing(CMainFrameBase &frame);
    /// Whether the application data leaves Merge Charts on ("MergeChartsAdvCompare" not "no",
    /// in any case).
    static bool MergeChartsOffered();
};

} // namespace kvx
