#pragma once
// The window report's lines of the Profile panel, for the window tests that use it as a user
// does: "profilepanel <shown 0|1> rows=<count> message=<text>"; "profilelink <x> <y>" for its
// link that makes a profile, at its middle on the screen, while it shows; and for each row of
// the grid shown, "profilerow <row> <x> <y> <caption>|<value>" with the middle of the value's
// cell on the screen.

class QTextStream;
class QWidget;

namespace kvx {

void windowReportProfile(QTextStream &out, QWidget *main);

} // namespace kvx
