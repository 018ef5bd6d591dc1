#include "Tessarin/Drawing/EmfCanvas.h"

#include "Common/Emf/EmfRecordTypes.h"
#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace emf = zt::emf;
using zt::gfx::Brush;
using zt::gfx::CanvasPath;
using zt::gfx::Color;
using zt::gfx::CustomCap;
using zt::gfx::DashStyle;
using zt::gfx::LineCap;
using zt::gfx::LineJoin;
using zt::gfx::Matrix;
using zt::gfx::Pen;
using zt::gfx::PointF;
using zt::gfx::RectF;

namespace {

/// The colour as a COLORREF, a partly transparent one mixed with white.
uint32_t emfCanvasColor(Color c)
{
    const double a = c.alpha() / 255.0;
    auto mix = [a](uint8_t v) { return uint8_t(std::lround(v * a + 255 * (1 - a))); };
    return emf::RGB(mix(c.red()), mix(c.green()), mix(c.blue()));
}

/// The GDI+ dash patterns, in line widths, as QtCanvas draws them.
std::vector<double> emfCanvasDashes(const Pen &pen)
{
    switch (pen.dash) {
    case DashStyle::Dash: return {3, 1};
    case DashStyle::Dot: return {1, 1};
    case DashStyle::DashDot: return {3, 1, 1, 1};
    case DashStyle::DashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyle::Custom: {
        std::vector<double> out;
        for (double v : pen.pattern)
            out.push_back(std::max(v, 1e-3));
        if (out.size() % 2)
            out.push_back(out.back());
        return out;
    }
    case DashStyle::Solid: break;
    }
    return {};
}

double emfCanvasScale(const Matrix &m)
{
    const auto &e = m.elements();
    return std::sqrt(std::fabs(e[0] * e[3] - e[1] * e[2]));
}

/// The filled shape of an end decoration (world units), and how far the line stops short.
std::vector<PointF> emfCanvasDecoration(const CustomCap &cap, PointF e, PointF u, double w,
                                        double &shorten)
{
    const PointF n{-u.y, u.x};
    auto at = [&](double along, double across) {
        return PointF{e.x + u.x * along * w + n.x * across * w, e.y + u.y * along * w + n.y * across * w};
    };
    shorten = 0.0;
    if (cap.kind == CustomCap::Kind::Square)
        return {at(0, -1), at(0, 1), at(-2, 1), at(-2, -1)};
    if (cap.kind == CustomCap::Kind::Arrow) {
        const double inset = std::min(cap.middleInset, cap.height);
        shorten = (cap.height - inset) * w;
        return {at(0, 0), at(-cap.height, cap.width / 2), at(-cap.height + inset, 0),
                at(-cap.height, -cap.width / 2)};
    }
    return {};
}

CanvasPath emfCanvasRebuilt(const std::vector<CanvasPath::Figure> &figures, bool winding)
{
    CanvasPath out;
    out.setWinding(winding);
    for (const auto &f : figures) {
        if (f.kind == CanvasPath::Figure::Kind::Lines)
            out.addLines(f.points, f.closed);
        else if (f.kind == CanvasPath::Figure::Kind::Rectangle)
            out.addRectangle(RectF::spanning(f.points[0], f.points[1]));
        else
            out.addEllipse(RectF::spanning(f.points[0], f.points[1]));
    }
    return out;
}

/// One band of a compound pen: each segment moved across by the offset (device units);
/// rectangles and ellipses shrink by it.
CanvasPath emfCanvasBand(const CanvasPath &path, double offset)
{
    CanvasPath out;
    for (const CanvasPath::Figure &f : path.figures()) {
        if (f.kind != CanvasPath::Figure::Kind::Lines) {
            const RectF r = RectF::spanning(f.points[0], f.points[1]);
            const RectF band{r.x + offset, r.y + offset, r.width - 2 * offset, r.height - 2 * offset};
            if (f.kind == CanvasPath::Figure::Kind::Rectangle)
                out.addRectangle(band);
            else
                out.addEllipse(band);
            continue;
        }
        const size_t count = f.points.size() + (f.closed ? 1 : 0);
        for (size_t i = 1; i < count; ++i) {
            const PointF a = f.points[i - 1], b = f.points[i % f.points.size()];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            if (!(length > 0.0))
                continue;
            const double nx = -(b.y - a.y) / length * offset, ny = (b.x - a.x) / length * offset;
            out.addLines({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}}, false);
        }
    }
    return out;
}

