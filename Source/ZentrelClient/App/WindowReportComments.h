#pragma once
// The window report's lines of the comments panel, for the window tests that use it as a user
// does: "commentspanel visible=<0|1> rows=<count>" while the panel exists, and for each row
// "commentrow <row> <x> <y> <width> <height> <plain text>" (its Comment cell on the screen).

class QTextStream;
class QWidget;

namespace kvx {

void windowReportComments(QTextStream &out, QWidget *main);

} // namespace kvx
