#pragma once
// CSubChartPrint: one sub-chart of a chart document printed without showing it. A window of
// the document is made hidden (outside the main window's window area, so that no tab or
// window list shows it), its page of the sub-chart's chart shows the sub-chart, its chart view
// prints it as Print Direct does (the application's printer, no dialog), and the window goes
// again. The chart model is asked to start its next view on the sub-chart for as long as the
// print lasts and not afterwards, so that a later New Window starts where it always does.

class QWidget;

namespace kvx {

class CZentrelDoc;
class XChSubChart;

class CSubChartPrint
{
public:
    /// Prints `subChart` of `document`; `mainWindow` is the application's main window. False,
    /// with nothing printed, without a main frame, for a sub-chart of another project, when
    /// no window could be made or its page holds no chart view; otherwise the print's answer.
    static bool Print(CZentrelDoc &document, XChSubChart *subChart, QWidget *mainWindow);
};

} // namespace kvx
