#pragma once
// The window report's lines of the Reports and Summary panels, for the window tests that use
// them as a user does: "reportspanel visible=<0|1> items=<count> current=<index> rows=<count>
// grid=<grid lines 0|1> oddfill=<odd rows' fill, bbggrr> mode=<display-mode button text>"
// while the Reports panel exists; "reportitem <index> <text>" for each report listed;
// "reportcombo <x> <y> <width> <height>", "reportgrid <x> <y> <width> <height>" (the cells'
// area) and "reportmode <x> <y> <width> <height>" (the list, the grid and the display-mode
// button on the screen); "reportlink <x> <y> <width> <height>" while the empty panel shows its
// link to create a report; "reportbutton
// <command> <x> <y> <width> <height> <enabled>" for each shown toolbar button; "reportcell <row>
// <texts of its cells, tab-separated>" for each row of the grid (the header row 0);
// "summarypanel visible=<0|1> rows=<count>", "summaryrow <row> <label>\t<value>",
// "summarylink <x> <y> <width> <height>" while it shows its define link and "summarybutton
// <command> <x> <y> <width> <height> <enabled>" for each shown toolbar button of the Summary
// panel.

class QTextStream;
class QWidget;

namespace kvx {

void windowReportReports(QTextStream &out, QWidget *main);

} // namespace kvx
