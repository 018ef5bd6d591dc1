#include "Widgora/Pickers/ZTBasePicker.h"

#include "Widgora/Pickers/PickerPictures.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtGui/QPainter>

namespace kvx::nmZTUI::Popup {

CZTBasePicker::CZTBasePicker(QWidget *parent)
    : CXBasePicker(parent)
{}

CZTBasePicker::~CZTBasePicker() = default;

QRect CZTBasePicker::SampleRect(const QRect &face)
{
    return QRect(QPoint(face.left() + 1, face.top() + 1), QPoint(face.left() + 17, face.bottom() + 3));
}

void CZTBasePicker::drawSample(QPainter &painter, const QRect &rect)
{
    const unsigned id = GetIconID();
    if (id == unsigned(-1))
        return;
    const QPixmap icon = CPickerPictures::Picture(id, 16);
    if (icon.isNull())
        return;
    const QRect cell = SampleRect(rect);
    painter.drawPixmap(QRect(cell.topLeft(), QSize(16, 16)), icon);
}

void CZTBasePicker::getWndTxt(QString &text, QRect &textRect, const QRect &rect, QColor &colour)
{
    const unsigned id = GetStringID();
    text = id == unsigned(-1) ? QString() : nmWidgoraText::widgoraString(id);
    textRect = rect;
    textRect.setLeft(SampleRect(rect).right() + 2);
    colour = palette().color(QPalette::ButtonText);
}

} // namespace kvx::nmZTUI::Popup
