#pragma once

// CZTBitmap: a bitmap in the screen's format (32 bits per pixel, opaque) that the chart library
// hands to its callers, such as the thumbnail of a chart or template file. Its owner is the
// caller that received it.

#include <QtGui/QImage>

#include <cstdint>

namespace kvx {

class CZTBitmap
{
public:
    /// A bitmap of `width` × `height` pixels filled with `color` (0xBBGGRR); a null bitmap
    /// (IsNull) for a size without area.
    CZTBitmap(int width, int height, std::uint32_t color);

    bool IsNull() const { return m_image.isNull(); }
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    /// The colour (0xBBGGRR) of one pixel; 0 outside the bitmap.
    std::uint32_t GetPixel(int x, int y) const;
    const QImage &GetImage() const { return m_image; }
    /// The pixels to draw on.
    QImage &Image() { return m_image; }

private:
    QImage m_image;
};

} // namespace kvx
