// CDIB: the copies, zooms and stretches between 8-bit images (one byte a pixel), and the
// drawing onto a painter.

#include "Widgora/Bitmap/Dib.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kvx {

void CDIB::BitBlt(int x, int y, int width, int height, const CDIB &source, int sourceX,
                  int sourceY, const std::uint8_t *mask)
{
    if (!m_block || !source.m_block)
        return;
    SetPalette(source.m_palette);
    if (x < 0) {
        width += x;
        sourceX -= x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        sourceY -= y;
        y = 0;
    }
    if (sourceX < 0) {
        width += sourceX;
        x -= sourceX;
        sourceX = 0;
    }
    if (sourceY < 0) {
        height += sourceY;
        y -= sourceY;
        sourceY = 0;
    }
    width = std::min({width, m_width - x, source.m_width - sourceX, m_rowLength - x,
                      source.m_rowLength - sourceX});
    height = std::min({height, m_height - y, source.m_height - sourceY});
    if (width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t *in = source.m_rows[std::size_t(sourceY + row)] + sourceX;
        std::uint8_t *out = m_rows[std::size_t(y + row)] + x;
        if (!mask) {
            std::memcpy(out, in, std::size_t(width));
            continue;
        }
        for (int i = 0; i < width; ++i)
            if (mask[in[i]])
                out[i] = in[i];
    }
}

bool CDIB::CutSource(const CDIB &source, int &sourceX, int &sourceY, int &width, int &height)
{
    if (sourceX < 0) {
        width += sourceX;
        sourceX = 0;
    }
    if (sourceY < 0) {
        height += sourceY;
        sourceY = 0;
    }
    width = std::min({width, source.m_width - sourceX, source.m_rowLength - sourceX});
    height = std::min(height, source.m_height - sourceY);
    return width > 0 && height > 0;
}

void CDIB::ExpandBlt(int x, int y, int factorX, int factorY, const CDIB &source, int sourceX,
                     int sourceY, int sourceWidth, int sourceHeight)
{
    if (!m_block || !source.m_block)
        return;
    SetPalette(source.m_palette);
    if (!CutSource(source, sourceX, sourceY, sourceWidth, sourceHeight))
        return;
    Expand(x, y, factorX, factorY, source, sourceX, sourceY, sourceWidth, sourceHeight);
}

void CDIB::Expand(int x, int y, int factorX, int factorY, const CDIB &source, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight)
{
    if (factorX <= 0 || factorY <= 0 || x < 0 || y < 0)
        return;
    const int width = int(std::min<std::int64_t>(
        {std::int64_t(sourceWidth) * factorX, m_width - x, m_rowLength - x}));
    const int height =
        int(std::min<std::int64_t>(std::int64_t(sourceHeight) * factorY, m_height - y));
    if (width <= 0 || height <= 0)
        return;
    // The last, partial cell of a cut row repeats its source pixel as far as it goes.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width));
    int built = -1;
    for (int row = 0; row < height; ++row) {
        const int from = std::min(row / factorY, sourceHeight - 1);
        if (from != built) {
            const std::uint8_t *in = source.m_rows[std::size_t(sourceY + from)] + sourceX;
            for (int i = 0; i < width; ++i)
                line[std::size_t(i)] = in[i / factorX];
            built = from;
        }
        std::memcpy(m_rows[std::size_t(y + row)] + x, line.data(), line.size());
    }
}

