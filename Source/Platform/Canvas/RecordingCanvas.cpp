#include "Platform/Canvas/RecordingCanvas.h"

#include <QtGui/QImage>

namespace zt::gfx {
namespace {

const char *recordingUnitName(PageUnit unit)
{
    switch (unit) {
    case PageUnit::World: return "World";
    case PageUnit::Display: return "Display";
    case PageUnit::Pixel: return "Pixel";
    case PageUnit::Point: return "Point";
    case PageUnit::Inch: return "Inch";
    case PageUnit::Document: return "Document";
    case PageUnit::Millimeter: return "Millimeter";
    }
    return "?";
}

QString recordingColor(Color c)
{
    return QStringLiteral("#%1").arg(c.argb, 8, 16, QLatin1Char('0'));
}

QString recordingList(const std::vector<double> &values)
{
    QStringList parts;
    for (double v : values)
        parts << RecordingCanvas::formatNumber(v);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString recordingPoint(PointF p)
{
    return QStringLiteral("(%1,%2)").arg(RecordingCanvas::formatNumber(p.x),
                                         RecordingCanvas::formatNumber(p.y));
}

QString recordingRect(const RectF &r)
{
    return QStringLiteral("[%1,%2 %3x%4]")
        .arg(RecordingCanvas::formatNumber(r.x), RecordingCanvas::formatNumber(r.y),
             RecordingCanvas::formatNumber(r.width), RecordingCanvas::formatNumber(r.height));
}

QString recordingCap(const CustomCap &cap)
{
    switch (cap.kind) {
    case CustomCap::Kind::None: return QStringLiteral("none");
    case CustomCap::Kind::Square: return QStringLiteral("square");
    case CustomCap::Kind::Arrow:
        return QStringLiteral("arrow(%1,%2,%3)")
            .arg(RecordingCanvas::formatNumber(cap.height), RecordingCanvas::formatNumber(cap.width),
                 RecordingCanvas::formatNumber(cap.middleInset));
    }
    return QStringLiteral("?");
}

} // namespace

RecordingCanvas::RecordingCanvas(double dpiX, double dpiY, double width, double height)
    : Canvas(dpiX, dpiY)
    , m_bounds{0, 0, width, height}
{}

void RecordingCanvas::clearLog()
{
    m_log.clear();
    m_stateDirty = true;
}

QString RecordingCanvas::formatNumber(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also minus zero
    return QString::number(value, 'g', 6);
}

QString RecordingCanvas::formatPen(const Pen &pen)
{
    QString out = QStringLiteral("pen(%1 w=%2").arg(recordingColor(pen.color), formatNumber(pen.width));
    if (pen.dash != DashStyle::Solid)
        out += QStringLiteral(" dash=%1").arg(int(pen.dash));
    if (!pen.pattern.empty())
        out += QStringLiteral(" pattern=") + recordingList(pen.pattern);
    if (!pen.compound.empty())
        out += QStringLiteral(" compound=") + recordingList(pen.compound);
    if (pen.startCap != LineCap::Flat || pen.endCap != LineCap::Flat)
        out += QStringLiteral(" caps=%1/%2").arg(int(pen.startCap)).arg(int(pen.endCap));
    if (pen.startDecoration.kind != CustomCap::Kind::None ||
        pen.endDecoration.kind != CustomCap::Kind::None)
        out += QStringLiteral(" ends=%1/%2").arg(recordingCap(pen.startDecoration),
                                                 recordingCap(pen.endDecoration));
    if (pen.join != LineJoin::Miter)
        out += QStringLiteral(" join=%1").arg(int(pen.join));
    if (pen.hasBrush)
        out += QStringLiteral(" brush=") + formatBrush(pen.brush);
    return out + QLatin1Char(')');
}

QString RecordingCanvas::formatBrush(const Brush &brush)
{
    switch (brush.kind) {
    case Brush::Kind::Solid: return QStringLiteral("solid(%1)").arg(recordingColor(brush.color));
    case Brush::Kind::Hatch:
        return QStringLiteral("hatch(%1 %2 %3)")
            .arg(int(brush.hatch))
            .arg(recordingColor(brush.color), recordingColor(brush.color2));
    case Brush::Kind::Texture:
        return QStringLiteral("texture(%1x%2)")
            .arg(brush.texture ? brush.texture->width() : 0)
            .arg(brush.texture ? brush.texture->height() : 0);
    case Brush::Kind::PathGradient:
        if (brush.hasPath)
            return QStringLiteral("pathGradient(%1 %2 path=%3,%4,%5,%6 centre=%7)")
                .arg(recordingColor(brush.color), recordingColor(brush.color2),
                     formatNumber(brush.pathBounds.x), formatNumber(brush.pathBounds.y),
                     formatNumber(brush.pathBounds.width), formatNumber(brush.pathBounds.height),
                     recordingPoint(brush.center));
        return QStringLiteral("pathGradient(%1 %2)")
            .arg(recordingColor(brush.color), recordingColor(brush.color2));
    case Brush::Kind::LinearGradient:
        return QStringLiteral("linear(%1 %2 %3 %4)")
            .arg(recordingPoint(brush.from), recordingPoint(brush.to), recordingColor(brush.color),
                 recordingColor(brush.color2));
    }
    return QStringLiteral("?");
}

QString RecordingCanvas::formatPath(const CanvasPath &path)
{
    QStringList figures;
    for (const CanvasPath::Figure &f : path.figures()) {
        if (f.kind == CanvasPath::Figure::Kind::Lines) {
            QStringList points;
            for (PointF p : f.points)
                points << recordingPoint(p);
            figures << points.join(QLatin1Char('-')) + (f.closed ? QStringLiteral(" z") : QString());
        } else {
            figures << QString(f.kind == CanvasPath::Figure::Kind::Rectangle ? QStringLiteral("rect")
                                                                            : QStringLiteral("ellipse")) +
                           recordingRect(RectF::spanning(f.points[0], f.points[1]));
        }
    }
    return figures.join(QStringLiteral(" ; "));
}

QString RecordingCanvas::formatState(const State &state)
{
    QStringList world;
    for (double e : state.world.elements())
        world << formatNumber(e);
    QString out = QStringLiteral("state unit=%1 scale=%2 world=[%3] smoothing=%4")
                      .arg(QLatin1String(recordingUnitName(state.unit)), formatNumber(state.pageScale),
                           world.join(QLatin1Char(',')))
                      .arg(int(state.smoothing));
    if (state.clip.empty())
        return out + QStringLiteral(" clip=none");
    QStringList steps;
    for (const State::ClipStep &step : state.clip) {
        const char *mode = step.mode == CombineMode::Replace     ? "replace"
                           : step.mode == CombineMode::Intersect ? "intersect"
                                                                 : "exclude";
        steps << QLatin1String(mode) + QLatin1Char(' ') + formatPath(step.devicePath);
    }
    return out + QStringLiteral(" clip={") + steps.join(QStringLiteral(" | ")) + QLatin1Char('}');
}

void RecordingCanvas::add(const QString &line)
{
    if (m_stateDirty) {
        m_log << formatState(state());
        m_stateDirty = false;
    }
    m_log << line;
}

void RecordingCanvas::strokePath(const char *operation, const Pen &pen, const CanvasPath &path)
{
    add(QStringLiteral("%1 %2 %3").arg(QLatin1String(operation), formatPen(pen), formatPath(path)));
}

void RecordingCanvas::fillShape(const char *operation, const Brush &brush, const CanvasPath &path)
{
    add(QStringLiteral("%1 %2 %3").arg(QLatin1String(operation), formatBrush(brush), formatPath(path)));
}

void RecordingCanvas::paintImage(const std::shared_ptr<const QImage> &image, const RectF &target,
                                 const RectF &source, double opacity)
{
    add(QStringLiteral("drawImage %1x%2 %3 from %4 opacity=%5")
            .arg(image->width())
            .arg(image->height())
            .arg(recordingRect(target), recordingRect(source), formatNumber(opacity)));
}

void RecordingCanvas::paintText(const QString &text, const FontSpec &font, const RectF &layout,
                                const TextFormat &format, const Brush &brush)
{
    add(QStringLiteral("drawText \"%1\" font(%2 %3pt style=%4) %5 format(flags=%6 align=%7/%8 "
                       "trim=%9) %10")
            .arg(text, font.face, formatNumber(font.points))
            .arg(font.style)
            .arg(recordingRect(layout))
            .arg(format.flags)
            .arg(int(format.align))
            .arg(int(format.lineAlign))
            .arg(format.trimming)
            .arg(formatBrush(brush)));
}

void RecordingCanvas::paintComment(const QByteArray &data)
{
    add(QStringLiteral("comment \"%1\"").arg(QString::fromLatin1(data)));
}

void RecordingCanvas::paintNote(const QString &text)
{
    add(QStringLiteral("note %1").arg(text));
}

void RecordingCanvas::saved(int token)
{
    add(QStringLiteral("save #%1").arg(token));
}

void RecordingCanvas::restored(int token)
{
    m_log << QStringLiteral("restore #%1").arg(token);
    m_stateDirty = true;
}

void RecordingCanvas::dropped(const char *operation)
{
    m_log << QStringLiteral("dropped %1").arg(QLatin1String(operation));
}

} // namespace zt::gfx
