#pragma once
// The window report's lines of the comments panel, for the window tests that use it as a user
// does: "commentspanel visible=<0|1> rows=<count>" and "commentspanelat <x> <y> <width>
// <height>" while the panel exists, and for each row
// "commentrow <row> <x> <y> <width> <height> <plain text>" (its Comment cell on the screen),
// for each shown button of its toolbar "commentbutton <command> <x> <y> <width> <height>
// <enabled>", "commentunderlined <row> <underlined characters>" (of its stored rich text),
// "commenteditor open=<0|1> row=<row or -1>" (a cell edited in place) and, while one is open,
// "commenteditorunderlined <underlined characters>"; "commentfontsheet <x> <y> <width>
// <height>" while the font sheet of a cell's text is shown;
// "commentmark <document> <position id> <x> <y> <width> <height>" for each drawn box with a
// comment (its comment mark on the screen); "commenttip <x> <y> <width> <height>" while a
// view shows a comment's balloon as its tooltip.

class QTextStream;
class QWidget;

namespace kvx {

class CZTView;

void windowReportComments(QTextStream &out, QWidget *main);
/// The line of a comment mark at (left, top, right, bottom), `area`'s device pixels.
void windowReportCommentMark(QTextStream &out, int document, long id, QWidget &area,
                             double left, double top, double right, double bottom);
void windowReportCommentTip(QTextStream &out, CZTView *view);

} // namespace kvx
