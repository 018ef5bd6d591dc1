// Feeds arbitrary bytes to the bitmap class's ".bmp" reader. Checks what its callers rely on:
// a refused file leaves the image as it was; an accepted one holds exactly the rows and the
// palette its header describes, all inside the file, so that the same file cut one byte
// before the last row's end is refused; written back, it reads again as the same image.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Widgora/Bitmap/Dib.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 262144)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    kvx::CDIB before;
    ZT_FUZZ_REQUIRE(before.Create(2, 2, 8) == 1);
    before.InitDIB(0x5A);
    const QByteArray beforePacked = before.GetDIBits();
    kvx::CDIB dib(before);
    if (!dib.ReadBMP(bytes)) {
        ZT_FUZZ_REQUIRE(dib.GetDIBits() == beforePacked);
        return 0;
    }
    ZT_FUZZ_REQUIRE(dib.IsValid() == 1);
    ZT_FUZZ_REQUIRE(size >= 54 && std::memcmp(data, "BM", 2) == 0);
    std::uint32_t bitsOffset = 0;
    std::memcpy(&bitsOffset, data + 10, 4);
    const std::int64_t rowBytes = std::int64_t(dib.RowLength()) * dib.Height();
    const std::int64_t end = std::int64_t(bitsOffset) + rowBytes;
    ZT_FUZZ_REQUIRE(end <= std::int64_t(size));
    ZT_FUZZ_REQUIRE(dib.GetDIBSize() == 40 + dib.GetPaletteSize() * 4 + rowBytes);
    ZT_FUZZ_REQUIRE(std::memcmp(dib.GetLinePtr(dib.Height() - 1), data + bitsOffset,
                                std::size_t(dib.RowLength())) == 0);
    kvx::CDIB cut(before);
    ZT_FUZZ_REQUIRE(cut.ReadBMP(bytes.left(qsizetype(end - 1))) == 0);
    ZT_FUZZ_REQUIRE(cut.GetDIBits() == beforePacked);
    const QByteArray written = dib.BMPBytes();
    kvx::CDIB again;
    ZT_FUZZ_REQUIRE(again.ReadBMP(written) == 1);
    ZT_FUZZ_REQUIRE(again.GetDIBits() == dib.GetDIBits());
    ZT_FUZZ_REQUIRE(again.BMPBytes() == written);
    return 0;
}
