#include "ZentrelClient/Clipboard/ChartOleDropSource.h"

namespace kvx {

unsigned CChartOleDropSource::CursorFor(Qt::DropAction action) const
{
    switch (action) {
    case Qt::IgnoreAction:
        return kNoDropCursor;
    case Qt::CopyAction:
        return kCopyCursor;
    case Qt::MoveAction:
        return kMoveCursor;
    default:
        return 0; // any other action: the toolkit's own picture
    }
}

} // namespace kvx
