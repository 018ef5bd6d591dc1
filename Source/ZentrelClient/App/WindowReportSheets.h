#pragma once
// The window report's lines of the option sheets a dialog shows, for the window tests that
// work them as a user does (screen pixels): "sheettab <index> <x> <y> <width> <height>
// <current 0|1> <text>" for each tab of a shown sheet, and for each shown control of a dialog
// named by its number "sheetbutton <id> <x> <y> <width> <height> <enabled> <checked> <text>"
// (push buttons, radios, check boxes), "sheetpicker <id> <x> <y> <width> <height> <enabled>"
// (the pickers) and "sheetedit <id> <x> <y> <width> <height> <enabled> <text>" (edits); while
// a colour popup shows, "colorcell <index> <x> <y> <width> <height> <bbggrr>" for each of its
// named colours.

class QTextStream;

namespace kvx {

void windowReportSheets(QTextStream &out);

} // namespace kvx
