#pragma once
// The window report's lines of the tree panel, for the window tests that click its rows as a
// user does: while the panel shows, "treerow <position id> <x> <y> <width> <height>
// <selected 0|1> <text>" for every row it shows on the screen (in screen pixels, the first
// column's cell, a "Co-Managers" row with id 0) and "treelevel <chosen level box text>".

class QTextStream;
class QWidget;

namespace kvx {

void windowReportTree(QTextStream &out, QWidget *main);

} // namespace kvx
