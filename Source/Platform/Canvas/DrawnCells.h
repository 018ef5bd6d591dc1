#pragma once
// DrawnCells: which cells of a raster (squares of kCell device pixels) were drawn on since the
// raster was last made one opaque colour. Every other pixel still holds that colour, so a
// clear to the same colour need write only the cells drawn on. QtCanvas keeps the cells of
// the raster it draws on after a clear, and leaves them per thread with the raster's cache
// key when it ends (QImage changes that key whenever its pixels are opened for writing), so
// that the next canvas on the same raster, unchanged since, finds them.

#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtGui/QRgb>

#include <cstdint>
#include <vector>

class QImage;

namespace zt::gfx {

class DrawnCells
{
public:
    static constexpr int kCell = 8;

    /// Whether the cells stand for a raster (false: nothing is known of it).
    bool known() const { return m_width > 0; }
    /// The colour every pixel outside the drawn cells holds (a premultiplied pixel).
    QRgb clean() const { return m_clean; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// The raster of `width` x `height` pixels was just made `clean` all over.
    void start(int width, int height, QRgb clean);
    /// Nothing is known of the raster any more.
    void forget();
    /// The device pixels `area` may have been drawn on (any part of the raster when the area
    /// is not finite).
    void mark(const QRectF &area);
    /// Every pixel may have been drawn on.
    void markAll();
    /// How many cells were drawn on.
    int drawnCount() const;
    /// Writes `value` into the pixels of the drawn cells of `image` (premultiplied ARGB32,
    /// the size the cells stand for): the raster is then `value` all over when its other
    /// pixels hold it already. The pixels of `spared` are left as they are (the caller
    /// writes every one of them at once after).
    void writeDrawn(QImage &image, QRgb value, const QRect &spared = QRect()) const;

    /// The cells a canvas of this thread left for the raster with the cache key `key` and
    /// that size; unknown cells when none were left. Taken cells are no longer kept.
    static DrawnCells take(qint64 key, int width, int height);
    /// Leaves `cells` for the raster whose cache key is `key` (the few rasters drawn on last
    /// are kept).
    static void leave(qint64 key, DrawnCells cells);

private:
    int m_width = 0, m_height = 0;
    int m_columns = 0, m_rows = 0;
    QRgb m_clean = 0;
    std::vector<std::uint8_t> m_cells; ///< one a cell, row after row
};

} // namespace zt::gfx