/// How a transform turns text: the angle counter-clockwise on the device (y down) in tenths
/// of a degree, its cosine and sine, and the transform's scale.
struct emfCanvasTurn
{
    bool upright = true;
    int32_t tenths = 0;
    double cosine = 1.0;
    double sine = 0.0;
    double scale = 1.0;
};

emfCanvasTurn emfCanvasTurnOf(const Matrix &m)
{
    const auto &e = m.elements();
    emfCanvasTurn turn;
    turn.scale = emfCanvasScale(m);
    // Upright, or mirrored (which an escapement cannot say): laid out in the device frame.
    const double determinant = e[0] * e[3] - e[1] * e[2];
    if (!(turn.scale > 0.0) || determinant < 0.0 ||
        (std::fabs(e[1]) < 1e-9 && std::fabs(e[2]) < 1e-9 && e[0] > 0.0))
        return turn;
    // (1, 0) goes to (cos, -sin) when the text turns counter-clockwise as seen on the device.
    const double radians = std::atan2(-e[1], e[0]);
    turn.upright = false;
    turn.cosine = e[0] / turn.scale;
    turn.sine = -e[1] / turn.scale;
    const long tenths = std::lround(radians * 1800.0 / 3.14159265358979323846);
    turn.tenths = int32_t(((tenths % 3600) + 3600) % 3600);
    return turn;
}

} // namespace

EmfCanvas::EmfCanvas(double dpiX, double dpiY, double width, double height)
    : Canvas(dpiX, dpiY)
    , m_writer(dpiX, dpiY, std::max(1, int(std::ceil(width))), std::max(1, int(std::ceil(height))))
    , m_bounds{0, 0, width, height}
{
    const float unit = 1.0f / kSubPixels;
    m_writer.setWorldTransform({unit, 0, 0, unit, 0, 0});
    m_writer.setBkMode(emf::TRANSPARENT);
    m_writer.setMiterLimit(10.0f);
    m_writer.setTextAlign(emf::TA_BASELINE | emf::TA_LEFT);
}

EmfCanvas::~EmfCanvas() = default;

QByteArray EmfCanvas::finish()
{
    return m_writer.finish();
}

emf::POINTL EmfCanvas::logical(PointF device) const
{
    auto to = [](double v) {
        return int32_t(std::clamp(std::round(v * kSubPixels), -2.0e9, 2.0e9));
    };
    return {to(device.x), to(device.y)};
}

emf::RECTL EmfCanvas::logicalRect(const RectF &device) const
{
    const emf::POINTL a = logical({device.x, device.y});
    const emf::POINTL b = logical({device.right(), device.bottom()});
    return {a.x, a.y, b.x, b.y};
}

void EmfCanvas::addFigures(const CanvasPath &devicePath)
{
    for (const CanvasPath::Figure &f : devicePath.figures()) {
        if (f.kind == CanvasPath::Figure::Kind::Lines) {
            std::vector<emf::POINTL> points;
            points.reserve(f.points.size());
            for (PointF p : f.points)
                points.push_back(logical(p));
            if (f.closed)
                m_writer.polygon(points);
            else
                m_writer.polyline(points);
        } else if (f.kind == CanvasPath::Figure::Kind::Rectangle) {
            m_writer.rectangle(logicalRect(RectF::spanning(f.points[0], f.points[1])));
        } else {
            m_writer.ellipse(logicalRect(RectF::spanning(f.points[0], f.points[1])));
        }
    }
}

