#include "Platform/Canvas/QtCanvasKeptLayout.h"

#include "Platform/Canvas/CanvasTypes.h"
#include "Platform/Canvas/KeptTextPixels.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

#include <algorithm>
#include <cmath>

namespace zt::gfx {

namespace {
/// Its address marks the layouts (one within each library the canvas is linked into).
const char qtCanvasKeptLayoutTag = 0;

/// The drawing being placed (one a thread, its room kept).
KeptTextPixels::Drawing &keptTextDrawing()
{
    thread_local KeptTextPixels::Drawing drawing;
    return drawing;
}

} // namespace

QtCanvasKeptLayout::~QtCanvasKeptLayout() = default;

const void *QtCanvasKeptLayout::Tag()
{
    return &qtCanvasKeptLayoutTag;
}

QtCanvasKeptLayout::Lines::Lines(const QString &text, const QFont &font,
                                 const QPaintDevice &device, double width)
    : text(text)
    , font(font)
    , width(width)
    , dpiX(device.logicalDpiX())
    , dpiY(device.logicalDpiY())
    , thread(std::this_thread::get_id())
    , layout(text, QFont(font, &device))
{
    const QFont deviceFont(font, &device);
    layout.setCacheEnabled(true);
    QTextOption option;
    if (width < 0)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(deviceFont).leading();
    const double lineWidth = width < 0 ? double(0x01000000) : std::max(0.0, width);
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        bottoms.push_back(height);
        width0 = std::max(width0, line.naturalTextWidth());
    }
    layout.endLayout();
    // The pixels the glyphs of each line cover, as the metrics bound them, beyond its box.
    const QFontMetricsF metrics(deviceFont);
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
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
    overhang = QMarginsF(left, top, right, bottom);
}

bool QtCanvasKeptLayout::Lines::madeFrom(const QString &text, const QFont &font, int dpiX,
                                         int dpiY, double width) const
{
    return this->width == width && this->dpiX == dpiX && this->dpiY == dpiY &&
           thread == std::this_thread::get_id() && this->text == text && this->font == font;
}

QtCanvasKeptLayout::QtCanvasKeptLayout(const QString &text, const QFont &font,
                                       const QPaintDevice &device, double width)
    : KeptText::Layout(Tag())
{
    // This thread's lines by their text, held while a slot keeps them; the entries no slot
    // holds any more are swept out as the table grows.
    thread_local QHash<QString, std::vector<std::weak_ptr<const Lines>>> made;
    thread_local qsizetype sweepAt = 1024;
    const int dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    std::vector<std::weak_ptr<const Lines>> &same = made[text];
    for (const std::weak_ptr<const Lines> &entry : same)
        if (std::shared_ptr<const Lines> lines = entry.lock();
            lines && lines->madeFrom(text, font, dpiX, dpiY, width)) {
            m_lines = std::move(lines);
            return;
        }
    auto lines = std::make_shared<const Lines>(text, font, device, width);
    std::erase_if(same, [](const std::weak_ptr<const Lines> &entry) { return entry.expired(); });
    same.push_back(lines);
    m_lines = std::move(lines);
    if (made.size() > sweepAt) {
        for (auto it = made.begin(); it != made.end();) {
            std::erase_if(it.value(), [](const auto &entry) { return entry.expired(); });
            it = it.value().empty() ? made.erase(it) : std::next(it);
        }
        sweepAt = std::max<qsizetype>(1024, 2 * made.size());
    }
}

bool QtCanvasKeptLayout::madeFrom(const QString &text, const QFont &font,
                                  const QPaintDevice &device, double width) const
{
    return m_lines->madeFrom(text, font, device.logicalDpiX(), device.logicalDpiY(), width);
}

