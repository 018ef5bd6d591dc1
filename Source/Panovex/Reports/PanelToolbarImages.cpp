#include "Panovex/Reports/PanelToolbarImages.h"

#include "ImageHelper/ResLoader.h"
#include "Panovex/Resources/PanovexResources.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

namespace kvx {

QIcon panelToolbarImage(std::uint32_t toolbarId, int index)
{
    QImage strip;
    if (index < 0 ||
        !loadPanovexPicture(zt::ResName(toolbarId), zt::ResName("TOOLBAR"), strip) ||
        strip.height() < kPanelToolbarImageSize ||
        (index + 1) * kPanelToolbarImageSize > strip.width())
        return QIcon();
    return QIcon(QPixmap::fromImage(strip.copy(index * kPanelToolbarImageSize, 0,
                                               kPanelToolbarImageSize,
                                               kPanelToolbarImageSize)));
}

} // namespace kvx
