#include "Tessarin/Outputs/PreviewControlBitmap.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Gdi/Geometry.h"
#include "Tessarin/Outputs/ThumbnailFit.h"
#include "Tessarin/Outputs/ZTBitmap.h"
#include "Tessarin/Outputs/ZTPicture.h"

#include <QtGui/QPainter>

#include <new>

namespace kvx {

std::unique_ptr<CZTBitmap> ExCreatePreviewBitmapOnHGlobal(const QByteArray &block)
{
    // Out of memory on the way, the bitmap is given up.
    try {
        const std::unique_ptr<CZTPicture> picture = CZTPicture::FromBytes(block);
        int width = 0;
        int height = 0;
        if (picture)
            CThumbnailFit::FitPreviewControl(picture->GetWidth(), picture->GetHeight(), width,
                                             height);
        // A bitmap asked for without area is the one-pixel bitmap.
        const bool area = width > 0 && height > 0;
        auto bitmap = std::make_unique<CZTBitmap>(area ? width : 1, area ? height : 1, 0xFFFFFF);
        if (bitmap->IsNull())
            return nullptr;
        if (picture) {
            QPainter painter(&bitmap->Image());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(0, 0, width + 1, height + 1), picture->GetImage());
        }
        return bitmap;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void ExDrawImage(zt::gfx::GdiDc &dc, const CZTPicture *image, zt::platform::Point point)
{
    if (!image || image->GetImage().isNull())
        return;
    zt::gfx::Canvas &canvas = dc.canvas();
    const int token = canvas.save();
    canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
    canvas.setPageScale(1.0);
    canvas.setWorldTransform(zt::gfx::Matrix());
    canvas.drawImage(std::make_shared<const QImage>(image->GetImage()),
                     zt::gfx::RectF{double(point.x), double(point.y), double(image->GetWidth()),
                                    double(image->GetHeight())});
    canvas.restore(token);
}

} // namespace kvx
