#include "Platform/Canvas/PaintStamps.h"

#include <QtCore/QRectF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPaintDevice>
#include <QtGui/QPen>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zt::gfx {

namespace {

/// Device positions are told apart to a 4096th of a pixel.
constexpr double kPaintStampsGrid = 4096.0;

void paintStampsAppend(std::string &key, std::int64_t value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

void paintStampsAppendReal(std::string &key, double value)
{
    std::int64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    paintStampsAppend(key, bits);
}

bool paintStampsSolid(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern && brush.transform().isIdentity();
}

} // namespace

PaintStamps &PaintStamps::forThread()
{
    thread_local PaintStamps stamps;
    return stamps;
}

void PaintStamps::clear()
{
    m_stamps.clear();
    m_pixels = 0;
    m_stampCount = 0;
}

bool PaintStamps::drawPath(QPainter &painter, const QPainterPath &path, bool clipTakesWholePixels)
{
    return draw(painter, path, Drawing{}, clipTakesWholePixels);
}

bool PaintStamps::drawEllipse(QPainter &painter, const QRectF &rect, bool clipTakesWholePixels)
{
    QPainterPath outline;
    outline.addEllipse(rect.normalized());
    return draw(painter, outline, Drawing{Call::Ellipse, rect, {}}, clipTakesWholePixels);
}

bool PaintStamps::drawRect(QPainter &painter, const QRectF &rect, bool clipTakesWholePixels)
{
    QPainterPath outline;
    outline.addRect(rect);
    return draw(painter, outline, Drawing{Call::Rect, rect, {}}, clipTakesWholePixels);
}

bool PaintStamps::drawLine(QPainter &painter, const QLineF &line, bool clipTakesWholePixels)
{
    QPainterPath outline(line.p1());
    outline.lineTo(line.p2());
    return draw(painter, outline, Drawing{Call::Line, {}, line}, clipTakesWholePixels);
}

bool PaintStamps::draw(QPainter &painter, const QPainterPath &outline, const Drawing &drawing,
                       bool clipTakesWholePixels)
{
    // Only drawings a stamp stands for exactly.
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image ||
        (painter.hasClipping() && !clipTakesWholePixels) ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const auto *image = static_cast<const QImage *>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied ||
        image->devicePixelRatio() != 1.0)
        return false;
    const QTransform transform = painter.transform();
    if (transform.type() > QTransform::TxScale)
        return false;
    const QPen &pen = painter.pen();
    const QBrush &brush = painter.brush();
    const bool stroke = pen.style() != Qt::NoPen;
    if (stroke == (brush.style() != Qt::NoBrush))
        return false;
    const double scale = std::min(std::fabs(transform.m11()), std::fabs(transform.m22()));
    double reach = 2;
    if (stroke) {
        // One pass of the path stroker: the thin-line stroker (pens up to a pixel) may blend
        // a pixel twice.
        const double width = pen.widthF() * scale;
        if (pen.isCosmetic() || !paintStampsSolid(pen.brush()) || !(width > 1.0) ||
            !std::isfinite(width))
            return false;
        // A line has no joins and a rectangle's are square: half a width times the square
        // root of two at most (square caps and miters); other outlines miter up to the limit.
        const bool squareJoins = drawing.call == Call::Line || drawing.call == Call::Rect;
        reach += width / 2 * (squareJoins ? 1.5 : std::max({pen.miterLimit(), 2.0, 1.0}));
    } else if (!paintStampsSolid(brush)) {
        return false;
    }
    const int count = outline.elementCount();
    if (count == 0 || count > 4096)
        return false;

    // The key: how it is drawn, then the outline from the pixel of its first point.
    const QPainterPath::Element &first = outline.elementAt(0);
    const QPointF origin = transform.map(QPointF(first.x, first.y));
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()) ||
        std::fabs(origin.x()) > 1e7 || std::fabs(origin.y()) > 1e7)
        return false;
    const QPoint pixel(int(std::floor(origin.x())), int(std::floor(origin.y())));
    std::string key;
    key.reserve(size_t(count) * 24 + 160);
    paintStampsAppend(key, std::int64_t(drawing.call) | (stroke ? 16 : 0) |
                               (painter.testRenderHint(QPainter::Antialiasing) ? 32 : 0) |
                               (outline.fillRule() == Qt::WindingFill ? 64 : 0));
    paintStampsAppendReal(key, transform.m11());
    paintStampsAppendReal(key, transform.m22());
    if (stroke) {
        paintStampsAppend(key, std::int64_t(pen.style()) | std::int64_t(pen.capStyle()) << 8 |
                                   std::int64_t(pen.joinStyle()) << 16);
        paintStampsAppendReal(key, pen.widthF());
        paintStampsAppendReal(key, pen.miterLimit());
        paintStampsAppendReal(key, pen.dashOffset());
        if (pen.style() != Qt::SolidLine)
            for (const qreal v : pen.dashPattern())
                paintStampsAppendReal(key, v);
        paintStampsAppend(key, std::int64_t(pen.color().rgba64()));
    } else {
        paintStampsAppend(key, std::int64_t(brush.color().rgba64()));
    }
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element &e = outline.elementAt(i);
        const QPointF p = transform.map(QPointF(e.x, e.y)) - QPointF(pixel);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
        paintStampsAppend(key, std::int64_t(e.type));
        paintStampsAppend(key, std::llround(p.x() * kPaintStampsGrid));
        paintStampsAppend(key, std::llround(p.y() * kPaintStampsGrid));
    }

    auto found = m_stamps.find(key);
    if (found == m_stamps.end()) {
        if (int(m_stamps.size()) >= kMaxKnown)
            clear();
        m_stamps.emplace(std::move(key), Stamp{1, {}, {}});
        return false;
    }
    Stamp &stamp = found->second;
    if (stamp.image.isNull()) {
        // The second time: the stamp is painted by the painter as it would paint the drawing.
        const QRect area = transform.mapRect(outline.controlPointRect())
                               .adjusted(-reach, -reach, reach, reach)
                               .toAlignedRect();
        const long pixels = long(area.width()) * area.height();
        if (area.isEmpty() || pixels > kMaxStampPixels)
            return false;
        if (m_pixels + pixels > kMaxPixels) {
            clear();
            return false;
        }
        QImage made(area.size(), QImage::Format_ARGB32_Premultiplied);
        made.fill(Qt::transparent);
        {
            QPainter onto(&made);
            onto.setRenderHints(painter.renderHints());
            onto.setTransform(transform * QTransform::fromTranslate(-area.x(), -area.y()));
            onto.setPen(pen);
            onto.setBrush(brush);
            switch (drawing.call) {
            case Call::Path: onto.drawPath(outline); break;
            case Call::Ellipse: onto.drawEllipse(drawing.rect); break;
            case Call::Rect: onto.drawRect(drawing.rect); break;
            case Call::Line: onto.drawLine(drawing.line); break;
            }
        }
        stamp.image = std::move(made);
        stamp.offset = area.topLeft() - pixel;
        m_pixels += pixels;
        ++m_stampCount;
    }
    ++stamp.seen;
    painter.resetTransform();
    painter.drawImage(pixel + stamp.offset, stamp.image);
    painter.setTransform(transform);
    return true;
}

} // namespace zt::gfx
