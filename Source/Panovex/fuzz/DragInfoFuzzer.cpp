// Feeds arbitrary bytes as the block a drag of a drag list or tree carries, as a drop reads it.
// Checks what the drop relies on: a block read holds every value it gives (the count never
// trusted past the bytes there), a refused block gives nothing, and a record written again
// reads back the same.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Transfer/DragInfoRecord.h"

#include <QtCore/QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    kvx::CDragInfoRecord record;
    record.data = {7};
    if (kvx::CDragInfoRecord::Read(block, record) != kvx::CDragInfoRecord::ERead::Read) {
        ZT_FUZZ_REQUIRE(record == kvx::CDragInfoRecord());
        return 0;
    }
    const std::uint64_t header = size >= 18 && data[16] == 0xFF && data[17] == 0xFF ? 22 : 18;
    ZT_FUZZ_REQUIRE(header + 4 * std::uint64_t(record.data.size()) <= size);
    kvx::CDragInfoRecord again;
    ZT_FUZZ_REQUIRE(kvx::CDragInfoRecord::Read(record.Write(), again) ==
                    kvx::CDragInfoRecord::ERead::Read);
    ZT_FUZZ_REQUIRE(again == record);
    return 0;
}
