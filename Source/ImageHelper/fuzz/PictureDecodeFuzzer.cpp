// Feeds arbitrary bytes to the picture readers (PCX, TGA, bitmaps and the other formats read
// through Qt) and to the conversion into JPEG. The first byte picks the reader and the picture
// type, the rest is the picture. Checks what callers rely on: a picture is either read whole
// with a status of 0 or refused with a failure status; our own readers answer as the general
// decoder does for their type; a conversion that fails writes nothing to its output, and one
// that succeeds appends a JPEG of the same size as the picture it read.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "ImageHelper/ImgTypes.h"
#include "ImageHelper/PictureCodec_p.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

#include <array>

namespace {

constexpr std::array<int, 4> kDecodeHints = {zt::eImgPcx, zt::eImgTga, zt::eImgBmp,
                                             zt::eImgUnknown};
constexpr std::array<int, 4> kConversionTypes = {zt::eImgPcx, zt::eImgTga, zt::eImgEmf,
                                                 zt::eImgPng};

bool isMetafileBytes(const QByteArray &bytes)
{
    return zt::detail::looksLikeEmf(bytes) || zt::detail::looksLikeWmf(bytes);
}

QImage decodeChecked(const QByteArray &bytes, int hint)
{
    int status = -1;
    const QImage image = zt::detail::decodePicture(bytes, hint, &status);
    if (image.isNull()) {
        ZT_FUZZ_REQUIRE(status == zt::eStatusUnknownImageFormat);
    } else {
        ZT_FUZZ_REQUIRE(status == zt::eStatusOk);
        ZT_FUZZ_REQUIRE(image.width() > 0 && image.height() > 0);
    }
    return image;
}

void checkOwnReaders(const QByteArray &bytes, int hint)
{
    const QImage decoded = decodeChecked(bytes, hint);
    if (isMetafileBytes(bytes))
        return;
    if (hint == zt::eImgTga)
        ZT_FUZZ_REQUIRE(zt::detail::readTga(bytes) == decoded);
    else if (zt::detail::looksLikePcx(bytes))
        ZT_FUZZ_REQUIRE(zt::detail::readPcx(bytes) == decoded);
    else
        ZT_FUZZ_REQUIRE(zt::detail::readPcx(bytes).isNull());
}

void checkConversion(const QByteArray &bytes, int type)
{
    const QByteArray before("earlier content");
    zt::platform::MemoryStream input(bytes);
    zt::platform::MemoryStream output(before);
    ZT_FUZZ_REQUIRE(output.seek(output.size()));
    zt::CXImgConverter converter;
    const bool converted = converter.convertStream(input, output, type);
    ZT_FUZZ_REQUIRE(converted == converter.hasStreamResult());
    if (!converted) {
        ZT_FUZZ_REQUIRE(output.bytes() == before);
        return;
    }
    ZT_FUZZ_REQUIRE(output.bytes().startsWith(before));
    const QByteArray jpeg = output.bytes().mid(before.size());
    QBuffer buffer;
    buffer.setData(jpeg);
    ZT_FUZZ_REQUIRE(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer, "jpeg");
    const QImage written = reader.read();
    ZT_FUZZ_REQUIRE(!written.isNull());
    if (type == zt::eImgPcx)
        ZT_FUZZ_REQUIRE(written.size() == zt::detail::readPcx(bytes).size());
    else if (type == zt::eImgTga)
        ZT_FUZZ_REQUIRE(written.size() == zt::detail::decodePicture(bytes, zt::eImgTga).size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const int selector = data[0];
    if ((selector & 0x80) == 0)
        checkOwnReaders(bytes, kDecodeHints[selector % kDecodeHints.size()]);
    else
        checkConversion(bytes, kConversionTypes[selector % kConversionTypes.size()]);
    return 0;
}