void EmfCanvas::addFigures(const QPainterPath &devicePath)
{
    for (const QPolygonF &polygon : devicePath.toSubpathPolygons()) {
        std::vector<emf::POINTL> points;
        for (const QPointF &p : polygon)
            points.push_back(logical({p.x(), p.y()}));
        m_writer.polygon(points);
    }
}

void EmfCanvas::sync()
{
    if (!m_clipDirty)
        return;
    m_clipDirty = false;
    QPainterPath clip;
    if (hasClip())
        deviceClipPath(clip);
    // Most state changes (transforms, units) leave the clip as it was: nothing to write.
    if (hasClip() == m_clipSaved && (!m_clipSaved || clip == m_writtenClip))
        return;
    if (m_clipSaved)
        m_writer.restoreDC();
    m_clipSaved = false;
    if (!hasClip())
        return;
    m_writer.saveDC();
    m_writer.beginPath();
    addFigures(clip);
    m_writer.endPath();
    m_writer.setPolyFillMode(clip.fillRule() == Qt::WindingFill ? emf::WINDING : emf::ALTERNATE);
    m_writer.selectClipPath(emf::RGN_COPY);
    m_writtenClip = clip;
    m_clipSaved = true;
}

void EmfCanvas::strokeDevice(const Pen &pen, const CanvasPath &devicePath, double width)
{
    if (devicePath.isEmpty())
        return;
    const uint32_t color = emfCanvasColor(pen.hasBrush ? pen.brush.color : pen.color);
    if (!(width * kSubPixels >= 1.0)) {
        m_writer.selectPen({emf::PS_SOLID, {0, 0}, color});
    } else {
        uint32_t style = emf::PS_GEOMETRIC;
        style |= pen.startCap == LineCap::Round    ? emf::PS_ENDCAP_ROUND
                 : pen.startCap == LineCap::Square ? emf::PS_ENDCAP_SQUARE
                                                   : emf::PS_ENDCAP_FLAT;
        style |= pen.join == LineJoin::Round   ? emf::PS_JOIN_ROUND
                 : pen.join == LineJoin::Bevel ? emf::PS_JOIN_BEVEL
                                               : emf::PS_JOIN_MITER;
        std::vector<uint32_t> entries;
        for (double d : emfCanvasDashes(pen))
            entries.push_back(uint32_t(std::max(1.0, std::round(d * width * kSubPixels))));
        style |= entries.empty() ? emf::PS_SOLID : emf::PS_USERSTYLE;
        m_writer.selectExtPen(style, uint32_t(std::round(width * kSubPixels)),
                              {emf::BS_SOLID, color, 0}, entries);
    }
    m_writer.beginPath();
    addFigures(devicePath);
    m_writer.endPath();
    m_writer.strokePath();
}

