#pragma once
// The window report's lines of a box's hyperlinked fields, for the window tests that click
// them as a user does: "linkfield <document> <position id> <x> <y> <width> <height> <address>"
// for each field of the box that is a link, its place on the screen.

class QTextStream;

namespace kvx {

class CZTBox;
class CZTView;

void windowReportLinkFields(QTextStream &out, int document, long id, CZTBox &box, CZTView &view);

} // namespace kvx
