#pragma once
// The window report's lines of the Directory and Find by Photo panels, for the window tests
// that work them as a user does (screen pixels): while the Directory panel shows,
// "dirpanel mode=<display mode> rows=<rows> columns=<columns> sort=<column>:<1 ascending|0>",
// "dirbutton <command> <x> <y> <width> <height> <enabled 0|1>" for each toolbar button,
// "dirdrags <drags started from the cards> <the last one's drop action> <the chart views'
// offers of a person seen> <taken> <drops seen> <persons placed>",
// "dirlist <shown entry> <name>|<name>..." for the bar's directory list (-1 shown for none),
// "dirlink <x> <y> <width> <height>" while its link shows, "dirheader <column> <x> <y> <width>
// <height> <caption>" for each column header, "dirrow <row> <card> <x> <y> <width> <height>"
// for each row header shown (its card: 1 placed, 2 or 3 unassigned) and "dircell <row>
// <column> <x> <y> <width> <height> <text>" for each cell shown (line breaks as blanks); while
// Find by Photo shows, "photo <index> <position id> <x> <y> <width> <height> <caption>" for each
// photo shown.

class QTextStream;
class QWidget;

namespace kvx {

void windowReportDirectory(QTextStream &out, QWidget *main);

} // namespace kvx
