#include "Platform/Canvas/QtCanvasKeptLayout.h"

#include "Platform/Canvas/CanvasTypes.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

#include <algorithm>
#include <cmath>

namespace zt::gfx {

namespace {
/// Its address marks the layouts (one within each library the canvas is linked into).
const char qtCanvasKeptLayoutTag = 0;
} // namespace

const void *QtCanvasKeptLayout::Tag()
{
    return &qtCanvasKeptLayoutTag;
}

QtCanvasKeptLayout::QtCanvasKeptLayout(const QString &text, const QFont &font,
                                       const QFont &deviceFont, double width)
    : KeptText::Layout(Tag())
    , m_text(text)
    , m_font(font)
    , m_width(width)
    , m_layout(text, deviceFont)
{
    m_layout.setCacheEnabled(true);
    QTextOption option;
    if (width < 0)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout.setTextOption(option);
    const double leading = QFontMetricsF(deviceFont).leading();
    const double lineWidth = width < 0 ? double(0x01000000) : std::max(0.0, width);
    double height = -leading;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        m_bottoms.push_back(height);
        m_width0 = std::max(m_width0, line.naturalTextWidth());
    }
    m_layout.endLayout();
    // The pixels the glyphs of each line cover, as the metrics bound them, beyond its box.
    const QFontMetricsF metrics(deviceFont);
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        const QRectF ink = metrics.boundingRect(text.mid(line.textStart(), line.textLength()));
        const double wide = std::min(line.naturalTextWidth(), line.horizontalAdvance());
        left = std::max(left, -ink.left());
        right = std::max(right, ink.right() - wide);
        top = std::max(top, -(line.ascent() + ink.top()));
        bottom = std::max(bottom, ink.bottom() - line.descent());
        if (deviceFont.underline())
            bottom = std::max(bottom, metrics.underlinePos() + metrics.lineWidth() - line.descent());
        if (deviceFont.overline())
            top = std::max(top, metrics.overlinePos() + metrics.lineWidth() - line.ascent());
    }
    m_overhang = QMarginsF(left, top, right, bottom);
}

QRectF QtCanvasKeptLayout::draw(QPainter &painter, const RectF &box, Qt::Alignment horizontal,
                                Qt::Alignment vertical, bool clip) const
{
    int lines = int(m_bottoms.size());
    if (clip)
        for (int i = 0; i < lines; ++i)
            if (m_bottoms[std::size_t(i)] >= box.height) {
                lines = i + 1;
                break;
            }
    if (lines == 0)
        return {};
    const double height = m_bottoms[std::size_t(lines - 1)];
    const double y = vertical == Qt::AlignBottom    ? box.height - height
                     : vertical == Qt::AlignVCenter ? (box.height - height) / 2
                                                    : 0.0;
    const double x = horizontal == Qt::AlignRight     ? box.width - m_width0
                     : horizontal == Qt::AlignHCenter ? (box.width - m_width0) / 2
                                                      : 0.0;
    const bool clipped =
        clip && (x < 0 || y < 0 || x + m_width0 > box.width || y + height > box.height);
    if (clipped) {
        painter.save();
        painter.setClipRect(QRectF(box.x, box.y, box.width, box.height), Qt::IntersectClip);
    }
    QRectF reach;
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = m_layout.lineAt(i);
        const double advance = line.horizontalAdvance();
        double lineX = 0.0;
        if (horizontal == Qt::AlignRight)
            lineX = box.width - advance;
        else if (horizontal == Qt::AlignHCenter)
            lineX = (box.width - advance) / 2;
        const QPointF at(box.x + lineX, box.y + y);
        line.draw(&painter, at);
        reach |= QRectF(at.x() + line.x(), at.y() + line.y(),
                        std::max(advance, line.naturalTextWidth()), line.height());
    }
    reach = reach.marginsAdded(m_overhang);
    if (clipped) {
        painter.restore();
        reach &= QRectF(box.x, box.y, box.width, box.height);
    }
    return reach;
}

} // namespace zt::gfx
