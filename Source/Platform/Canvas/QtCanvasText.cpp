// The text a QtCanvas draws: its place on the device, drawn at once or from a kept layout.

#include "Platform/Canvas/QtCanvas.h"

#include "Platform/Canvas/KeptText.h"
#include "Platform/Canvas/QtCanvasKeptLayout.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPaintDevice>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace zt::gfx {
namespace {

QColor qtTextColor(Color c)
{
    return QColor(c.red(), c.green(), c.blue(), c.alpha());
}

/// For a transform that turns: the text's box unturned at its mapped corner, and the turn
/// about that corner the painter draws it under. Nothing changes for one that does not turn.
void qtCanvasTextTurn(const Matrix &device, const RectF &layout, RectF &box, QTransform &turn)
{
    const auto &e = device.elements();
    if (e[1] == 0 && e[2] == 0)
        return;
    const PointF corner = device.map({layout.x, layout.y});
    box = {corner.x, corner.y, layout.width * std::hypot(e[0], e[1]),
           layout.height * std::hypot(e[2], e[3])};
    turn.translate(corner.x, corner.y);
    turn.rotate(std::atan2(e[1], e[0]) * 180.0 / 3.14159265358979323846);
    turn.translate(-corner.x, -corner.y);
}

/// The largest font drawn as it is (pixels per em on the device): the font engine's metrics
/// overflow a little above four times this, and the lines would be laid out far off.
constexpr double kQtCanvasLargestFontPixels = 4096.0;

/// How far a text's glyphs may reach beyond its lines' boxes (overhangs, accents, slant):
/// twice its font's size in device pixels.
double qtCanvasTextInkMargin(const QFont &font, const QPaintDevice *device)
{
    return 2.0 * font.pointSizeF() * (device ? device->logicalDpiY() : 96) / 72.0 + 2.0;
}

} // namespace

void QtCanvas::placeText(const FontSpec &font, const RectF &layout, const TextFormat &format,
                         QtCanvasTextPlace &place)
{
    sync();
    clipOver(nullptr);
    const Matrix device = deviceTransform();
    place.box = device.mapRect(layout);
    qtCanvasTextTurn(device, layout, place.box, place.turn);
    const auto &world = worldTransform().elements();
    const double worldScale = std::sqrt(std::fabs(world[0] * world[3] - world[1] * world[2]));
    const int logicalDpi = std::max(1, m_painter->device()->logicalDpiY());
    const double points = std::max(font.points * worldScale * dpiY() / logicalDpi, 0.01);
    // Texts in a row mostly share their font: the one made last is used again.
    if (!m_placedFont.made || m_placedFont.points != points || m_placedFont.style != font.style ||
        m_placedFont.face != font.face) {
        m_placedFont.made = true;
        m_placedFont.face = font.face;
        m_placedFont.points = points;
        m_placedFont.style = font.style;
        QFont made(font.face);
        double scale = 1.0;
        while (points / scale * logicalDpi / 72.0 > kQtCanvasLargestFontPixels)
            scale *= 2.0;
        made.setPointSizeF(points / scale);
        made.setBold(font.style & 1);
        made.setItalic(font.style & 2);
        made.setUnderline(font.style & 4);
        made.setStrikeOut(font.style & 8);
        made.setHintingPreference(QFont::PreferNoHinting);
        // Scripts that need no shaping are laid out by plain advances, as text is measured.
        made.setStyleStrategy(QFont::PreferNoShaping);
        m_placedFont.font = made;
        m_placedFont.scale = scale;
        ++m_placedFont.serial;
    }
    place.font = &m_placedFont.font;
    place.scale = m_placedFont.scale;
    place.horizontal = format.align == TextAlign::Center ? Qt::AlignHCenter
                       : format.align == TextAlign::Far  ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    place.vertical = format.lineAlign == TextAlign::Center ? Qt::AlignVCenter
                     : format.lineAlign == TextAlign::Far  ? Qt::AlignBottom
                                                           : Qt::AlignTop;
}

void QtCanvas::paintText(const QString &text, const FontSpec &font, const RectF &layout,
                         const TextFormat &format, const Brush &brush)
{
    clearNow();
    QtCanvasTextPlace place;
    placeText(font, layout, format, place);
    drawPlacedText(text, format, brush, place);
}

