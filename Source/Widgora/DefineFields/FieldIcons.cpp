#include "Widgora/DefineFields/FieldIcons.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace kvx::nmFieldIcons {
namespace {

struct SLook
{
    const char *glyph;
    QRgb colour;
    bool smart;
};

// The glyph and colour of each image, in the table's order.
constexpr SLook kLooks[kIconCount] = {
    {"P", 0x2E7D32, false}, {"#", 0x1565C0, false}, {"f", 0x6A1B9A, false},
    {"\xE2\x80\xA6", 0x455A64, false}, {"\xE2\x9C\x93", 0x455A64, false},
    {"T", 0x37474F, false}, {"D", 0xC62828, false}, {"M", 0xEF6C00, false},
    {"\xE2\x98\x85", 0x00838F, false}, {"#", 0x1565C0, true}, {"T", 0x37474F, true},
    {"P", 0x2E7D32, true}, {"$", 0x2E7D32, false}, {"%", 0x1565C0, false}};

QIcon draw(const SLook &look)
{
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(look.colour);
    painter.setPen(colour);
    painter.setBrush(colour.lighter(185));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kIconSize - 1, kIconSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter,
                     QString::fromUtf8(look.glyph));
    if (look.smart) {
        painter.setBrush(QColor(0xF9A825));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(10, 1, 5, 5));
    }
    return QIcon(picture);
}

} // namespace

const std::vector<QIcon> &FieldIcons()
{
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> made;
        for (const SLook &look : kLooks)
            made.push_back(draw(look));
        return made;
    }();
    return icons;
}

} // namespace kvx::nmFieldIcons
