#include "ZentrelClient/View/RulerPainter.h"

#include "Smorvale/SysData/SysData.h"
#include "Tessarin/Chart/Tessarin.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>

namespace kvx {
namespace {

constexpr double kCentimetresPerInch = 2.54;

/// Whether `length` is one of the lengths a centimetre ruler cuts in fifths.
bool rulerPainterCutsInFifths(double length)
{
    for (double fifths : {50.0, 5.0, 0.5, 0.05, 0.005}) {
        if (std::abs(length - fifths) <= 0.000001)
            return true;
    }
    return false;
}

} // namespace

QColor CRulerPainter::ButtonFace()
{
    const std::uint32_t colour = sm::TSysData::GetSigletonSysData().m_clrBtnFace;
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

CRulerRange::CRulerRange(double a, double b)
    : from(std::min(a, b))
    , to(std::max(a, b))
{}

int CRulerPainter::StepFor(double zoom, bool inches)
{
    if (zoom <= 0.1)
        return inches ? 4 : 10;
    if (zoom <= 0.2)
        return inches ? 2 : 5;
    if (zoom <= 0.25)
        return 2;
    if (zoom <= 0.5)
        return inches ? 1 : 2;
    return 1;
}

void CRulerPainter::UnitsToLogical(CDPoint &point) const
{
    if (!m_inches) {
        point.x /= kCentimetresPerInch;
        point.y /= kCentimetresPerInch;
    }
    if (m_pChart) {
        point += m_pChart->Geometry().GetBackgroundOrigin(false);
        point = m_pChart->ABStoLP(point);
    }
    point.x *= m_zoom;
    point.y *= m_zoom;
}

void CRulerPainter::LogicalToUnits(CDPoint &point) const
{
    point.x /= m_zoom;
    point.y /= m_zoom;
    if (m_pChart) {
        point = m_pChart->LPtoABS(point);
        point -= m_pChart->Geometry().GetBackgroundOrigin(false);
    }
    if (!m_inches) {
        point.x *= kCentimetresPerInch;
        point.y *= kCentimetresPerInch;
    }
}

void CRulerPainter::SetupRuler(CTessarin *chart, bool horizontal, QPainter *target,
                               QPoint viewportOrigin, const QRect &ruler, const QRect &viewClient,
                               double zoom, bool inches)
{
    m_pChart = chart;
    m_horizontal = horizontal;
    m_pTarget = target;
    m_viewportOrigin = viewportOrigin;
    m_left = ruler.left();
    m_top = ruler.top();
    m_right = ruler.left() + ruler.width();
    m_bottom = ruler.top() + ruler.height();
    // A zoom that is not a positive number draws as 100 percent.
    m_zoom = std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
    m_inches = inches;

    // The view's client corners as the view's logical pixels, then as ruler units.
    CDPoint first(viewClient.left() - viewportOrigin.x(), viewClient.top() - viewportOrigin.y());
    CDPoint last(viewClient.left() + viewClient.width() - viewportOrigin.x(),
                 viewClient.top() + viewClient.height() - viewportOrigin.y());
    LogicalToUnits(first);
    LogicalToUnits(last);
    m_visible = horizontal ? CRulerRange(first.x, last.x) : CRulerRange(first.y, last.y);

    CDPoint origin(0.0, 0.0);
    CDPoint unit(1.0, 1.0);
    UnitsToLogical(origin);
    UnitsToLogical(unit);
    m_pixelsPerUnit = CDPoint(unit.x - origin.x, unit.y - origin.y);
    m_step = StepFor(m_zoom, inches);
}

int CRulerPainter::PixelOf(double at) const
{
    CDPoint point(at, at);
    UnitsToLogical(point);
    const double value = m_horizontal ? point.x : point.y;
    return int(std::floor(value + 0.5));
}

void CRulerPainter::PaintRuler()
{
    if (!m_pTarget)
        return;
    QPainter &painter = *m_pTarget;
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    painter.setFont(font);
    const QColor face = ButtonFace();
    painter.fillRect(QRect(m_left - 1, m_top - 1, m_right - m_left + 2, m_bottom - m_top + 2),
                     face);
    painter.setPen(QPen(Qt::black, 0));
    if (m_horizontal)
        painter.drawLine(m_left, m_bottom - 1, m_right, m_bottom - 1);
    else
        painter.drawLine(m_right - 1, m_top, m_right - 1, m_bottom);

    // The marks move with the chart: the view's origin in the ruler's direction.
    painter.translate(m_horizontal ? m_viewportOrigin.x() : 0,
                      m_horizontal ? 0 : m_viewportOrigin.y());
    // The numbers keep their places while the chart scrolls: the first is a multiple of the
    // step.
    const int first = int(m_visible.from) - 1;
    const int end = int(m_visible.to) + 1;
    int value = int(std::floor(double(first) / m_step)) * m_step;
    for (; value < end; value += m_step) {
        DrawTicks(CRulerRange(value, value + m_step), kTickLength);
        DrawNumber(value);
    }
    painter.restore();
}

void CRulerPainter::DrawTick(double at, int length)
{
    if (!m_visible.Contains(at))
        return;
    const int pixel = PixelOf(at);
    if (m_horizontal)
        m_pTarget->drawLine(pixel, m_bottom - 1, pixel, m_bottom - length);
    else
        m_pTarget->drawLine(m_right - 1, pixel, m_right - length, pixel);
}

void CRulerPainter::DrawTicks(const CRulerRange &interval, int length)
{
    const double perUnit = PixelsPerUnit();
    if (!interval.Overlaps(m_visible) || length <= 1 || perUnit < 1.0)
        return;
    const double span = interval.Length();
    if (m_inches) {
        if (span < 7.0 / perUnit)
            return;
        DrawTick(interval.Middle(), length);
        const int halves = length >= 5 ? length - 2 : length;
        DrawTicks(CRulerRange(interval.from, interval.Middle()), halves);
        DrawTicks(CRulerRange(interval.Middle(), interval.to), halves);
        return;
    }
    const int parts = rulerPainterCutsInFifths(span) ? 5 : 2;
    if (span < (parts == 2 ? 7.0 : 15.0) / perUnit)
        return;
    const double part = span / parts;
    for (int k = 1; k < parts; ++k)
        DrawTick(interval.from + k * part, length);
    // Each part between two of those ticks gets its own, shorter ones.
    const int shorter = length - (parts == 2 ? 4 : 2);
    for (int k = 0; k < parts; ++k)
        DrawTicks(CRulerRange(interval.from + k * part, interval.from + (k + 1) * part), shorter);
}

void CRulerPainter::DrawNumber(double at)
{
    if (!m_visible.Contains(at))
        return;
    const int pixel = PixelOf(at);
    const QString text = QString::number(int(at));
    QPainter &painter = *m_pTarget;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    if (m_horizontal) {
        painter.drawLine(pixel, m_bottom - 1, pixel, m_top);
        painter.drawText(QRect(pixel + 2, m_top - 1, 64, m_bottom - m_top + 1), flags, text);
        return;
    }
    painter.drawLine(m_right - 1, pixel, m_left, pixel);
    painter.save();
    painter.translate(m_left - 2, pixel - 2);
    painter.rotate(-91.0); // upward, as the vertical ruler's numbers read
    painter.drawText(QRect(0, 0, 64, m_right - m_left + 2), flags, text);
    painter.restore();
}

} // namespace kvx
