#pragma once

// CZTPicture: a picture ready to be drawn: one a caller already holds, or one read from the
// bytes of a picture file (bitmaps, PNG, JPEG, GIF, TIFF, and old-format and enhanced
// metafiles drawn at 96 dots per inch), such as the preview a chart file stores.

#include <QtGui/QImage>

#include <memory>
#include <utility>

class QByteArray;

namespace kvx {

class CZTPicture
{
public:
    explicit CZTPicture(QImage image)
        : m_image(std::move(image))
    {}
    /// The picture of a file's bytes; null when they hold no picture that can be read.
    static std::unique_ptr<CZTPicture> FromBytes(const QByteArray &bytes);

    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    const QImage &GetImage() const { return m_image; }

private:
    QImage m_image;
};

} // namespace kvx
