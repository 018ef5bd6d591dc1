#pragma once
// The window report's lines of the rows of multi-record boxes and of the keys of legends, for
// the window tests that use them as a user does: "record <document> <head id> <row id> <x> <y>
// <width> <height>" for each row of a multi-record box (the head box's own row first), and
// "legendkey <document> <index> <x> <y> <width> <height> <active> <text>" for each key of each
// legend the chart draws (`active` 1 for the active element of the selection), all in screen
// pixels, after "legendselected <document> <0|1>" (the legend itself selected).

class QTextStream;

namespace kvx {

class IElementHost;
class CZTView;

void windowReportLegendRows(QTextStream &out, int document, CZTView &view, IElementHost &chart);

} // namespace kvx
