// QtCanvas's fills of whole pixels and its clear before the first drawing (see QtCanvas.h).

#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPaintDevice>
#include <QtGui/QTransform>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt::gfx {
namespace {

/// `count` pixels of `value` from `line` on, written past the caches where the processor
/// can: a tile's whole background is larger than the cache, and a plain store would read
/// each line of it from memory before writing it.
void qtCanvasFillStreamRow(QRgb *line, int count, QRgb value)
{
    int i = 0;
#if defined(__SSE2__)
    while (i < count && (reinterpret_cast<std::uintptr_t>(line + i) & 15u) != 0)
        line[i++] = value;
    const __m128i four = _mm_set1_epi32(int(value));
    for (; i + 4 <= count; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i *>(line + i), four);
#endif
    for (; i < count; ++i)
        line[i] = value;
}

/// Orders the streamed writes before the drawings that follow.
void qtCanvasFillStreamEnd()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace

void QtCanvas::clearFirst(const QColor &color, ClearScope scope)
{
    clearNow();
    m_clearColor = color;
    m_clearPending = true;
    m_clearScope = scope;
}

QPainter &QtCanvas::painter()
{
    clearNow();
    m_untracked = true;
    m_drawn.forget();
    // What the caller does with the painter is not known: the next drawing gives it the
    // canvas's clip and text state anew.
    m_syncedClip = false;
    m_painterText = {};
    return *m_painter;
}

void QtCanvas::clearNow(const QRect *spared)
{
    if (!m_clearPending)
        return;
    m_clearPending = false;
    QPaintDevice *target = m_painter->device();
    if (!target)
        return;
    if (clearRaster(m_clearColor, spared))
        return;
    // A raster no one else shares is cleared as QImage::fill clears it; the painter draws
    // straight into its pixels.
    if (target->devType() == QInternal::Image) {
        auto *image = static_cast<QImage *>(target);
        if (image->isDetached()) {
            image->fill(m_clearColor);
            return;
        }
    }
    m_painter->save();
    m_painter->resetTransform();
    m_painter->setClipping(false);
    m_painter->setOpacity(1.0);
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->fillRect(QRect(0, 0, target->width(), target->height()), m_clearColor);
    m_painter->restore();
}

bool QtCanvas::clearRaster(const QColor &color, const QRect *spared)
{
    m_drawnHere = false;
    if (!m_image || m_untracked || m_painter->device() != m_image || color.alpha() != 255 ||
        m_image->format() != QImage::Format_ARGB32_Premultiplied ||
        m_image->devicePixelRatio() != 1.0 || !m_image->isDetached() || m_image->isNull()) {
        m_drawn.forget();
        return false;
    }
    const QRgb value = color.rgba();
    // The cells a canvas before left stand only when the caller says the raster is as it
    // left it; those of this canvas's own clear always do.
    const bool drawnKnown = m_drawn.known() && m_drawn.clean() == value &&
                            m_drawn.width() == m_image->width() &&
                            m_drawn.height() == m_image->height() &&
                            (m_drawnHere || m_clearScope == ClearScope::DrawnSinceLast);
    const QRect keep = spared ? (*spared & m_image->rect()) : QRect();
    if (drawnKnown) {
        m_drawn.writeDrawn(*m_image, value, keep);
    } else if (keep.isEmpty()) {
        if (!writeRows(m_image->rect(), color, false))
            return false;
    } else {
        // The bands above and below the spared pixels, and beside them.
        const QRect all = m_image->rect();
        const QRect parts[] = {
            QRect(QPoint(all.left(), all.top()), QPoint(all.right(), keep.top() - 1)),
            QRect(QPoint(all.left(), keep.bottom() + 1), QPoint(all.right(), all.bottom())),
            QRect(QPoint(all.left(), keep.top()), QPoint(keep.left() - 1, keep.bottom())),
            QRect(QPoint(keep.right() + 1, keep.top()), QPoint(all.right(), keep.bottom()))};
        for (const QRect &part : parts)
            if (!part.isEmpty() && !writeRows(part, color, false))
                return false;
    }
    m_drawn.start(m_image->width(), m_image->height(), value);
    m_drawnHere = true;
    return true;
}

void QtCanvas::drew(const QRectF &area)
{
    if (!m_drawnHere) {
        // Drawn on before a clear of this canvas: the cells left from before no longer stand.
        m_drawn.forget();
        return;
    }
    // The painter's smoothing and thin pens reach a pixel or two beyond the outline.
    m_drawn.mark(area.adjusted(-3, -3, 3, 3));
}

bool QtCanvas::fillWholePixels(const CanvasPath &path, const QColor &solid, bool &uniform)
{
    uniform = false;
    // A smoothed fill of a rectangle covers each pixel by its share of the rectangle: every
    // pixel wholly where all its edges lie on pixel edges or beyond the device; an unsmoothed
    // fill takes the pixels whose centres it holds: every pixel where all its edges lie on
    // the device's edges or beyond them (a page's background reaching a fraction of a pixel
    // past a tile's edge). Those are filled as the whole pixels they are (the engine
    // rasterises the outline otherwise, a page's background far beyond the device included).
    if (m_painter->hasClipping() || path.figures().size() != 1 ||
        path.figures().front().kind != CanvasPath::Figure::Kind::Rectangle ||
        m_painter->opacity() != 1.0 ||
        m_painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        !solid.isValid() || m_bounds.isEmpty())
        return false;
    const QTransform device = m_painter->transform();
    if (device.type() > QTransform::TxScale)
        return false;
    const CanvasPath::Figure &f = path.figures().front();
    const QRectF r =
        device.mapRect(QRectF(QPointF(f.points[0].x, f.points[0].y), QPointF(f.points[1].x, f.points[1].y))
                           .normalized());
    if (!std::isfinite(r.left()) || !std::isfinite(r.right()) || !std::isfinite(r.top()) ||
        !std::isfinite(r.bottom()))
        return false;
    // Each edge on the device's edge where it lies beyond it; it must then lie on a pixel edge.
    const double left = std::max(r.left(), m_bounds.x), top = std::max(r.top(), m_bounds.y);
    const double right = std::min(r.right(), m_bounds.right());
    const double bottom = std::min(r.bottom(), m_bounds.bottom());
    if (right <= left || bottom <= top)
        return false;
    const bool smooth = m_painter->testRenderHint(QPainter::Antialiasing);
    if (!smooth && (r.left() > m_bounds.x || r.top() > m_bounds.y || r.right() < m_bounds.right() ||
                    r.bottom() < m_bounds.bottom()))
        return false;
    for (const double edge : {left, top, right, bottom})
        if (edge != std::floor(edge) || std::fabs(edge) > 1e7)
            return false;
    const QRect pixels(int(left), int(top), int(right - left), int(bottom - top));
    const QColor &color = solid;
    const bool wholeOpaque =
        pixels == QRect(0, 0, int(m_bounds.width), int(m_bounds.height)) && color.alpha() == 255;
    if (m_clearPending) {
        // An opaque fill of the whole device leaves nothing of the clear: it is written
        // once, in place of both (with the clear's scope).
        if (wholeOpaque && (clearRaster(color) || writeRows(pixels, color, false))) {
            m_clearPending = false;
            uniform = true;
            return true;
        }
        clearNow();
    }
    // An opaque fill of the whole device is a clear to its colour.
    if (wholeOpaque && clearRaster(color)) {
        uniform = true;
        return true;
    }
    if (writeRows(pixels, color, true))
        return true;
    m_painter->resetTransform();
    m_painter->fillRect(pixels, color);
    m_painter->setTransform(device);
    return true;
}

QRect QtCanvas::whollyFilled(const CanvasPath &path, const QColor &solid) const
{
    // Under a clip of upright rectangles (a view's area within a larger picture) the pixels
    // wholly inside the clip are the fill's as they are without it; a clip of another shape,
    // or a painter clipped by no clip of the canvas's, spares nothing.
    RectF inClip;
    if (m_clipWanted ? !deviceClipRectangle(inClip) : m_painter->hasClipping())
        return {};
    if (!solid.isValid() || solid.alpha() != 255 ||
        m_painter->opacity() != 1.0 ||
        m_painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        path.figures().size() != 1 ||
        path.figures().front().kind != CanvasPath::Figure::Kind::Rectangle || m_bounds.isEmpty())
        return {};
    const QTransform device = m_painter->transform();
    if (device.type() > QTransform::TxScale)
        return {};
    const CanvasPath::Figure &f = path.figures().front();
    const QRectF r = device.mapRect(
        QRectF(QPointF(f.points[0].x, f.points[0].y), QPointF(f.points[1].x, f.points[1].y))
            .normalized());
    // A pixel within the rectangle's edges is wholly covered, smoothed or not; a pixel more
    // is kept off each edge against rounding in the engine (the clip's edges alike).
    double left = std::ceil(r.left()) + 1, top = std::ceil(r.top()) + 1;
    double right = std::floor(r.right()) - 1, bottom = std::floor(r.bottom()) - 1;
    if (m_clipWanted) {
        left = std::max(left, std::ceil(inClip.x) + 1);
        top = std::max(top, std::ceil(inClip.y) + 1);
        right = std::min(right, std::floor(inClip.x + inClip.width) - 1);
        bottom = std::min(bottom, std::floor(inClip.y + inClip.height) - 1);
    }
    if (!(right > left && bottom > top) || !std::isfinite(left) || !std::isfinite(top) ||
        !std::isfinite(right) || !std::isfinite(bottom))
        return {};
    // Within the device (clamped before any conversion: the edges may lie far beyond it).
    const QRect within = QRectF(m_bounds.x, m_bounds.y, m_bounds.width, m_bounds.height).toRect();
    const double x0 = std::max(left, double(within.left()));
    const double y0 = std::max(top, double(within.top()));
    const double x1 = std::min(right, double(within.right() + 1));
    const double y1 = std::min(bottom, double(within.bottom() + 1));
    if (!(x1 > x0 && y1 > y0))
        return {};
    return QRect(QPoint(int(x0), int(y0)), QPoint(int(x1) - 1, int(y1) - 1));
}

bool QtCanvas::writeRows(const QRect &pixels, const QColor &color, bool changedOnly)
{
    // An opaque colour over a premultiplied raster: each pixel becomes the colour. A page's
    // background fills the whole of a tile that was just cleared to it; rows holding the
    // colour already are left as they are when asked (reading a row costs less than writing
    // it).
    QPaintDevice *target = m_painter->device();
    if (!target || target->devType() != QInternal::Image || color.alpha() != 255)
        return false;
    auto *image = static_cast<QImage *>(target);
    if (image->format() != QImage::Format_ARGB32_Premultiplied ||
        image->devicePixelRatio() != 1.0 || !image->isDetached() ||
        !image->rect().contains(pixels) || pixels.isEmpty())
        return false;
    const QRgb value = color.rgba();
    if (!changedOnly) {
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            qtCanvasFillStreamRow(reinterpret_cast<QRgb *>(image->scanLine(y)) + pixels.left(),
                                  pixels.width(), value);
        qtCanvasFillStreamEnd();
        return true;
    }
    std::vector<QRgb> row(size_t(pixels.width()), value);
    const size_t bytes = row.size() * sizeof(QRgb);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y)) + pixels.left();
        if (std::memcmp(line, row.data(), bytes) != 0)
            std::memcpy(line, row.data(), bytes);
    }
    return true;
}

} // namespace zt::gfx
