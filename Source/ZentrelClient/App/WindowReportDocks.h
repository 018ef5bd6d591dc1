#pragma once
// The window report's lines of the main window's panels, for the window tests that look where
// they stand: for every panel made, "dock <id> area=<left|right|top|bottom|none> shown=<0|1>
// open=<0|1> floating=<0|1> tabs=<how many other panels are tabbed with it> width=<pixels>";
// shown is the panel in sight (its tab the current one), open the panel not closed (also
// behind another tab); the toolkit counts the tabs of a closed panel as none.

class QTextStream;
class QWidget;

namespace kvx {

void windowReportDocks(QTextStream &out, QWidget *main);

} // namespace kvx
