#include "Widgora/Pickers/PickerPictures.h"

#include "Widgora/Pickers/StyleTables.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace kvx::nmZTUI::Popup {
namespace {

constexpr unsigned kFirstBorder = 5110;
constexpr unsigned kLastBorder = 5122;
constexpr unsigned kFirstLineStyle = 5123;
constexpr unsigned kFirstWidth = 5127;
constexpr unsigned kCustomWidth = 5135;

/// The number of lines of border style `style` from the outside in (hair line: one thin).
int borderLines(int style)
{
    static constexpr int lines[] = {0, 1, 1, 2, 3, 4, 2, 3, 4, 5, 3, 4, 5};
    return style >= 0 && style < int(std::size(lines)) ? lines[style] : 0;
}

void drawHead(QPainter &painter, QPointF tip, double direction, int kind, double size)
{
    if (kind == 1) {
        QPainterPath head;
        head.moveTo(tip);
        head.lineTo(tip.x() - direction * size, tip.y() - size / 2);
        head.lineTo(tip.x() - direction * size, tip.y() + size / 2);
        head.closeSubpath();
        painter.fillPath(head, painter.pen().color());
    } else if (kind == 2) {
        painter.setBrush(painter.pen().color());
        painter.drawEllipse(QPointF(tip.x() - direction * size / 3, tip.y()), size / 3, size / 3);
    }
}

} // namespace

QPixmap CPickerPictures::Picture(unsigned icon, int size)
{
    const bool arrow = (icon >= 5136 && icon <= 5139) || (icon >= 5479 && icon <= 5481);
    if (!(icon >= kFirstBorder && icon <= kCustomWidth) && !arrow)
        return {};
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(Qt::black);
    const double middle = size / 2.0;
    if (icon <= kLastBorder) {
        const int lines = borderLines(int(icon - kFirstBorder));
        painter.setPen(QPen(ink, 1));
        for (int i = 0; i < lines; ++i)
            painter.drawRect(QRectF(1 + 2 * i, 1 + 2 * i, size - 3 - 4 * i, size - 3 - 4 * i));
        if (lines == 0) {
            painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
            painter.drawRect(QRectF(1, 1, size - 3, size - 3));
        }
    } else if (icon < kFirstWidth) {
        static constexpr Qt::PenStyle dashes[] = {Qt::NoPen, Qt::SolidLine, Qt::DotLine, Qt::DashLine};
        painter.setPen(QPen(ink, 2, dashes[icon - kFirstLineStyle], Qt::FlatCap));
        painter.drawLine(QPointF(1, middle), QPointF(size - 1, middle));
    } else if (icon <= kCustomWidth) {
        if (icon == kCustomWidth) {
            for (int i = 0; i < 3; ++i) {
                painter.fillRect(QRectF(1, 2 + i * size / 3.0, size - 2, i + 1), ink);
            }
        } else {
            const std::int64_t key = CStyleTables::LineWidths()[icon - kFirstWidth].value;
            const double thickness = std::clamp(double(key) / 2.0 * size / 16.0, 1.0, double(size) / 2);
            painter.fillRect(QRectF(1, middle - thickness / 2, size - 2, thickness), ink);
        }
    } else {
        std::int64_t arrows = 0;
        for (const SStyleRow &row : CStyleTables::LineArrows())
            if (row.icon == icon)
                arrows = row.value;
        std::int32_t begin = 0, end = 0;
        CStyleTables::ArrowKinds(arrows, begin, end);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(ink, 1.5));
        painter.drawLine(QPointF(2, middle), QPointF(size - 2, middle));
        drawHead(painter, QPointF(1, middle), -1.0, begin, size / 3.0);
        drawHead(painter, QPointF(size - 1, middle), 1.0, end, size / 3.0);
    }
    return picture;
}

} // namespace kvx::nmZTUI::Popup
