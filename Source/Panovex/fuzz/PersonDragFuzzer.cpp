// Feeds arbitrary bytes as the drag record of an unassigned person dropped on a chart. Checks
// what the drop relies on: a block shorter than the record names nobody and leaves the record
// it was read into as it was; a longer one reads its first 12 bytes only (the stamp and the id
// as they lie there, little-endian), and the record written again is those 12 bytes.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Persons/PersonCfInfo.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    kvx::TPersonCfInfo read(7, 11);
    if (!kvx::TPersonCfInfo::FromBytes(block, read)) {
        ZT_FUZZ_REQUIRE(size < std::size_t(kvx::TPersonCfInfo::kBytes));
        ZT_FUZZ_REQUIRE(read.getTimeStamp() == 7 && read.getPersonUNID() == 11);
        return 0;
    }
    ZT_FUZZ_REQUIRE(size >= std::size_t(kvx::TPersonCfInfo::kBytes));
    std::uint32_t stamp = 0;
    std::uint64_t id = 0;
    for (int at = 0; at < 4; ++at)
        stamp |= std::uint32_t(data[at]) << (8 * at);
    for (int at = 0; at < 8; ++at)
        id |= std::uint64_t(data[4 + at]) << (8 * at);
    ZT_FUZZ_REQUIRE(std::uint32_t(read.getTimeStamp()) == stamp);
    ZT_FUZZ_REQUIRE(std::uint64_t(read.getPersonUNID()) == id);
    const QByteArray again = read.ToBytes();
    ZT_FUZZ_REQUIRE(again.size() == kvx::TPersonCfInfo::kBytes);
    ZT_FUZZ_REQUIRE(std::memcmp(again.constData(), data, std::size_t(again.size())) == 0);
    return 0;
}
