#pragma once
// CRulerPainter: draws the scale of one ruler beside a chart view: tick marks and numbers in
// inches or centimetres, counted from the chart's background origin, at the view's zoom and
// scroll position. A ruler window makes one for each paint, sets it up on the view and lets
// it draw into a picture of the ruler's size.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

class QColor;
class QPainter;

namespace kvx {

class CTessarin;

/// A stretch of ruler units, kept ordered.
struct CRulerRange
{
    double from = 0.0;
    double to = 0.0;

    CRulerRange() = default;
    /// The smaller value becomes `from`.
    CRulerRange(double a, double b);
    double Length() const { return to - from; }
    double Middle() const { return (from + to) / 2.0; }
    bool Overlaps(const CRulerRange &other) const { return from <= other.to && to >= other.from; }
    bool Contains(double value) const { return value >= from && value <= to; }
};

class CRulerPainter
{
public:
    /// The length of the ticks of a numbered interval, in pixels.
    static constexpr int kTickLength = 11;

    /// Stores what the ruler is drawn from: the view's chart, the ruler's direction, the
    /// picture it draws into (`target`), the viewport origin of the view's mapping (where the
    /// view draws its logical point 0 at the view's zoom), the ruler's rectangle, the view's
    /// client rectangle (both in device pixels, the ruler's and the view's origins aligned in
    /// the ruler's direction), the zoom and the unit. Works out the range of units the view
    /// shows, the pixels per unit and the step between numbers.
    void SetupRuler(CTessarin *chart, bool horizontal, QPainter *target, QPoint viewportOrigin,
                    const QRect &ruler, const QRect &viewClient, double zoom, bool inches);
    /// Draws the ruler: the background, the base line, the ticks and the numbers.
    void PaintRuler();

    /// Ruler units to the view's logical pixels at its zoom, and back (in place).
    void UnitsToLogical(CDPoint &point) const;
    void LogicalToUnits(CDPoint &point) const;

    const CRulerRange &VisibleRange() const { return m_visible; }
    int Step() const { return m_step; }
    /// The pixels one unit takes in the ruler's direction.
    double PixelsPerUnit() const { return m_horizontal ? m_pixelsPerUnit.x : m_pixelsPerUnit.y; }

    /// The system's button-face colour the rulers are drawn on.
    static QColor ButtonFace();
    /// The units between numbers at `zoom`: fewer numbers the smaller the chart is drawn.
    static int StepFor(double zoom, bool inches);

private:
    void DrawTicks(const CRulerRange &interval, int length);
    void DrawTick(double at, int length);
    void DrawNumber(double at);
    /// The ruler pixel of unit `at` in the ruler's direction.
    int PixelOf(double at) const;

    CTessarin *m_pChart = nullptr;
    QPainter *m_pTarget = nullptr;
    QPoint m_viewportOrigin;
    CRulerRange m_visible;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    bool m_inches = true;
    bool m_horizontal = true;
    double m_zoom = 1.0;
    CDPoint m_pixelsPerUnit;
    int m_step = 1;
};

} // namespace kvx
