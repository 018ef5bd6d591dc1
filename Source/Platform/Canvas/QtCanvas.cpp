#include "Platform/Canvas/QtCanvas.h"

#include "Platform/Canvas/AxisHairline.h"
#include "Platform/Canvas/PaintStamps.h"

#include <QtCore/QLine>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPaintDevice>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace zt::gfx {
namespace {

QColor qtColor(Color c)
{
    return QColor(c.red(), c.green(), c.blue(), c.alpha());
}

QTransform qtTransform(const Matrix &m)
{
    const auto &e = m.elements();
    return QTransform(e[0], e[1], e[2], e[3], e[4], e[5]);
}

QPainterPath qtCanvasPath(const CanvasPath &path)
{
    QPainterPath out;
    out.setFillRule(path.isWinding() ? Qt::WindingFill : Qt::OddEvenFill);
    for (const CanvasPath::Figure &f : path.figures()) {
        if (f.kind == CanvasPath::Figure::Kind::Lines) {
            out.moveTo(f.points[0].x, f.points[0].y);
            for (size_t i = 1; i < f.points.size(); ++i)
                out.lineTo(f.points[i].x, f.points[i].y);
            if (f.closed)
                out.closeSubpath();
            continue;
        }
        const QRectF r =
            QRectF(QPointF(f.points[0].x, f.points[0].y), QPointF(f.points[1].x, f.points[1].y))
                .normalized();
        if (f.kind == CanvasPath::Figure::Kind::Rectangle)
            out.addRect(r);
        else
            out.addEllipse(r);
    }
    return out;
}

/// The GDI+ dash patterns, in line widths.
QList<qreal> qtDashPattern(const Pen &pen)
{
    // The fixed patterns are made once and shared, as every dashed line asks for one.
    static const QList<qreal> dash{3, 1}, dot{1, 1}, dashDot{3, 1, 1, 1}, dashDotDot{3, 1, 1, 1, 1, 1};
    switch (pen.dash) {
    case DashStyle::Dash: return dash;
    case DashStyle::Dot: return dot;
    case DashStyle::DashDot: return dashDot;
    case DashStyle::DashDotDot: return dashDotDot;
    case DashStyle::Custom: {
        QList<qreal> out;
        for (double v : pen.pattern)
            out << std::max(v, 1e-3);
        if (out.size() % 2)
            out << out.back();
        return out;
    }
    case DashStyle::Solid: break;
    }
    return {};
}

Qt::PenCapStyle qtCap(LineCap cap)
{
    switch (cap) {
    case LineCap::Square: return Qt::SquareCap;
    case LineCap::Round: return Qt::RoundCap;
    default: return Qt::FlatCap;
    }
}

Qt::PenJoinStyle qtJoin(LineJoin join)
{
    switch (join) {
    case LineJoin::Bevel: return Qt::BevelJoin;
    case LineJoin::Round: return Qt::RoundJoin;
    default: return Qt::MiterJoin;
    }
}

Qt::BrushStyle qtHatch(HatchStyle style)
{
    switch (style) {
    case HatchStyle::Horizontal: return Qt::HorPattern;
    case HatchStyle::Vertical: return Qt::VerPattern;
    case HatchStyle::ForwardDiagonal: return Qt::FDiagPattern;
    case HatchStyle::BackwardDiagonal: return Qt::BDiagPattern;
    case HatchStyle::Cross: return Qt::CrossPattern;
    case HatchStyle::DiagonalCross: return Qt::DiagCrossPattern;
    case HatchStyle::LargeCheckerBoard: break;
    }
    return Qt::SolidPattern;
}

/// A brush in world units; patterns stay in device pixels as GDI+ hatches do.
QBrush qtBrush(const Brush &brush, const QTransform &device, const RectF &bounds)
{
    switch (brush.kind) {
    case Brush::Kind::Solid: return QBrush(qtColor(brush.color));
    case Brush::Kind::Hatch: {
        QBrush out;
        if (brush.hatch == HatchStyle::LargeCheckerBoard) {
            QImage tile(16, 16, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    tile.setPixelColor(x, y, ((x / 8) + (y / 8)) % 2 ? qtColor(brush.color2)
                                                                      : qtColor(brush.color));
            out = QBrush(tile);
        } else {
            out = QBrush(qtColor(brush.color), qtHatch(brush.hatch));
        }
        out.setTransform(device.inverted());
        return out;
    }
    case Brush::Kind::Texture:
        if (brush.texture) {
            QBrush out(*brush.texture);
            out.setTransform(device.inverted());
            return out;
        }
        return QBrush();
    case Brush::Kind::LinearGradient: {
        QLinearGradient g(brush.from.x, brush.from.y, brush.to.x, brush.to.y);
        g.setColorAt(0, qtColor(brush.color));
        g.setColorAt(1, qtColor(brush.color2));
        return QBrush(g);
    }
    case Brush::Kind::PathGradient: {
        if (brush.hasPath) {
            // The centre colour at the brush's centre, the surround colour at the corner of
            // its path farthest from it.
            const RectF &p = brush.pathBounds;
            const double rx = std::max({std::fabs(brush.center.x - p.x),
                                        std::fabs(p.right() - brush.center.x), 1e-9});
            const double ry = std::max({std::fabs(brush.center.y - p.y),
                                        std::fabs(p.bottom() - brush.center.y), 1e-9});
            QRadialGradient g(0, 0, 1);
            g.setColorAt(0, qtColor(brush.color));
            g.setColorAt(1, qtColor(brush.color2));
            QBrush out(g);
            out.setTransform(QTransform(rx * std::sqrt(2.0), 0, 0, ry * std::sqrt(2.0),
                                        brush.center.x, brush.center.y));
            return out;
        }
        // The centre colour at the middle of the shape, the surround colour at its edge.
        const double rx = std::max(bounds.width, 1e-9) / 2, ry = std::max(bounds.height, 1e-9) / 2;
        QRadialGradient g(0, 0, 1);
        g.setColorAt(0, qtColor(brush.color));
        g.setColorAt(1, qtColor(brush.color2));
        QBrush out(g);
        out.setTransform(QTransform(rx * std::sqrt(2.0), 0, 0, ry * std::sqrt(2.0),
                                    bounds.x + rx, bounds.y + ry));
        return out;
    }
    }
    return QBrush();
}

/// The end of an open figure and the unit direction it arrives in; false for no length.
bool qtEndDirection(const std::vector<PointF> &points, bool atStart, PointF &end, PointF &dir)
{
    if (points.size() < 2)
        return false;
    const PointF e = atStart ? points.front() : points.back();
    const PointF before = atStart ? points[1] : points[points.size() - 2];
    const double dx = e.x - before.x, dy = e.y - before.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return false;
    end = e;
    dir = {dx / length, dy / length};
    return true;
}

/// The filled shape of an end decoration, and how far the line is to stop short of the end.
QPolygonF qtDecoration(const CustomCap &cap, PointF e, PointF u, double w, double &shorten)
{
    const PointF n{-u.y, u.x};
    auto at = [&](double along, double across) {
        return QPointF(e.x + u.x * along * w + n.x * across * w, e.y + u.y * along * w + n.y * across * w);
    };
    shorten = 0.0;
    if (cap.kind == CustomCap::Kind::Square)
        return QPolygonF({at(0, -1), at(0, 1), at(-2, 1), at(-2, -1)});
    if (cap.kind == CustomCap::Kind::Arrow) {
        const double inset = std::min(cap.middleInset, cap.height);
        shorten = (cap.height - inset) * w;
        return QPolygonF({at(0, 0), at(-cap.height, cap.width / 2), at(-cap.height + inset, 0),
                          at(-cap.height, -cap.width / 2)});
    }
    return {};
}

} // namespace

QtCanvas::QtCanvas(QPainter &painter)
    : Canvas(painter.device() ? painter.device()->logicalDpiX() : 96,
             painter.device() ? painter.device()->logicalDpiY() : 96)
    , m_painter(&painter)
{
    if (QPaintDevice *device = painter.device())
        m_bounds = {0, 0, double(device->width()), double(device->height())};
    m_painter->save();
}

QtCanvas::QtCanvas(QPaintDevice &device)
    : Canvas(device.logicalDpiX(), device.logicalDpiY())
    , m_image(device.devType() == QInternal::Image ? static_cast<QImage *>(&device) : nullptr)
    , m_keyAtStart(m_image ? m_image->cacheKey() : 0) // before the painter opens its pixels
    , m_ownPainter(std::make_unique<QPainter>(&device))
    , m_painter(m_ownPainter.get())
    , m_bounds{0, 0, double(device.width()), double(device.height())}
{
    m_painter->save();
    if (m_image)
        m_drawn = DrawnCells::take(m_keyAtStart, m_image->width(), m_image->height());
}

QtCanvas::~QtCanvas()
{
    clearNow();
    m_painter->restore();
    if (m_ownPainter)
        m_ownPainter->end();
    // What this canvas drew on since its clear, for the next clear of the same raster.
    if (m_image && m_drawnHere && !m_untracked)
        DrawnCells::leave(m_image->cacheKey(), std::move(m_drawn));
}

void QtCanvas::sync()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    // The clip is rasterised with the smoothing the painter has when the state is synced
    // (the state's before). A state whose clip is the one the painter was last given (a save
    // and restore around a drawing bring it back) leaves the painter's clip as it is, unless
    // it would be rasterised with another smoothing: the painter holds the same pixels.
    const bool smoothBefore = m_painter->testRenderHint(QPainter::Antialiasing);
    const bool clipKept = m_syncedClip && state().clipSerial == m_syncedClipSerial &&
                          (!m_painterClips || smoothBefore == m_clipSmooth);
    const QTransform wanted = qtTransform(deviceTransform());
    // The painter's transform is reset and set to the device transform, unless it holds that
    // already (a save and restore around a drawing bring the same state back): a reset drops
    // the view transform, which a painter that holds only the wanted world transform has not.
    const bool transformKept = m_painter->worldMatrixEnabled() &&
                               !m_painter->viewTransformEnabled() &&
                               m_painter->worldTransform() == wanted;
    if (!transformKept)
        m_painter->resetTransform();
    if (!clipKept) {
        m_syncedClip = true;
        m_syncedClipSerial = state().clipSerial;
        m_clipPlane = QRect();
        m_clipWanted = hasClip() && !clipHoldsDevice();
        m_clipRectangles = m_clipWanted && clipIsRectangles(false);
        m_clipWholePixels = m_clipRectangles && clipIsRectangles(true);
        m_clipEmpty = m_clipWanted && clipLeavesNothing();
        m_clipSmooth = smoothBefore;
        m_painterClips = m_clipWanted;
        if (m_clipWanted && m_bounds.isEmpty()) {
            // A device without bounds takes the whole clip at once.
            QPainterPath clip;
            deviceClipPath(clip);
            if (transformKept)
                m_painter->resetTransform();
            m_painter->setClipPath(clip);
            m_clipWanted = false;
        } else {
            m_painter->setClipping(false);
        }
    }
    if (!transformKept || m_painter->worldTransform() != wanted)
        m_painter->setTransform(wanted);
    const bool smooth = smoothing() == SmoothingMode::HighQuality ||
                        smoothing() == SmoothingMode::AntiAlias;
    // Hints the painter holds already are not given again.
    const QPainter::RenderHints hints = m_painter->renderHints();
    if (bool(hints & QPainter::Antialiasing) != smooth)
        m_painter->setRenderHint(QPainter::Antialiasing, smooth);
    if (!(hints & QPainter::SmoothPixmapTransform))
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void QtCanvas::strokeBand(const Pen &pen, const CanvasPath &path, double offset, double width)
{
    QPen qpen(pen.hasBrush ? qtBrush(pen.brush, m_painter->transform(), path.bounds())
                           : QBrush(qtColor(pen.color)),
              width);
    qpen.setCapStyle(qtCap(pen.startCap));
    qpen.setJoinStyle(qtJoin(pen.join));
    qpen.setMiterLimit(10.0);
    const QList<qreal> dashes = qtDashPattern(pen);
    if (!dashes.isEmpty() && width > 0)
        qpen.setDashPattern(dashes);
    m_painter->setPen(qpen);
    m_painter->setBrush(Qt::NoBrush);
    if (offset == 0.0) {
        paintPath(qtCanvasPath(path));
        return;
    }
    // One band of a compound pen: each segment moved across by the offset. Rectangles and
    // ellipses shrink by it (positive offsets lie inside, as for a clockwise outline).
    const bool upright = m_painter->transform().type() <= QTransform::TxScale;
    for (const CanvasPath::Figure &f : path.figures()) {
        if (f.kind != CanvasPath::Figure::Kind::Lines) {
            const RectF r = RectF::spanning(f.points[0], f.points[1]);
            const QRectF band(r.x + offset, r.y + offset, r.width - 2 * offset,
                              r.height - 2 * offset);
            PaintStamps &stamps = PaintStamps::forThread();
            if (f.kind == CanvasPath::Figure::Kind::Rectangle) {
                if (!stamps.drawRect(*m_painter, band, m_clipWholePixels))
                    m_painter->drawRect(band);
            } else if (!stamps.drawEllipse(*m_painter, band, m_clipWholePixels)) {
                m_painter->drawEllipse(band);
            }
            continue;
        }
        const size_t count = f.points.size() + (f.closed ? 1 : 0);
        for (size_t i = 1; i < count; ++i) {
            const PointF a = f.points[i - 1], b = f.points[i % f.points.size()];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            if (!(length > 0.0))
                continue;
            const double nx = -(b.y - a.y) / length * offset, ny = (b.x - a.x) / length * offset;
            // Upright and level segments are stamped; a slanting one's stamp would be
            // mostly empty.
            const QLineF segment(QPointF(a.x + nx, a.y + ny), QPointF(b.x + nx, b.y + ny));
            if ((a.x != b.x && a.y != b.y) || !upright ||
                !PaintStamps::forThread().drawLine(*m_painter, segment, m_clipWholePixels))
                m_painter->drawLine(segment);
        }
    }
}

void QtCanvas::drewStroke(const CanvasPath &path, double reach)
{
    if (!m_drawnHere) {
        drew(QRectF());
        return;
    }
    // Each segment on its own: the outline of a page or a long line touches little of a
    // tile its bounds hold.
    const Matrix device = deviceTransform();
    auto segment = [&](PointF a, PointF b) {
        const RectF r = device.mapRect({std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach,
                                        std::fabs(b.x - a.x) + 2 * reach,
                                        std::fabs(b.y - a.y) + 2 * reach});
        drew(QRectF(r.x, r.y, r.width, r.height));
    };
    for (const CanvasPath::Figure &f : path.figures()) {
        if (f.kind == CanvasPath::Figure::Kind::Lines) {
            const size_t count = f.points.size() + (f.closed && f.points.size() > 2 ? 1 : 0);
            if (f.points.size() == 1)
                segment(f.points[0], f.points[0]);
            for (size_t i = 1; i < count; ++i)
                segment(f.points[i - 1], f.points[i % f.points.size()]);
        } else if (f.kind == CanvasPath::Figure::Kind::Rectangle) {
            const RectF r = RectF::spanning(f.points[0], f.points[1]);
            const PointF corners[] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()},
                                      {r.x, r.bottom()}};
            for (int i = 0; i < 4; ++i)
                segment(corners[i], corners[(i + 1) % 4]);
        } else {
            segment(f.points[0], f.points[1]);
        }
    }
}

