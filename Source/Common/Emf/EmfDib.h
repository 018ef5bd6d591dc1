#pragma once
// Device-independent bitmaps as STRETCHDIBITS carries them: our images are written as
// uncompressed 24-bit bottom-up rows; the reader decodes the uncompressed 1, 4, 8, 24 and
// 32-bit forms and refuses anything whose rows the bits do not hold.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

class QImage;

namespace zt::emf {

class EmfDib
{
public:
    /// The bitmap info (header only) and the bits of `image` (alpha dropped: callers composite
    /// first); an image without pixels gives empty arrays.
    static void encode(const QImage &image, QByteArray &info, QByteArray &bits);
    /// The image, or a null image when the info is not one we decode or the bits run short.
    /// Never allocates more than the bits can fill.
    static QImage decode(QByteArrayView info, QByteArrayView bits);
};

} // namespace zt::emf
