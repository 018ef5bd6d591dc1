#pragma once
// The window report's lines of the Profile panel, for the window tests that use it as a user
// does: "profilepanel <shown 0|1> rows=<count> message=<text>"; "profilelink <x> <y>" for its
// link that makes a profile, at its middle on the screen, while it shows; and for each row of
// the grid shown, "profilerow <row> <x> <y> <caption>|<value>" with the middle of the value's
// cell on the screen. An HTML profile's page: "profilehtml <shown 0|1> <the page's text, its
// lines joined>". A box's label whose layout names a profile: "profilehotspot <document>
// <position id> <x> <y> <width> <height> <highlighted 0|1>" on the screen; the profile balloon
// of a chart view while it shows: "profiletip <x> <y> <width> <height> <pointer side 0|1>".

class QTextStream;
class QWidget;

namespace kvx {

class CZTBox;
class CZTView;

void windowReportProfile(QTextStream &out, QWidget *main);
void windowReportProfileHotSpots(QTextStream &out, int document, long id, CZTBox &box,
                                 CZTView &view);
void windowReportProfileTip(QTextStream &out, CZTView *view);

} // namespace kvx