bool QtCanvas::rasterAxisLine(const Pen &pen, const CanvasPath &path)
{
    // A clip that holds the whole device (a tile's or a view's area) clips nothing here.
    if ((hasClip() && !clipHoldsDevice()) || pen.hasBrush || !(pen.width >= 0.0) ||
        qtCap(pen.startCap) == Qt::RoundCap ||
        !(smoothing() == SmoothingMode::HighQuality || smoothing() == SmoothingMode::AntiAlias))
        return false;
    if (path.figures().size() != 1)
        return false;
    const CanvasPath::Figure &f = path.figures().front();
    QPaintDevice *device = m_painter->device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *image = static_cast<QImage *>(device);
    if (image->devicePixelRatio() != 1.0 || !image->isDetached() || m_painter->opacity() != 1.0 ||
        m_painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform toDevice = qtTransform(deviceTransform());
    const bool squareCaps = qtCap(pen.startCap) == Qt::SquareCap;
    // A pen of one pixel (or none, which takes no dashes) goes to the painter's one-pixel
    // stroker, which the hairline raster stands for: segment by segment as the painter
    // walks the outline, caps only at the ends of an open one.
    if ((pen.width == 0.0 || pen.dash == DashStyle::Solid) &&
        (f.kind == CanvasPath::Figure::Kind::Rectangle ||
         (f.kind == CanvasPath::Figure::Kind::Lines && f.points.size() >= 2)) &&
        rasterHairlines(pen, f, toDevice, *image))
        return true;
    if (f.kind != CanvasPath::Figure::Kind::Lines || f.closed || f.points.size() != 2 ||
        !(pen.width > 0.0))
        return false;
    AxisDashRaster::Line line;
    line.from = QPointF(f.points[0].x, f.points[0].y);
    line.to = QPointF(f.points[1].x, f.points[1].y);
    line.width = pen.width;
    line.pattern = qtDashPattern(pen);
    line.squareCaps = squareCaps;
    line.color = qtColor(pen.color);
    return m_axisLines.draw(*image, toDevice, line);
}

bool QtCanvas::rasterHairlines(const Pen &pen, const CanvasPath::Figure &f,
                               const QTransform &toDevice, QImage &image)
{
    if (!AxisHairline::takes(image, toDevice, pen.width, qtColor(pen.color)))
        return false;
    // The outline's points as the painter's path holds them (which drops a point that equals
    // the one before and closes onto the first).
    std::vector<QPointF> points;
    if (f.kind == CanvasPath::Figure::Kind::Rectangle) {
        const QRectF r = QRectF(QPointF(f.points[0].x, f.points[0].y),
                                QPointF(f.points[1].x, f.points[1].y))
                             .normalized();
        points = {QPointF(r.x(), r.y()), QPointF(r.x() + r.width(), r.y()),
                  QPointF(r.x() + r.width(), r.y() + r.height()),
                  QPointF(r.x(), r.y() + r.height()), QPointF(r.x(), r.y())};
    } else {
        for (const PointF &p : f.points)
            points.emplace_back(p.x, p.y);
        const bool sameEnds = points.back().x() == points.front().x() &&
                              points.back().y() == points.front().y();
        if (f.closed && !sameEnds) {
            if (points.back() == points.front())
                return false; // nearly closed: the path's own rounding moves the last point
            points.push_back(points.front());
        }
    }
    // Every segment of some length and along an axis of the device, or none is drawn here.
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1] == points[i])
            return false;
        const QPointF a = toDevice.map(points[i - 1]), b = toDevice.map(points[i]);
        if (a != b && a.x() != b.x() && a.y() != b.y())
            return false;
    }
    const bool closed = points.front().x() == points.back().x() &&
                        points.front().y() == points.back().y();
    const bool caps = qtCap(pen.startCap) != Qt::FlatCap && !closed;
    for (size_t i = 1; i < points.size(); ++i) {
        AxisHairline::Line thin;
        thin.from = points[i - 1];
        thin.to = points[i];
        thin.width = pen.width;
        thin.startCap = caps && i == 1;
        thin.endCap = caps && i + 1 == points.size();
        thin.color = qtColor(pen.color);
        AxisHairline::draw(image, toDevice, thin); // no length on the device: nothing
    }
    return true;
}