void EmfCanvas::strokePath(const char *, const Pen &pen, const CanvasPath &path)
{
    if (pen.color.alpha() == 0 && !pen.hasBrush)
        return;
    sync();
    const Matrix device = deviceTransform();
    const double w = pen.width;
    CanvasPath line = path;
    std::vector<std::vector<PointF>> heads;
    // End decorations of an open figure: the line stops at the decoration's base.
    if (!line.figures().empty() && line.figures().back().kind == CanvasPath::Figure::Kind::Lines &&
        !line.figures().back().closed && w > 0.0) {
        auto figures = line.figures();
        std::vector<PointF> &points = figures.back().points;
        for (bool atStart : {true, false}) {
            const CustomCap &cap = atStart ? pen.startDecoration : pen.endDecoration;
            if (cap.kind == CustomCap::Kind::None || points.size() < 2)
                continue;
            const PointF e = atStart ? points.front() : points.back();
            const PointF before = atStart ? points[1] : points[points.size() - 2];
            const double length = std::hypot(e.x - before.x, e.y - before.y);
            if (!(length > 0.0))
                continue;
            const PointF u{(e.x - before.x) / length, (e.y - before.y) / length};
            double shorten = 0.0;
            heads.push_back(emfCanvasDecoration(cap, e, u, w, shorten));
            (atStart ? points.front() : points.back()) = {e.x - u.x * shorten, e.y - u.y * shorten};
        }
        line = emfCanvasRebuilt(figures, line.isWinding());
    }
    const CanvasPath mapped = line.mapped(device);
    const double width = w * emfCanvasScale(device);
    if (pen.compound.size() >= 2 && width > 0.0) {
        for (size_t i = 0; i + 1 < pen.compound.size(); i += 2) {
            const double a = std::clamp(pen.compound[i], 0.0, 1.0);
            const double b = std::clamp(pen.compound[i + 1], a, 1.0);
            strokeDevice(pen, emfCanvasBand(mapped, ((a + b) / 2 - 0.5) * width), (b - a) * width);
        }
    } else {
        strokeDevice(pen, mapped, width);
    }
    if (!heads.empty()) {
        m_writer.selectStockObject(emf::NULL_PEN);
        m_writer.selectBrush({emf::BS_SOLID, emfCanvasColor(pen.color), 0});
        m_writer.setPolyFillMode(emf::WINDING);
        CanvasPath shapes;
        for (const auto &head : heads)
            shapes.addPolygon(head);
        m_writer.beginPath();
        addFigures(shapes.mapped(device));
        m_writer.endPath();
        m_writer.fillPath();
    }
}

void EmfCanvas::fillShape(const char *, const Brush &brush, const CanvasPath &path)
{
    sync();
    if (brush.kind != Brush::Kind::Solid) {
        fillRaster(brush, path);
        return;
    }
    if (brush.color.alpha() == 0)
        return;
    m_writer.selectStockObject(emf::NULL_PEN);
    m_writer.selectBrush({emf::BS_SOLID, emfCanvasColor(brush.color), 0});
    m_writer.setPolyFillMode(path.isWinding() ? emf::WINDING : emf::ALTERNATE);
    m_writer.beginPath();
    addFigures(path.mapped(deviceTransform()));
    m_writer.endPath();
    m_writer.fillPath();
}

void EmfCanvas::fillRaster(const Brush &brush, const CanvasPath &path)
{
    const Matrix device = deviceTransform();
    RectF area = device.mapRect(path.bounds());
    if (!m_bounds.isEmpty()) {
        const double left = std::max(area.x, m_bounds.x), top = std::max(area.y, m_bounds.y);
        const double right = std::min(area.right(), m_bounds.right());
        const double bottom = std::min(area.bottom(), m_bounds.bottom());
        area = {left, top, right - left, bottom - top};
    }
    if (area.isEmpty())
        return;
    const int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
    const int width = int(std::ceil(area.right())) - x0, height = int(std::ceil(area.bottom())) - y0;
    if (width <= 0 || height <= 0 || double(width) * height > 4.0e7)
        return;
    // The brush drawn by the screen's own canvas over the shape's bounds, on white (the
    // format has no transparency), then clipped to the shape.
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        zt::gfx::QtCanvas raster(picture);
        raster.setPageUnit(zt::gfx::PageUnit::Pixel);
        raster.setWorldTransform(device.then(Matrix::translation(-x0, -y0)));
        raster.setSmoothing(smoothing());
        raster.fillRectangle(brush, path.bounds());
    }
    m_writer.saveDC();
    m_writer.beginPath();
    addFigures(path.mapped(device));
    m_writer.endPath();
    m_writer.setPolyFillMode(path.isWinding() ? emf::WINDING : emf::ALTERNATE);
    m_writer.selectClipPath(emf::RGN_AND);
    m_writer.stretchDIBits(logicalRect({double(x0), double(y0), double(width), double(height)}),
                           picture, emf::SRCCOPY);
    m_writer.restoreDC();
}

