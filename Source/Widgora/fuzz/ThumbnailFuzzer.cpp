// Feeds arbitrary bytes to the thumbnail reader of Fill Effects' texture list (the pictures of
// a folder or of a browsed file). Checks what the list relies on: a thumbnail is either none
// or exactly the size asked for; a picture that declares more pixels than the limit is never
// decoded; the same bytes always give the same thumbnail.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Widgora/Backgrounds/ImageListBox.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImageReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 262144)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QSize cell(50, 50);
    const QImage thumbnail = kvx::CImageListBox::thumbnailOf(bytes, cell);
    if (thumbnail.isNull())
        return 0;
    ZT_FUZZ_REQUIRE(thumbnail.size() == cell);
    QBuffer buffer;
    buffer.setData(bytes);
    ZT_FUZZ_REQUIRE(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    ZT_FUZZ_REQUIRE(declared.isValid() && !declared.isEmpty());
    ZT_FUZZ_REQUIRE(qint64(declared.width()) * declared.height() <= kvx::CImageListBox::kMaxPixels);
    ZT_FUZZ_REQUIRE(kvx::CImageListBox::thumbnailOf(bytes, cell) == thumbnail);
    return 0;
}
