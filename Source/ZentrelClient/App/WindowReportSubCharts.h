#pragma once
// The window report's lines of the Sub-charts palette while it shows: "subpanel" with the
// label and the sub-chart the active view shows, a "subbutton" line per toolbar button (its
// command, screen rectangle, enabled), a "subnode" line per node in sight (its depth, whether
// it is ticked, whether it is marked as the shown one, the rectangles of its label and check
// box, its text), "submenu" for each item of the palette's menu while it is open (its
// command, rectangle, enabled) and "subedit" with the label editor's rectangle while a label
// is edited.

class QTextStream;
class QWidget;

namespace kvx {

void windowReportSubCharts(QTextStream &out, QWidget *main);

} // namespace kvx
