// The preview-control bitmap of any bytes (as a chart file's stored preview or a picture file
// holds them): never a crash; a bitmap of at most 176 by 176 pixels, of the picture's own size
// when it is no larger, else with its proportions kept; the one-pixel white bitmap when the
// bytes hold no picture; and the caller's block left as it was.

#include "ImageHelper/ImgTypes.h"
#include "Tessarin/Outputs/PreviewControlBitmap.h"
#include "Tessarin/Outputs/ZTBitmap.h"
#include "Tessarin/Outputs/ZTPicture.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Pictures of a few million pixels are enough to meet every size rule.
    zt::setMaxPicturePixels(std::int64_t(4) * 1024 * 1024);
    const std::vector<std::uint8_t> before(data, data + size);
    // The block as the caller holds it: the function works on the caller's bytes, not a copy.
    const QByteArray block = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    const std::unique_ptr<kvx::CZTBitmap> bitmap = kvx::ExCreatePreviewBitmapOnHGlobal(block);
    if (!bitmap || bitmap->IsNull())
        __builtin_trap();
    if (size != 0 && std::memcmp(before.data(), data, size) != 0)
        __builtin_trap();
    const int width = bitmap->GetWidth();
    const int height = bitmap->GetHeight();
    if (width < 1 || height < 1 || width > 176 || height > 176)
        __builtin_trap();

    const std::unique_ptr<kvx::CZTPicture> picture = kvx::CZTPicture::FromBytes(block);
    if (!picture) {
        if (width != 1 || height != 1 || bitmap->GetPixel(0, 0) != 0xFFFFFFu)
            __builtin_trap();
    } else if (picture->GetWidth() <= 176 && picture->GetHeight() <= 176) {
        if (width != picture->GetWidth() || height != picture->GetHeight())
            __builtin_trap();
    } else if (width > 1 && height > 1) {
        // Shrunk: one side reaches the bound, and the proportions hold to a pixel each way.
        if (width != 176 && height != 176)
            __builtin_trap();
        const double ratio = double(picture->GetWidth()) / picture->GetHeight();
        if (double(width - 1) / (height + 1) > ratio || double(width + 1) / (height - 1) < ratio)
            __builtin_trap();
    }
    zt::setMaxPicturePixels(0);
    return 0;
}