void QtCanvas::strokePath(const char *, const Pen &pen, const CanvasPath &path)
{
    sync();
    if (m_clipEmpty)
        return;
    clearNow();
    const double w = pen.width;
    const double headReach = std::max({pen.startDecoration.height, pen.startDecoration.width,
                                       pen.endDecoration.height, pen.endDecoration.width, 0.0});
    // The painter's miters reach up to the miter limit (10) of widths from the joint, heads
    // their size.
    drewStroke(path, std::fabs(w) * (10 + headReach));
    // End decorations of an open figure: the line stops at the decoration's base.
    std::vector<QPolygonF> heads;
    CanvasPath shortened;
    const CanvasPath *linePath = &path;
    if (!path.figures().empty() && path.figures().back().kind == CanvasPath::Figure::Kind::Lines &&
        !path.figures().back().closed && w > 0.0 &&
        (pen.startDecoration.kind != CustomCap::Kind::None ||
         pen.endDecoration.kind != CustomCap::Kind::None)) {
        auto figures = path.figures();
        std::vector<PointF> &points = figures.back().points;
        for (bool atStart : {true, false}) {
            const CustomCap &cap = atStart ? pen.startDecoration : pen.endDecoration;
            PointF e, u;
            if (cap.kind == CustomCap::Kind::None || !qtEndDirection(points, atStart, e, u))
                continue;
            double shorten = 0.0;
            heads.push_back(qtDecoration(cap, e, u, w, shorten));
            PointF &moved = atStart ? points.front() : points.back();
            moved = {e.x - u.x * shorten, e.y - u.y * shorten};
        }
        shortened.setWinding(path.isWinding());
        for (const auto &f : figures) {
            if (f.kind == CanvasPath::Figure::Kind::Lines)
                shortened.addLines(f.points, f.closed);
            else if (f.kind == CanvasPath::Figure::Kind::Rectangle)
                shortened.addRectangle(RectF::spanning(f.points[0], f.points[1]));
            else
                shortened.addEllipse(RectF::spanning(f.points[0], f.points[1]));
        }
        linePath = &shortened;
    }
    const CanvasPath &line = *linePath;
    const bool rastered = pen.compound.size() < 2 && rasterAxisLine(pen, line);
    if (rastered && heads.empty())
        return;
    sync();
    if (m_clipWanted) {
        // Miters reach up to half the miter limit (10) of widths out, heads their size.
        const QRectF area = deviceArea(path, std::fabs(w) * (5 + headReach));
        clipOver(&area);
    }
    if (rastered) {
        // The line is in the raster already; only its heads are left.
    } else if (pen.compound.size() >= 2 && w > 0.0) {
        for (size_t i = 0; i + 1 < pen.compound.size(); i += 2) {
            const double a = std::clamp(pen.compound[i], 0.0, 1.0);
            const double b = std::clamp(pen.compound[i + 1], a, 1.0);
            strokeBand(pen, line, ((a + b) / 2 - 0.5) * w, (b - a) * w);
        }
    } else {
        strokeBand(pen, line, 0.0, w);
    }
    if (!heads.empty()) {
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(QBrush(qtColor(pen.color)));
        for (const QPolygonF &head : heads)
            m_painter->drawPolygon(head);
    }
}

