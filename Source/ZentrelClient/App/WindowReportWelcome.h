#pragma once
// The window report's lines of the start page, for the window tests that click its links as a
// user does: "welcomelink <link> <x> <y>" for every link the page shows on the screen (the
// middle of its text, in screen coordinates), and "mainenabled <0|1>".

class QTextStream;
class QWidget;

namespace kvx {

void windowReportWelcome(QTextStream &out, QWidget *main);

} // namespace kvx
