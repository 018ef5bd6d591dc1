#include "Widgora/Pickers/ShadowSamples.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Widgora/Pickers/StyleTables.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace kvx::nmZTUI::Popup {
namespace {

constexpr std::uint32_t kShadowColour = 0x808080; // 0x00BBGGRR
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kBorder = 0x000000;
constexpr std::uint32_t kFill = 0xF4E8D8;

/// A box of the cell drawn with `style` by the chart's box painter: the cell is painted at a
/// resolution that makes it 0.5 inch square, the box 0.3 inch inside it.
void drawBox(QPainter &painter, std::int32_t style, const QRect &cell)
{
    const int side = std::min(cell.width(), cell.height());
    if (side <= 0)
        return;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double dpi = side / 0.5;
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    {
        QPainter onImage(&image);
        onImage.setRenderHint(QPainter::Antialiasing, true);
        zt::gfx::QtCanvas canvas(onImage);
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        CBoxStyle box(CBoxStyle::AllMembers);
        box.m_shape = bsRectangle;
        box.m_background.m_type = bkSimple;
        box.m_background.m_color = kFill;
        box.m_background.m_flags = 64;
        box.m_borderStyle = style == ssRLine || style == ssSLine ? brSingleDouble : brSingle;
        box.m_borderColor = kBorder;
        box.m_borderPattern = lsSolid;
        CShadowStyle shadow(CShadowStyle::AllMembers);
        shadow.m_style = style;
        shadow.m_offsetX = shadow.m_offsetY = 0.06;
        shadow.m_direction = sdAsStored;
        shadow.m_color = kShadowColour;
        shadow.m_highlight = kHighlight;
        CZTBoxStyle painterStyle(box, shadow, nullptr);
        const CDRect rect(0.08, 0.08, 0.38, 0.38);
        CViewInfo view;
        view.SetRenderLayer(zrlShadows);
        painterStyle.Draw(canvas, &view, rect, true);
        view.SetRenderLayer(zrlBoxes);
        painterStyle.Draw(canvas, &view, rect, true);
    }
    painter.drawImage(QRect(cell.topLeft(), QSize(side, side)), image);
}

/// The copies of a shadow beside a mark drawn by `mark` (offset dx, dy, colour): a drop one
/// copy, a continuous drop a run of copies, raised and sunken a light and a dark copy.
template <class Mark> void drawCopies(std::int32_t style, double step, Mark mark)
{
    const QColor dark(0x80, 0x80, 0x80);
    const QColor light(Qt::white);
    switch (style) {
    case ssDrop: mark(step, step, dark); break;
    case ssCont:
        for (double at = step; at >= 0.5; at -= 0.5)
            mark(at, at, dark);
        break;
    case ssRaised:
        mark(-step / 2, -step / 2, light);
        mark(step / 2, step / 2, dark);
        break;
    case ssSunken:
        mark(-step / 2, -step / 2, dark);
        mark(step / 2, step / 2, light);
        break;
    default: break;
    }
}

void drawLetter(QPainter &painter, std::int32_t style, const QRect &cell)
{
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(6, cell.height() * 3 / 4));
    painter.setFont(font);
    const QString letter = QStringLiteral("A");
    const double step = std::max(1.0, cell.height() / 12.0);
    drawCopies(style, step, [&](double dx, double dy, const QColor &colour) {
        painter.setPen(colour);
        painter.drawText(QRectF(cell).translated(dx, dy), Qt::AlignCenter, letter);
    });
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignCenter, letter);
}

void drawLine(QPainter &painter, std::int32_t style, const QRect &cell)
{
    const double width = std::max(1.0, cell.height() / 10.0);
    const QPointF from(cell.left() + cell.width() * 0.15, cell.top() + cell.height() * 0.7);
    const QPointF to(cell.left() + cell.width() * 0.85, cell.top() + cell.height() * 0.3);
    const double step = std::max(1.0, cell.height() / 10.0);
    drawCopies(style, step, [&](double dx, double dy, const QColor &colour) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from + QPointF(dx, dy), to + QPointF(dx, dy));
    });
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

} // namespace

bool CShadowSamples::Draw(QPainter &painter, std::int32_t style, const QRect &cell, int kind)
{
    if (cell.isEmpty() || !CStyleTables::Find(CStyleTables::BoxShadows(kind), style))
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(cell);
    switch (kind) {
    case 10: drawBox(painter, style, cell); break;
    case 11: drawLetter(painter, style, cell); break;
    default: drawLine(painter, style, cell); break;
    }
    painter.restore();
    return true;
}

QPixmap CShadowSamples::Picture(std::int32_t style, int kind, int size)
{
    if (size <= 0 || !CStyleTables::Find(CStyleTables::BoxShadows(kind), style))
        return {};
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    Draw(painter, style, QRect(0, 0, size, size), kind);
    return picture;
}

} // namespace kvx::nmZTUI::Popup
