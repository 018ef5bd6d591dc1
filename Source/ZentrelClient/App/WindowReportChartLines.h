#pragma once
// The window report's lines of a chart's lines and floating objects, and of the places of the
// context menus' items, for the window tests that use them as a user does:
//   "segment <document> <owner id> <kind> <x> <y> <selected> <length>"  the middle of each
//       visible connector segment on the screen, and its length in pixels
//   "linelabel <document> <owner id> <x> <y> <width> <height> <selected> <text>"  the label
//       of each of those connectors
//   "balloon <document> <position id> <shown> <x> <y> <width> <height>"  each comment
//   "floating <document> <drawing kind> <anchored> <x> <y> <width> <height> <selected> <linked>"
//       each floating object that is neither a comment nor a line label
//   "menuat <x> <y> <width> <height> <command> <enabled> <text>"  each item of a context menu
//       shown and of its sub-menus shown (a sub-menu's own item has command 0)

class QTextStream;
class QWidget;

namespace kvx {

class CZTView;

void windowReportLines(QTextStream &out, int document, CZTView &view);
void windowReportMenuPlaces(QTextStream &out, QWidget *main);

} // namespace kvx
