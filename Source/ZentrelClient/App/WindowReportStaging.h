#pragma once
// The window report's lines of the staging area, for the window tests that drag boxes into it
// and entries out of it as a user does: while the panel shows, "stagingpanel <x> <y> <width>
// <height>" (in screen pixels), "stagingempty <text>" while it shows its empty state, and
// "stagingrow <entry id> <x> <y> <width> <height> <text>" for every row it shows on the screen
// (the first column's cell).

class QTextStream;
class QWidget;

namespace kvx {

void windowReportStaging(QTextStream &out, QWidget *main);

} // namespace kvx