int QtCanvasKeptLayout::place(const RectF &box, Qt::Alignment horizontal, Qt::Alignment vertical,
                              bool clip, bool &clipped, QRectF &reach,
                              KeptTextPixels::Drawing &drawing) const
{
    const std::vector<double> &m_bottoms = m_lines->bottoms;
    const double m_width0 = m_lines->width0;
    int lines = int(m_bottoms.size());
    if (clip)
        for (int i = 0; i < lines; ++i)
            if (m_bottoms[std::size_t(i)] >= box.height) {
                lines = i + 1;
                break;
            }
    clipped = false;
    if (lines == 0)
        return 0;
    const double height = m_bottoms[std::size_t(lines - 1)];
    const double y = vertical == Qt::AlignBottom    ? box.height - height
                     : vertical == Qt::AlignVCenter ? (box.height - height) / 2
                                                    : 0.0;
    const double x = horizontal == Qt::AlignRight     ? box.width - m_width0
                     : horizontal == Qt::AlignHCenter ? (box.width - m_width0) / 2
                                                      : 0.0;
    clipped = clip && (x < 0 || y < 0 || x + m_width0 > box.width || y + height > box.height);
    // Where each line starts, and the reach of the lines' boxes.
    drawing.starts.clear();
    reach = QRectF();
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = m_lines->layout.lineAt(i);
        const double advance = line.horizontalAdvance();
        double lineX = 0.0;
        if (horizontal == Qt::AlignRight)
            lineX = box.width - advance;
        else if (horizontal == Qt::AlignHCenter)
            lineX = (box.width - advance) / 2;
        const QPointF at(box.x + lineX, box.y + y);
        drawing.starts.push_back(at);
        reach |= QRectF(at.x() + line.x(), at.y() + line.y(),
                        std::max(advance, line.naturalTextWidth()), line.height());
    }
    reach = reach.marginsAdded(m_lines->overhang);
    drawing.area = reach.adjusted(-2, -2, 2, 2).toAlignedRect();
    return lines;
}

bool QtCanvasKeptLayout::keepsPixels() const
{
    const QFont &font = m_lines->font;
    return !font.underline() && !font.overline() && !font.strikeOut();
}

QRectF QtCanvasKeptLayout::putDown(QPainter &painter, const RectF &box, Qt::Alignment horizontal,
                                   Qt::Alignment vertical, bool clip,
                                   const std::vector<double> *painterClip, const QPen &pen) const
{
    if (!m_pixels || !keepsPixels())
        return {};
    QImage *raster = KeptTextPixels::rasterOf(painter, painterClip != nullptr, true);
    if (!raster)
        return {};
    KeptTextPixels::Drawing &drawing = keptTextDrawing();
    bool clipped = false;
    QRectF reach;
    if (place(box, horizontal, vertical, clip, clipped, reach, drawing) == 0 || clipped)
        return {};
    drawing.clip.clear();
    if (painter.hasClipping())
        drawing.clip = *painterClip;
    return m_pixels->putDown(*raster, pen, painter.renderHints(), drawing) ? reach : QRectF();
}

QRectF QtCanvasKeptLayout::draw(QPainter &painter, const RectF &box, Qt::Alignment horizontal,
                                Qt::Alignment vertical, bool clip,
                                const std::vector<double> *painterClip) const
{
    KeptTextPixels::Drawing &drawing = keptTextDrawing();
    bool clipped = false;
    QRectF reach;
    const int lines = place(box, horizontal, vertical, clip, clipped, reach, drawing);
    if (lines == 0)
        return {};
    if (clipped) {
        painter.save();
        painter.setClipRect(QRectF(box.x, box.y, box.width, box.height), Qt::IntersectClip);
    }
    drawing.clip.clear();
    if (painterClip && painter.hasClipping())
        drawing.clip = *painterClip;
    // A small text drawn again over the same pixels was put down as it was drawn (putDown);
    // kept the second time it is asked for, as a one-off paint (a print, an export) keeps
    // nothing.
    QImage *raster = clipped || !keepsPixels()
                         ? nullptr
                         : KeptTextPixels::rasterOf(painter, painterClip != nullptr, false);
    std::unique_ptr<KeptTextPixels> making;
    if (raster) {
        const std::uint64_t key = KeptTextPixels::seenKey(*raster, painter, drawing);
        if (key && key == m_seenKey)
            making = KeptTextPixels::before(*raster, painter, drawing);
        m_seenKey = key;
    }
    for (int i = 0; i < lines; ++i)
        m_lines->layout.lineAt(i).draw(&painter, drawing.starts[std::size_t(i)]);
    if (making && making->after(*raster))
        m_pixels = std::move(making);
    else if (raster)
        m_pixels.reset();
    if (clipped) {
        painter.restore();
        reach &= QRectF(box.x, box.y, box.width, box.height);
    }
    return reach;
}

} // namespace zt::gfx
