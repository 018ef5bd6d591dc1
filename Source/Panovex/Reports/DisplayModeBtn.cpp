#include "Panovex/Reports/DisplayModeBtn.h"

#include "Panovex/Resources/PanovexResources.h"
#include "ImageHelper/ResLoader.h"

#include <QtGui/QCursor>
#include <QtGui/QIcon>

namespace kvx {

CDisplayModeBtn::CDisplayModeBtn(QWidget *parent)
    : QPushButton(parent)
{
    setIcon(loadPanovexIcon(zt::ResName(kPicture)));
    setIconSize(QSize(kPictureSize, kPictureSize));
    // The library's hand (its hot spot at the forefinger's tip), else the system's.
    QCursor hand(Qt::PointingHandCursor);
    loadPanovexCursor(zt::ResName(kCursor), kCursorHotX, kCursorHotY, hand);
    setCursor(hand);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("text-align: left;"));
}

CDisplayModeBtn::~CDisplayModeBtn() = default;

} // namespace kvx