void QtCanvas::fillShape(const char *, const Brush &brush, const CanvasPath &path)
{
    sync();
    if (m_clipEmpty)
        return;
    if (m_clipWanted) {
        const QRectF area = deviceArea(path, 0.0);
        clipOver(&area);
    }
    // One upright rectangle in one colour (most of what a chart fills: boxes a few pixels
    // wide at a small zoom) is filled as the rectangle it is, without an outline made for it
    // or the painter's pen and brush changed.
    bool uniform = false;
    if (brush.kind == Brush::Kind::Solid && path.figures().size() == 1 &&
        path.figures().front().kind == CanvasPath::Figure::Kind::Rectangle &&
        m_painter->transform().type() <= QTransform::TxScale) {
        const QColor colour = qtColor(brush.color);
        if (!fillWholePixels(path, colour, uniform)) {
            // A clear still waiting leaves the pixels the fill covers wholly (a page's
            // background over most of a tile): they are written once.
            if (m_clearPending) {
                const QRect spared = whollyFilled(path, colour);
                clearNow(spared.isEmpty() ? nullptr : &spared);
            }
            const CanvasPath::Figure &f = path.figures().front();
            m_painter->fillRect(QRectF(QPointF(f.points[0].x, f.points[0].y),
                                       QPointF(f.points[1].x, f.points[1].y))
                                    .normalized(),
                                colour);
        }
    } else {
        m_painter->setPen(Qt::NoPen);
        if (brush.kind == Brush::Kind::Hatch && brush.color2.alpha() > 0) {
            clearNow();
            m_painter->setBrush(QBrush(qtColor(brush.color2)));
            m_painter->drawPath(qtCanvasPath(path));
        }
        m_painter->setBrush(qtBrush(brush, m_painter->transform(), path.bounds()));
        const QColor colour =
            brush.kind == Brush::Kind::Solid ? qtColor(brush.color) : QColor();
        if (!fillWholePixels(path, colour, uniform)) {
            clearNow();
            paintPath(qtCanvasPath(path));
        }
    }
    if (!uniform)
        drew(deviceArea(path, 0.0));
}

