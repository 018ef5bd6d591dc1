#include "Platform/Canvas/GdiDc.h"

#include "Platform/Canvas/Canvas.h"

#include <cmath>

namespace zt::gfx {
namespace {

int gdiRound(double v)
{
    return int(std::floor(v + 0.5));
}

QString gdiPoints(const platform::Point *points, size_t count)
{
    QStringList parts;
    for (size_t i = 0; i < count; ++i)
        parts << QStringLiteral("(%1,%2)").arg(points[i].x).arg(points[i].y);
    return parts.join(QLatin1Char('-'));
}

/// Logical units per inch of the fixed map modes; 0 for the others.
double gdiUnitsPerInch(int mode)
{
    switch (mode) {
    case GdiDc::MmLoMetric: return 254.0;
    case GdiDc::MmHiMetric: return 2540.0;
    case GdiDc::MmLoEnglish: return 100.0;
    case GdiDc::MmHiEnglish: return 1000.0;
    case GdiDc::MmTwips: return 1440.0;
    default: return 0.0;
    }
}

} // namespace

GdiDc::GdiDc(Canvas &canvas)
    : m_canvas(canvas)
{}

int GdiDc::setMapMode(int mode)
{
    if (mode < MmText || mode > MmAnisotropic)
        return 0;
    const int previous = m_state.mapMode;
    m_state.mapMode = mode;
    m_canvas.note(QStringLiteral("gdi SetMapMode %1").arg(mode));
    return previous;
}

void GdiDc::setWindowOrg(platform::Point org)
{
    m_state.windowOrg = org;
}

void GdiDc::setViewportOrg(platform::Point org)
{
    m_state.viewportOrg = org;
}

bool GdiDc::setWindowExt(platform::Size ext)
{
    if ((m_state.mapMode != MmIsotropic && m_state.mapMode != MmAnisotropic) || ext.cx == 0 ||
        ext.cy == 0)
        return false;
    m_state.windowExt = ext;
    return true;
}

bool GdiDc::setViewportExt(platform::Size ext)
{
    if ((m_state.mapMode != MmIsotropic && m_state.mapMode != MmAnisotropic) || ext.cx == 0 ||
        ext.cy == 0)
        return false;
    m_state.viewportExt = ext;
    return true;
}

void GdiDc::scales(double &sx, double &sy) const
{
    const double perInch = gdiUnitsPerInch(m_state.mapMode);
    if (perInch > 0) {
        sx = m_canvas.dpiX() / perInch;
        sy = -m_canvas.dpiY() / perInch; // y grows upwards
        return;
    }
    if (m_state.mapMode == MmText) {
        sx = sy = 1.0;
        return;
    }
    sx = double(m_state.viewportExt.cx) / m_state.windowExt.cx;
    sy = double(m_state.viewportExt.cy) / m_state.windowExt.cy;
    if (m_state.mapMode == MmIsotropic) {
        // One logical unit is as long along both axes: the smaller scale wins.
        const double s = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(s, sx);
        sy = std::copysign(s, sy);
    }
}

platform::Size GdiDc::windowExt() const
{
    const double perInch = gdiUnitsPerInch(m_state.mapMode);
    if (perInch > 0)
        return {gdiRound(perInch), gdiRound(perInch)};
    return m_state.mapMode == MmText ? platform::Size{1, 1} : m_state.windowExt;
}

platform::Size GdiDc::viewportExt() const
{
    const double perInch = gdiUnitsPerInch(m_state.mapMode);
    if (perInch > 0)
        return {gdiRound(m_canvas.dpiX()), -gdiRound(m_canvas.dpiY())};
    return m_state.mapMode == MmText ? platform::Size{1, 1} : m_state.viewportExt;
}

PointF GdiDc::toDevice(platform::Point p) const
{
    double sx, sy;
    scales(sx, sy);
    return {(p.x - m_state.windowOrg.x) * sx + m_state.viewportOrg.x,
            (p.y - m_state.windowOrg.y) * sy + m_state.viewportOrg.y};
}

void GdiDc::lpToDp(platform::Point *points, int count) const
{
    for (int i = 0; points && i < count; ++i) {
        const PointF d = toDevice(points[i]);
        points[i] = {gdiRound(d.x), gdiRound(d.y)};
    }
}

void GdiDc::dpToLp(platform::Point *points, int count) const
{
    double sx, sy;
    scales(sx, sy);
    for (int i = 0; points && i < count; ++i) {
        points[i] = {gdiRound((points[i].x - m_state.viewportOrg.x) / sx + m_state.windowOrg.x),
                     gdiRound((points[i].y - m_state.viewportOrg.y) / sy + m_state.windowOrg.y)};
    }
}

Pen GdiDc::canvasPen() const
{
    double sx, sy;
    scales(sx, sy);
    const GdiPen &gdi = m_state.pen;
    Pen pen;
    pen.color = Color::fromColorRef(gdi.color);
    const bool geometric = gdi.style & PsGeometric;
    pen.width = geometric && gdi.width > 0 ? gdi.width * std::fabs(sx) : 0.0;
    if (!geometric && gdi.width > 1)
        pen.width = gdi.width * std::fabs(sx);
    const uint32_t cap = gdi.style & PsEndCapMask;
    pen.startCap = pen.endCap = cap == PsEndCapFlat     ? LineCap::Flat
                                : cap == PsEndCapSquare ? LineCap::Square
                                                        : LineCap::Round;
    if (!geometric)
        pen.startCap = pen.endCap = LineCap::Flat;
    const uint32_t join = gdi.style & PsJoinMask;
    pen.join = join == PsJoinMiter ? LineJoin::Miter : join == PsJoinBevel ? LineJoin::Bevel
                                                                             : LineJoin::Round;
    switch (gdi.style & PsStyleMask) {
    case PsDash: pen.dash = DashStyle::Dash; break;
    case PsDot: pen.dash = DashStyle::Dot; break;
    case PsDashDot: pen.dash = DashStyle::DashDot; break;
    case PsDashDotDot: pen.dash = DashStyle::DashDotDot; break;
    case PsUserStyle:
        if (!gdi.userStyle.empty()) {
            // The entries are logical lengths; the canvas takes them in line widths.
            const double unit = std::fabs(sx) / std::max(pen.width, 1.0);
            pen.dash = DashStyle::Custom;
            for (uint32_t entry : gdi.userStyle)
                pen.pattern.push_back(std::max(entry * unit, 1e-3));
        }
        break;
    default: break;
    }
    return pen;
}

template <class Draw> void GdiDc::onDevice(Draw draw, const Matrix &world)
{
    const int token = m_canvas.save();
    m_canvas.setPageUnit(PageUnit::Pixel);
    m_canvas.setPageScale(1.0);
    m_canvas.setWorldTransform(world);
    for (const auto &[mode, rect] : m_state.clips)
        m_canvas.setDeviceClip(rect, mode);
    draw();
    m_canvas.restore(token);
}

void GdiDc::moveTo(platform::Point p)
{
    m_state.position = p;
    m_canvas.note(QStringLiteral("gdi MoveTo (%1,%2)").arg(p.x).arg(p.y));
}

void GdiDc::lineTo(platform::Point p)
{
    m_canvas.note(QStringLiteral("gdi LineTo (%1,%2)").arg(p.x).arg(p.y));
    const PointF from = toDevice(m_state.position);
    const PointF to = toDevice(p);
    m_state.position = p;
    if ((m_state.pen.style & PsStyleMask) == PsNull)
        return;
    const Pen pen = canvasPen();
    onDevice([&] { m_canvas.drawLine(pen, from, to); });
}

void GdiDc::polyline(const std::vector<platform::Point> &points)
{
    m_canvas.note(QStringLiteral("gdi Polyline ") + gdiPoints(points.data(), points.size()));
    if (points.size() < 2 || (m_state.pen.style & PsStyleMask) == PsNull)
        return;
    std::vector<PointF> device;
    for (platform::Point p : points)
        device.push_back(toDevice(p));
    const Pen pen = canvasPen();
    onDevice([&] { m_canvas.drawLines(pen, device); });
}

void GdiDc::polygon(const std::vector<platform::Point> &points)
{
    m_canvas.note(QStringLiteral("gdi Polygon ") + gdiPoints(points.data(), points.size()));
    if (points.size() < 2)
        return;
    std::vector<PointF> device;
    for (platform::Point p : points)
        device.push_back(toDevice(p));
    const Pen pen = canvasPen();
    const bool outline = (m_state.pen.style & PsStyleMask) != PsNull;
    onDevice([&] {
        if (!m_state.brush.null)
            m_canvas.fillPolygon(Brush::solid(Color::fromColorRef(m_state.brush.color)), device);
        if (outline)
            m_canvas.drawPolygon(pen, device);
    });
}

void GdiDc::rectangle(const platform::Rect &rect)
{
    const platform::Point corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    m_canvas.note(QStringLiteral("gdi Rectangle ") + gdiPoints(corners, 2));
    const RectF device = RectF::spanning(toDevice(corners[0]), toDevice(corners[1]));
    const Pen pen = canvasPen();
    const bool outline = (m_state.pen.style & PsStyleMask) != PsNull;
    onDevice([&] {
        if (!m_state.brush.null)
            m_canvas.fillRectangle(Brush::solid(Color::fromColorRef(m_state.brush.color)), device);
        if (outline)
            m_canvas.drawRectangle(pen, device);
    });
}

Matrix GdiDc::escapementTurn(int escapement, PointF about)
{
    // Quarter turns exactly, so that turned text lands on whole pixels as unturned text does.
    const int tenths = ((escapement % 3600) + 3600) % 3600;
    double c = 1, s = 0;
    switch (tenths) {
    case 0: break;
    case 900: c = 0; s = 1; break;
    case 1800: c = -1; s = 0; break;
    case 2700: c = 0; s = -1; break;
    default: {
        const double radians = tenths * 3.14159265358979323846 / 1800.0;
        c = std::cos(radians);
        s = std::sin(radians);
        break;
    }
    }
    // Counter-clockwise on a device whose y grows downward: (1, 0) goes to (c, -s).
    return {c, -s, s, c, about.x - (about.x * c + about.y * s), about.y - (-about.x * s + about.y * c)};
}

void GdiDc::extTextOut(platform::Point at, const QString &text, const QString &face, int height,
                       uint32_t color, int escapement)
{
    if (escapement % 3600 == 0)
        m_canvas.note(QStringLiteral("gdi ExtTextOut (%1,%2) \"%3\"").arg(at.x).arg(at.y).arg(text));
    else
        m_canvas.note(QStringLiteral("gdi ExtTextOut (%1,%2) escapement %3 \"%4\"")
                          .arg(at.x)
                          .arg(at.y)
                          .arg(escapement)
                          .arg(text));
    double sx, sy;
    scales(sx, sy);
    const PointF origin = toDevice(at);
    const double points = std::abs(height) * std::fabs(sy) * 72.0 / m_canvas.dpiY();
    TextFormat format;
    format.flags = TextFormat::NoWrap | TextFormat::NoClip;
    onDevice([&] {
        m_canvas.drawText(text, {face, points, 0}, {origin.x, origin.y, 1e5, 1e5}, format,
                          Brush::solid(Color::fromColorRef(color)));
    }, escapementTurn(escapement, origin));
}

int GdiDc::saveDc()
{
    m_saved.push_back(m_state);
    return int(m_saved.size());
}

bool GdiDc::restoreDc(int level)
{
    const int count = int(m_saved.size());
    const int index = level > 0 ? level - 1 : count + level;
    if (level == 0 || index < 0 || index >= count)
        return false;
    m_state = m_saved[size_t(index)];
    m_saved.resize(size_t(index));
    return true;
}

void GdiDc::intersectClipRect(const platform::Rect &rect)
{
    m_state.clips.emplace_back(CombineMode::Intersect,
                               RectF::spanning(toDevice({rect.left, rect.top}),
                                               toDevice({rect.right, rect.bottom})));
}

void GdiDc::excludeClipRect(const platform::Rect &rect)
{
    m_state.clips.emplace_back(CombineMode::Exclude,
                               RectF::spanning(toDevice({rect.left, rect.top}),
                                               toDevice({rect.right, rect.bottom})));
}

void GdiDc::resetClip()
{
    m_state.clips.clear();
}

} // namespace zt::gfx
