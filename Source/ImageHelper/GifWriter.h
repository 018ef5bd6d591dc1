#pragma once
// GIF pictures written by giflib: Qt reads GIF but has no writer for it, so a picture saved
// as "GIF picture" is encoded here rather than in some other format under the GIF name.

#include <QtGui/QImage>

class QIODevice;

namespace zt {

class CGifWriter
{
public:
    /// Writes `picture` as one GIF89a image to `device`: reduced to at most 256 colours
    /// (exactly when it has no more, dithered otherwise), alpha dropped. False for a null
    /// picture, one larger than the format's 65,535 pixels a side, or a failed write.
    static bool write(const QImage &picture, QIODevice &device);
};

} // namespace zt