void CDIB::StretchBlt(int x, int y, int width, int height, const CDIB &source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight)
{
    if (!m_block || !source.m_block)
        return;
    SetPalette(source.m_palette);
    if (!CutSource(source, sourceX, sourceY, sourceWidth, sourceHeight))
        return;
    // The destination area cut to this image: its origin inside, its size to the edges.
    if (x < 0 || y < 0)
        return;
    width = std::min({width, m_width - x, m_rowLength - x});
    height = std::min(height, m_height - y);
    if (width <= 0 || height <= 0)
        return;
    if (width % sourceWidth == 0 && height % sourceHeight == 0) {
        Expand(x, y, width / sourceWidth, height / sourceHeight, source, sourceX, sourceY,
               sourceWidth, sourceHeight);
        return;
    }
    const int c = width / sourceWidth;
    const int e = width % sourceWidth;
    const int d = height / sourceHeight;
    const int f = height % sourceHeight;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width));
    int row = 0;
    int verticalError = 0;
    for (int from = 0; from < sourceHeight && row < height; ++from) {
        const std::uint8_t *in = source.m_rows[std::size_t(sourceY + from)] + sourceX;
        int filled = 0;
        int error = 0;
        for (int i = 0; i < sourceWidth && filled < width; ++i) {
            int count = c;
            error += e;
            if (error >= sourceWidth) {
                ++count;
                error -= sourceWidth;
            }
            for (; count > 0 && filled < width; --count)
                line[std::size_t(filled++)] = in[i];
        }
        // The error sums fill the row exactly; anything left repeats the last pixel.
        for (; filled < width; ++filled)
            line[std::size_t(filled)] = in[sourceWidth - 1];
        int rows = d;
        verticalError += f;
        if (verticalError >= sourceHeight) {
            ++rows;
            verticalError -= sourceHeight;
        }
        for (; rows > 0 && row < height; --rows)
            std::memcpy(m_rows[std::size_t(y + row++)] + x, line.data(), line.size());
    }
    for (; row < height; ++row)
        std::memcpy(m_rows[std::size_t(y + row)] + x, line.data(), line.size());
}

QImage CDIB::ToImage() const
{
    if (!IsValid())
        return {};
    QImage image;
    const int entries = GetPaletteSize();
    QList<QRgb> colours;
    for (int i = 0; i < entries; ++i)
        colours.append(qRgb(m_palette[i].rgbRed, m_palette[i].rgbGreen, m_palette[i].rgbBlue));
    switch (m_bitCount) {
    case 1:
        image = QImage(m_width, m_height, QImage::Format_Mono);
        break;
    case 4:
    case 8:
        image = QImage(m_width, m_height, QImage::Format_Indexed8);
        break;
    case 16:
        image = QImage(m_width, m_height, QImage::Format_RGB555);
        break;
    case 24:
        image = QImage(m_width, m_height, QImage::Format_BGR888);
        break;
    case 32:
        image = QImage(m_width, m_height, QImage::Format_RGB32);
        break;
    default:
        return {};
    }
    if (image.isNull())
        return {};
    if (entries)
        image.setColorTable(colours);
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *in = m_rows[std::size_t(y)];
        std::uint8_t *out = image.scanLine(y);
        if (m_bitCount == 4) {
            for (int x = 0; x < m_width; ++x)
                out[x] = (x % 2 == 0) ? (in[x / 2] >> 4) : (in[x / 2] & 0x0F);
        } else {
            std::memcpy(out, in, std::size_t(std::min<qsizetype>(image.bytesPerLine(), m_rowLength)));
        }
    }
    return image;
}

void CDIB::BitBlt(QPainter &painter, int x, int y, int width, int height, int sourceX,
                  int sourceY) const
{
    const QImage image = ToImage();
    if (!image.isNull())
        painter.drawImage(QPoint(x, y), image, QRect(sourceX, sourceY, width, height));
}

void CDIB::StretchBlt(QPainter &painter, int x, int y, int width, int height, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight) const
{
    const QImage image = ToImage();
    if (!image.isNull())
        painter.drawImage(QRect(x, y, width, height), image,
                          QRect(sourceX, sourceY, sourceWidth, sourceHeight));
}

QPixmap CDIB::GetTempBitmap() const
{
    const QImage image = ToImage();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap CDIB::GetBitmap() const
{
    return GetTempBitmap();
}

} // namespace kvx
