#pragma once
// The window report's lines of the start page, for the window tests that click its links as a
// user does: "welcomelink <panel|dialog> <link> <x> <y>" for every link the page (the docked
// panel's or the sample charts dialog's) shows on the screen, at the middle of its text in
// screen coordinates, a chart's link by its file name only; and "mainenabled <0|1>".

class QTextStream;
class QWidget;

namespace kvx {

void windowReportWelcome(QTextStream &out, QWidget *main);

} // namespace kvx
