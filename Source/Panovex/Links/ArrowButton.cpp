#include "Panovex/Links/ArrowButton.h"

#include "Panovex/Resources/PanovexResources.h"
#include "ImageHelper/ResLoader.h"

#include <QtGui/QBitmap>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

namespace kvx {

CArrowButton::CArrowButton(bool up, QWidget *parent)
    : QPushButton(parent), m_up(up)
{
    loadChevron();
}

CArrowButton::~CArrowButton() = default;

void CArrowButton::loadChevron()
{
    QImage picture;
    const std::uint32_t id = m_up ? kUpChevronBitmap : kDownChevronBitmap;
    if (!loadPanovexPicture(zt::ResName(id), zt::ResName(kPanovexBitmapType), picture))
        return;
    QPixmap chevron = QPixmap::fromImage(picture);
    chevron.setMask(chevron.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    setIcon(QIcon(chevron));
    setIconSize(chevron.size());
}

} // namespace kvx
