#pragma once
// The window report's lines of the Views panel, for the window tests that drive it as a user
// does: "viewrow <row> <x> <y> <width> <height> <selected 0|1> <name>" for every row the
// panel's list shows on the screen (screen coordinates), "viewbutton <command> <x> <y> <width>
// <height> <enabled 0|1>" for its toolbar's buttons, and "viewedit <x> <y>" while a row's
// label is being edited.

class QTextStream;
class QWidget;

namespace kvx {

void windowReportViews(QTextStream &out, QWidget *main);

} // namespace kvx