void EmfCanvas::writePicture(const QImage &picture, const RectF &device)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    bool transparent = false;
    for (int y = 0; y < argb.height() && !transparent; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width() && !transparent; ++x)
            transparent = qAlpha(row[x]) < 255;
    }
    const emf::RECTL dest = logicalRect(device);
    if (!transparent) {
        m_writer.stretchDIBits(dest, argb, emf::SRCCOPY);
        return;
    }
    // Transparent parts: a mask (black where the picture shows) and-ed in, then the colours
    // (black elsewhere) or-ed in. Partial transparency is mixed with white first.
    QImage mask(argb.size(), QImage::Format_RGB32);
    QImage colours(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        auto *m = reinterpret_cast<QRgb *>(mask.scanLine(y));
        auto *c = reinterpret_cast<QRgb *>(colours.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(row[x]);
            const bool shows = a >= 128;
            m[x] = shows ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            auto mix = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
            c[x] = shows ? qRgb(mix(qRed(row[x])), mix(qGreen(row[x])), mix(qBlue(row[x])))
                         : qRgb(0, 0, 0);
        }
    }
    m_writer.stretchDIBits(dest, mask, emf::SRCAND);
    m_writer.stretchDIBits(dest, colours, emf::SRCPAINT);
}

void EmfCanvas::paintImage(const std::shared_ptr<const QImage> &image, const RectF &target,
                           const RectF &source, double opacity)
{
    sync();
    QImage part = source.isEmpty()
                      ? *image
                      : image->copy(QRectF(source.x, source.y, source.width, source.height).toRect());
    if (part.isNull())
        return;
    if (opacity < 1.0) {
        part = part.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < part.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]),
                               int(qAlpha(row[x]) * std::clamp(opacity, 0.0, 1.0)));
        }
    }
    writePicture(part, deviceTransform().mapRect(target));
}

void EmfCanvas::paintComment(const QByteArray &data)
{
    m_writer.comment(data);
}

