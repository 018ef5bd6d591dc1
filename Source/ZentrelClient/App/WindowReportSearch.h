#pragma once
// The window report's lines of the Search panel, for the window tests that work it as a user
// does (screen pixels): while the panel shows, "searchpanel defined=<0|1> rows=<result rows>
// columns=<columns> scope=<scope code> advanced=<0|1> searches=<searches run> drags=<drags
// started>", "searchlink <x> <y> <width> <height>" while its define link shows, "searchbutton
// <x> <y> <width> <height>" for the Search button, "searchfield", "searchcomparison" and
// "searchcontents" (each with <x> <y> <width> <height>) for the first row of the shown criteria editor
// and "searchcriterion <field>|<comparison>|<contents>" for what that row shows (the advanced
// editor's further rows numbered: "searchandor1", "searchfield1" ... "searchcriterion3"),
// "searchmatchcase <x> <y> <width> <height>" and "searchoptions case=<0|1> word=<0|1>" for its
// Match Case and Match Whole Word, "searchmode <x> <y> <width> <height>" for the mode link,
// "searchscope <x> <y> <width> <height>" for "Search What", "searchrow <row> <state> <x> <y>
// <width> <height>" for each row header shown (the select icon its left half, the state icon
// its right half) and "searchcell <row> <column> <x> <y> <width> <height> <text>" for each cell
// shown.

class QTextStream;
class QWidget;

namespace kvx {

void windowReportSearch(QTextStream &out, QWidget *main);

} // namespace kvx
