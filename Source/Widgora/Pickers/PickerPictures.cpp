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
constexpr unsigned kFirstDirection = 5270;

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

/// A box with its shadow cast by direction `direction` (0 down-right, 1 down-left, 2 up-left,
/// 3 up-right: which offsets are negated).
QPixmap directionPicture(int direction, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const double step = std::max(2.0, size / 6.0);
    const double side = size - 2 * step - 2;
    const double dx = direction == 1 || direction == 2 ? -step : step;
    const double dy = direction == 2 || direction == 3 ? -step : step;
    const QRectF box(step + 1, step + 1, side, side);
    painter.fillRect(box.translated(dx, dy), QColor(0x80, 0x80, 0x80));
    painter.fillRect(box, QColor(0xD8, 0xE8, 0xF4));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    return picture;
}

} // namespace

QPixmap CPickerPictures::PathPicture(std::int32_t path, int height)
{
    if (path < 0 || path > 2 || height <= 0)
        return {};
    const int width = int(height * kPathRatio);
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double h = height, w = width;
    // Two boxes the line joins and one in its way.
    const QRectF from(1, h * 0.3, w * 0.18, h * 0.4);
    const QRectF to(w * 0.82 - 1, h * 0.3, w * 0.18, h * 0.4);
    const QRectF between(w * 0.41, h * 0.25, w * 0.18, h * 0.5);
    const QColor fill(0xD8, 0xE8, 0xF4);
    QPainterPath line;
    line.moveTo(from.right(), h * 0.5);
    if (path == 0) {
        line.lineTo(w * 0.35, h * 0.5);
        line.lineTo(w * 0.35, h * 0.1);
        line.lineTo(w * 0.65, h * 0.1);
        line.lineTo(w * 0.65, h * 0.5);
    } else if (path == 2) {
        line.lineTo(w * 0.3, h * 0.5);
        line.lineTo(w * 0.3, h * 0.9);
        line.lineTo(w * 0.7, h * 0.9);
        line.lineTo(w * 0.7, h * 0.5);
    }
    line.lineTo(to.left(), h * 0.5);
    const QPen ink(Qt::black, std::max(1.0, h / 12.0));
    for (const QRectF &box : {from, to}) {
        painter.fillRect(box, fill);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(box);
    }
    if (path == 1) {
        // Underneath: the line first, the box in its way over it.
        painter.setPen(ink);
        painter.drawPath(line);
    }
    painter.fillRect(between, fill);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(between);
    if (path != 1) {
        painter.setPen(ink);
        painter.drawPath(line);
    }
    if (path == 2) {
        // The handle of the manual adjustment.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const double r = std::max(1.5, h / 9.0);
        painter.drawRect(QRectF(w * 0.5 - r, h * 0.9 - r, 2 * r, 2 * r));
    }
    return picture;
}

QPixmap CPickerPictures::Picture(unsigned icon, int size)
{
    if (icon >= kFirstDirection && icon <= kFirstDirection + 3) {
        // Up-Left, Up-Right, Down-Left, Down-Right: directions 2, 3, 1, 0.
        static constexpr int directions[] = {2, 3, 1, 0};
        return directionPicture(directions[icon - kFirstDirection], size);
    }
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