void EmfCanvas::paintText(const QString &text, const zt::gfx::FontSpec &font, const RectF &layout,
                          const zt::gfx::TextFormat &format, const Brush &brush)
{
    using zt::gfx::TextAlign;
    using zt::gfx::TextFormat;
    sync();
    const Matrix device = deviceTransform();
    // A turned transform turns the text: it is laid out in its own upright frame, whose origin
    // is the layout's first corner on the device and whose axes run along and across the
    // baseline, and written with the font's escapement. Upright text keeps the device frame.
    const emfCanvasTurn turn = emfCanvasTurnOf(device);
    const RectF bounds = device.mapRect(layout);
    const PointF origin = device.map({layout.x, layout.y});
    const RectF box = turn.upright ? bounds
                                   : RectF{0.0, 0.0, layout.width * turn.scale,
                                           layout.height * turn.scale};
    // The font as QtCanvas sizes it: points scale with the world transform only.
    const double points = std::max(font.points * emfCanvasScale(worldTransform()), 0.01);
    QFont qfont(font.face);
    qfont.setPointSizeF(points);
    qfont.setBold(font.style & 1);
    qfont.setItalic(font.style & 2);
    qfont.setUnderline(font.style & 4);
    qfont.setStrikeOut(font.style & 8);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setStyleStrategy(QFont::PreferNoShaping);
    // Laid out at the canvas's resolution, as on the device QtCanvas draws on.
    QImage measure(1, 1, QImage::Format_ARGB32_Premultiplied);
    measure.setDotsPerMeterX(int(std::lround(dpiX() / 0.0254)));
    measure.setDotsPerMeterY(int(std::lround(dpiY() / 0.0254)));
    QString shown = text;
    if (format.trimming == 3 && (format.flags & TextFormat::NoWrap) && box.width > 0 &&
        !text.contains(QLatin1Char('\n')))
        shown = QFontMetricsF(qfont, &measure).elidedText(text, Qt::ElideRight, box.width);
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option(format.align == TextAlign::Center ? Qt::AlignHCenter
                       : format.align == TextAlign::Far  ? Qt::AlignRight
                                                         : Qt::AlignLeft);
    option.setWrapMode((format.flags & TextFormat::NoWrap) ? QTextOption::ManualWrap
                                                           : QTextOption::WordWrap);
    QTextLayout lines(shown, qfont, &measure);
    lines.setTextOption(option);
    double height = 0;
    lines.beginLayout();
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLineWidth(std::max(box.width, 0.0));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    lines.endLayout();
    const double top = box.y + (format.lineAlign == TextAlign::Center ? (box.height - height) / 2
                                : format.lineAlign == TextAlign::Far  ? box.height - height
                                                                      : 0.0);

    const double pixels = points * dpiY() / 72.0;
    emf::LOGFONTW logFont;
    logFont.lfHeight = -int32_t(std::max(1L, std::lround(pixels * kSubPixels)));
    logFont.lfWeight = (font.style & 1) ? emf::FW_BOLD : emf::FW_NORMAL;
    logFont.lfItalic = (font.style & 2) ? 1 : 0;
    logFont.lfUnderline = (font.style & 4) ? 1 : 0;
    logFont.lfStrikeOut = (font.style & 8) ? 1 : 0;
    logFont.lfCharSet = emf::DEFAULT_CHARSET;
    logFont.lfQuality = emf::ANTIALIASED_QUALITY;
    logFont.setFaceName(font.face);
    logFont.lfEscapement = turn.tenths;
    logFont.lfOrientation = turn.tenths;
    m_writer.selectFont(logFont);
    m_writer.setTextColor(emfCanvasColor(brush.color));
    m_writer.setTextAlign(emf::TA_BASELINE | emf::TA_LEFT);
    const bool clipped = !(format.flags & TextFormat::NoClip);
    for (int i = 0; i < lines.lineCount(); ++i) {
        const QTextLine line = lines.lineAt(i);
        int start = line.textStart(), length = line.textLength();
        while (length > 0 && (shown[start + length - 1] == QChar::LineSeparator ||
                              shown[start + length - 1] == QLatin1Char('\r')))
            --length;
        if (length <= 0)
            continue;
        const double baseline = top + line.y() + line.ascent();
        std::vector<int32_t> dx;
        dx.reserve(size_t(length));
        // Advances along the baseline, each rounded where the cursor stands so that rounding
        // never adds up along the line.
        int32_t previous = logical({box.x + line.cursorToX(start), 0}).x;
        const int32_t first = previous;
        for (int k = 1; k <= length; ++k) {
            const int32_t next = logical({box.x + line.cursorToX(start + k), 0}).x;
            dx.push_back(next - previous);
            previous = next;
        }
        const double lineTop = top + line.y();
        if (!turn.upright) {
            const double along = line.cursorToX(start);
            const PointF at{origin.x + along * turn.cosine + baseline * turn.sine,
                            origin.y - along * turn.sine + baseline * turn.cosine};
            m_writer.extTextOutW(logical(at), shown.mid(start, length), dx, logicalRect(bounds),
                                 clipped ? emf::ETO_CLIPPED : 0u,
                                 clipped ? logicalRect(bounds) : emf::RECTL{});
            continue;
        }
        const emf::POINTL reference{first, logical({0, baseline}).y};
        const emf::RECTL covered{std::min(first, previous), logical({0, lineTop}).y,
                                 std::max(first, previous), logical({0, lineTop + line.height()}).y};
        m_writer.extTextOutW(reference, shown.mid(start, length), dx, covered,
                             clipped ? emf::ETO_CLIPPED : 0u,
                             clipped ? logicalRect(box) : emf::RECTL{});
    }
}

} // namespace kvx
