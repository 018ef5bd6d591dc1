// Feeds arbitrary bytes as tree rows dropped on the tree panel. Checks what the drop relies
// on: a block read has room for every id it gives (never a read past its end), its count is
// the one the block holds, and the ids written again read back the same.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Tree/TreeRowsFormat.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<std::int32_t> ids = {7};
    if (!kvx::CTreeRowsFormat::Read(block, ids)) {
        ZT_FUZZ_REQUIRE(ids.empty());
        return 0;
    }
    const std::uint64_t header = size >= 2 && data[0] == 0xFF && data[1] == 0xFF ? 6 : 2;
    ZT_FUZZ_REQUIRE(header + 4 * std::uint64_t(ids.size()) <= size);
    std::vector<std::int32_t> again;
    ZT_FUZZ_REQUIRE(kvx::CTreeRowsFormat::Read(kvx::CTreeRowsFormat::Write(ids), again));
    ZT_FUZZ_REQUIRE(again == ids);
    return 0;
}
