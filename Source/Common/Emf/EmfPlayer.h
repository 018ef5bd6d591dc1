#pragma once
// EmfPlayer draws a metafile that EmfReader accepted onto a QPainter, the header's bounds
// filling a target rectangle: map modes (text, isotropic, anisotropic) with window and
// viewport, the world transform, saved states, pens, brushes and fonts of the object table,
// paths, clips by path, rectangle and region, lines, polygons, rectangles, ellipses, text
// with its advances, and bitmaps with the copy, and and or raster operations. Records it
// does not draw are passed over. A record whose values cannot be used (an object index
// outside the table or of no object, a restore without its save, a transform that is not
// finite) stops the playback with its status and index; nothing is read past a record.

#include "Common/Emf/EmfRecord.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QRectF>

class QPainter;

namespace zt::emf {

struct EmfReadResult;

struct EmfPlayResult
{
    EmfStatus status = EmfStatus::Ok;
    int record = -1; ///< the index of the record at fault
    bool ok() const { return status == EmfStatus::Ok; }
};

class EmfPlayer
{
public:
    static EmfPlayResult play(const EmfReadResult &metafile, QPainter &painter, const QRectF &target);
    /// Reads the bytes first; a read failure answers the reader's status.
    static EmfPlayResult play(QByteArrayView bytes, QPainter &painter, const QRectF &target);
};

} // namespace zt::emf
