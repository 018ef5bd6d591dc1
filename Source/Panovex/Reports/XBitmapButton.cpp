#include "Panovex/Reports/XBitmapButton.h"

#include "ImageHelper/ResLoader.h"
#include "Panovex/Resources/PanovexResources.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionFocusRect>

namespace kvx {

CXBitmapButton::CXBitmapButton(QWidget *parent)
    : QPushButton(parent)
{
    m_default = loadPanovexIcon(zt::ResName(kDefaultPicture)).pixmap(QSize(16, 16));
    m_bitmap = m_default;
    setCursor(Qt::PointingHandCursor);
}

CXBitmapButton::~CXBitmapButton() = default;

void CXBitmapButton::SetBitmap(const QPixmap *picture)
{
    if (picture && !picture->isNull())
        m_bitmap = *picture;
    update();
}

void CXBitmapButton::SetFileOpenBmp()
{
    m_bitmap = m_default;
    update();
}

void CXBitmapButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    if (!m_bitmap.isNull()) {
        const QSize size = m_bitmap.deviceIndependentSize().toSize();
        painter.drawPixmap(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                           m_bitmap);
    }
}

} // namespace kvx
