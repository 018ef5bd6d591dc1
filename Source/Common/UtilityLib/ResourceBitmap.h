#pragma once
// Pictures kept as resources (bytes built into a library or read from its data files),
// decoded into an image.

#include <cstddef>

class QImage;

namespace zt {

/// Decodes the bytes of a picture resource (PNG, BMP, JPEG, GIF and the other formats
/// the image plug-ins read) into `image`; true when a picture resulted. The bytes are
/// copied, so the resource need not outlive the image. `image` is left alone on failure.
bool LoadBitmapFromResource(QImage &image, const void *data, std::size_t size);

} // namespace zt
