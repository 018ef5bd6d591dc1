#include "Tessarin/Outputs/ZTBitmap.h"

#include <QtGui/QColor>

namespace kvx {

CZTBitmap::CZTBitmap(int width, int height, std::uint32_t color)
{
    if (width <= 0 || height <= 0)
        return;
    m_image = QImage(width, height, QImage::Format_RGB32);
    if (!m_image.isNull())
        m_image.fill(QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)));
}

std::uint32_t CZTBitmap::GetPixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return 0;
    const QRgb pixel = m_image.pixel(x, y);
    return std::uint32_t(qRed(pixel)) | std::uint32_t(qGreen(pixel)) << 8 |
           std::uint32_t(qBlue(pixel)) << 16;
}

} // namespace kvx