void QtCanvas::paintPath(const QPainterPath &path)
{
    // Curved and many-sided outlines and dashed lines come again and again (equal boxes at
    // one zoom) and cost the painter most: they are stamped.
    const QPen &pen = m_painter->pen();
    bool worth = path.elementCount() >= kStampedSides ||
                 (pen.style() != Qt::NoPen && pen.style() != Qt::SolidLine);
    for (int i = 0, n = path.elementCount(); i < n && !worth; ++i)
        worth = path.elementAt(i).type == QPainterPath::CurveToElement;
    if (!worth || !PaintStamps::forThread().drawPath(*m_painter, path, m_clipWholePixels))
        m_painter->drawPath(path);
}

void QtCanvas::paintImage(const std::shared_ptr<const QImage> &image, const RectF &target,
                          const RectF &source, double opacity)
{
    sync();
    if (m_clipEmpty)
        return;
    clearNow();
    if (m_clipWanted) {
        CanvasPath placed;
        placed.addRectangle(target);
        const QRectF area = deviceArea(placed, 0.0);
        clipOver(&area);
    }
    const QRectF from = source.isEmpty() ? QRectF(image->rect())
                                         : QRectF(source.x, source.y, source.width, source.height);
    {
        CanvasPath placed;
        placed.addRectangle(target);
        drew(deviceArea(placed, 0.0));
    }
    m_painter->setOpacity(opacity);
    m_painter->drawImage(QRectF(target.x, target.y, target.width, target.height), *image, from);
    m_painter->setOpacity(1.0);
}

} // namespace zt::gfx
