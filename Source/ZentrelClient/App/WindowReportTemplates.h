#pragma once
// The window report's lines of the Templates panel, for the window tests that pick and drag
// templates as a user does: while the panel shows, "templatepage <expanded page>" and
// "templaterow <page> <row> <x> <y> <width> <height> <name>" (in screen pixels) for every row
// of the expanded page's list in sight.

class QTextStream;
class QWidget;

namespace kvx {

void windowReportTemplates(QTextStream &out, QWidget *main);

} // namespace kvx
