#pragma once
// Small pictures and pixel checks for the drawing tests: pictures made of plain colour
// blocks, so that a pixel well inside a block says where the block was drawn.

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdlib>

namespace zt::test {

/// A picture split into a left and a right half, at `dpi` dots per inch.
inline QImage halvesPicture(int width, int height, QColor left, QColor right, int dpi = 100)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(right);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height, left);
    painter.end();
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

/// A blank canvas to draw on.
inline QImage canvasOf(int width, int height, QColor fill = Qt::white,
                       QImage::Format format = QImage::Format_RGB32)
{
    QImage canvas(width, height, format);
    canvas.fill(fill);
    return canvas;
}

/// Whether a pixel is the colour within a small tolerance per channel (alpha included).
inline bool pixelIs(const QImage &image, int x, int y, QColor colour, int tolerance = 3)
{
    const QColor seen = image.pixelColor(x, y);
    return std::abs(seen.red() - colour.red()) <= tolerance &&
           std::abs(seen.green() - colour.green()) <= tolerance &&
           std::abs(seen.blue() - colour.blue()) <= tolerance &&
           std::abs(seen.alpha() - colour.alpha()) <= tolerance;
}

/// A spot to probe: where, the colour expected there, and why.
struct Probe
{
    int x;
    int y;
    QColor colour;
    const char *why;
};

inline QString describe(const QImage &image, const Probe &p)
{
    return QStringLiteral("(%1,%2) is %3 for %4")
        .arg(p.x)
        .arg(p.y)
        .arg(image.pixelColor(p.x, p.y).name(QColor::HexArgb))
        .arg(QLatin1String(p.why));
}

} // namespace zt::test