void QtCanvas::drawPlacedText(const QString &text, const TextFormat &format, const Brush &brush,
                              const QtCanvasTextPlace &place)
{
    // A huge font is laid out smaller in a box as much smaller, the painter scaled up.
    const double k = place.scale;
    const RectF box{place.box.x / k, place.box.y / k, place.box.width / k, place.box.height / k};
    const QTransform turn = QTransform::fromScale(k, k) * place.turn;
    m_painter->save();
    m_painter->setTransform(turn);
    m_painter->setFont(*place.font);
    m_painter->setPen(QPen(qtTextColor(brush.color)));
    QString shown = text;
    if (format.trimming == 3 && (format.flags & TextFormat::NoWrap) && box.width > 0 &&
        !text.contains(QLatin1Char('\n'))) {
        // Trimmed with the ellipsis character where the line does not fit the box.
        shown = QFontMetricsF(*place.font, m_painter->device())
                    .elidedText(text, Qt::ElideRight, box.width);
    }
    // Text runs past its box unless the format clips it, as the format's flag says.
    const int flags = int(place.horizontal | place.vertical) |
                      ((format.flags & TextFormat::NoWrap) ? 0 : int(Qt::TextWordWrap)) |
                      ((format.flags & TextFormat::NoClip) ? int(Qt::TextDontClip) : 0);
    const QRectF rect(box.x, box.y, box.width, box.height);
    QRectF bounds;
    m_painter->drawText(rect, flags, shown, &bounds);
    m_painter->restore();
    const double margin = qtCanvasTextInkMargin(*place.font, m_painter->device());
    drew(turn.mapRect(
        bounds.normalized().united(rect.normalized()).adjusted(-margin, -margin, margin, margin)));
}

void QtCanvas::paintKeptText(const QString &text, const FontSpec &font, const RectF &layout,
                             const TextFormat &format, const Brush &brush, KeptText &keep)
{
    clearNow();
    QtCanvasTextPlace place;
    placeText(font, layout, format, place);
    const RectF &box = place.box;
    // Laid out once: plain lines, unturned, of a font drawn as it is, not trimmed, not
    // starting with a blank; anything else is laid out at each call.
    if (!place.turn.isIdentity() || place.scale != 1.0 || format.trimming == 3 ||
        !(box.width >= 0) || text.startsWith(QLatin1Char(' ')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
        text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('&'))) {
        keep.forget();
        drawPlacedText(text, format, brush, place);
        return;
    }
    const double width = (format.flags & TextFormat::NoWrap) ? -1.0 : box.width;
    auto *kept = static_cast<QtCanvasKeptLayout *>(keep.layoutOf(QtCanvasKeptLayout::Tag()));
    const QPaintDevice &raster = *m_painter->device();
    if (!kept || !kept->madeFrom(text, *place.font, raster, width)) {
        auto made = std::make_unique<QtCanvasKeptLayout>(text, *place.font, raster, width);
        kept = made.get();
        keep.keep(std::move(made));
    }
    // The painter's clip told, so that lines drawn under it may be kept as they were drawn.
    thread_local std::vector<double> clipShapes;
    const bool clipKnown = painterClipShapes(clipShapes);
    const QPen pen(qtTextColor(brush.color));
    const bool clip = !(format.flags & TextFormat::NoClip);
    // Put down as its last drawing left it, where that stands for drawing it: the painter's
    // state is left as it is.
    if (const QRectF put = kept->putDown(*m_painter, box, place.horizontal, place.vertical, clip,
                                         clipKnown ? &clipShapes : nullptr, pen);
        !put.isNull()) {
        drew(put.adjusted(-2, -2, 2, 2));
        return;
    }
    // The painter's font and pen are left for the next text (the canvas's other drawings set
    // their own pens; a text drawn otherwise keeps the painter's state around it), its
    // transform put back.
    const QTransform device = m_painter->transform();
    m_painter->setTransform(QTransform());
    if (!m_painterText.fontSet || m_painterText.fontSerial != m_placedFont.serial) {
        m_painter->setFont(*place.font);
        m_painterText.fontSet = true;
        m_painterText.fontSerial = m_placedFont.serial;
    }
    m_painter->setPen(pen); // the painter skips an equal pen
    const QRectF lines = kept->draw(*m_painter, box, place.horizontal, place.vertical, clip,
                                    clipKnown ? &clipShapes : nullptr);
    m_painter->setTransform(device);
    // The lines' reach holds their glyphs; a pixel or two more for the smoothing.
    if (!lines.isNull())
        drew(lines.adjusted(-2, -2, 2, 2));
}

} // namespace zt::gfx
