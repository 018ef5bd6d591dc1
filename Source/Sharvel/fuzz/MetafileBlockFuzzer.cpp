// Feeds arbitrary bytes to the clipboard's reader of old-format metafile blocks (with or
// without the placeable header). Checks what the picture copy relies on: the answer is empty
// or lies wholly inside the block, right after the placeable header when the block begins with
// its key and at the block's start otherwise, as long as its own header's size names, and at
// least that header long.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Sharvel/Clipboard/CopyUtils.h"

#include <QtCore/QByteArray>

#include <cstdint>

namespace {

std::uint32_t metafileFuzzUint(const QByteArray &bytes, qsizetype at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray metafile = kvx::CopyUtils::GetEnhMetafileFromWmlFileBits(block);
    if (metafile.isEmpty())
        return 0;
    const bool placeable = block.size() >= 4 && metafileFuzzUint(block, 0, 4) == 0x9AC6CDD7u;
    const qsizetype start = placeable ? 22 : 0;
    ZT_FUZZ_REQUIRE(metafile.size() >= 18);
    ZT_FUZZ_REQUIRE(start + metafile.size() <= block.size());
    ZT_FUZZ_REQUIRE(metafile == block.mid(start, metafile.size()));
    ZT_FUZZ_REQUIRE(qsizetype(metafileFuzzUint(metafile, 6, 4)) * 2 == metafile.size());
    const std::uint32_t type = metafileFuzzUint(metafile, 0, 2);
    ZT_FUZZ_REQUIRE(type == 1 || type == 2);
    ZT_FUZZ_REQUIRE(qsizetype(metafileFuzzUint(metafile, 2, 2)) * 2 <= metafile.size());
    return 0;
}
