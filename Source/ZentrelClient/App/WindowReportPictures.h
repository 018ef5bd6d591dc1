#pragma once
// The window report's line of a box's picture field that shows a picture, for the window tests
// that use it as a user does: "picturefield <document> <position id> <x> <y> <width> <height>
// mode=<size mode> align=<alignment byte> scale=<width %>x<height %>" (where the picture is
// drawn on the screen, and how its look places it).

class QTextStream;

namespace kvx {

class CZTBox;
class CZTNavigateView;

void windowReportPictureField(QTextStream &out, int document, long id, CZTBox &box,
                              CZTNavigateView &view);

} // namespace kvx
