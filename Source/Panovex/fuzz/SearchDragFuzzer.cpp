// Feeds arbitrary bytes as the drag record of a person found by the Search panel, dropped on a
// chart. Checks what the drop relies on: a block shorter than the record names nobody and
// leaves the record it was read into as it was; a longer one reads its first 16 bytes only
// (the stamp, the how-create code and the id as they lie there, little-endian), and the record
// written again is those 16 bytes.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Search/SearchCfInfo.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using kvx::TSearchPersonCfInfo;
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    TSearchPersonCfInfo read(7, TSearchPersonCfInfo::hcNoCopy, 11);
    if (!TSearchPersonCfInfo::FromBytes(block, read)) {
        ZT_FUZZ_REQUIRE(size < std::size_t(TSearchPersonCfInfo::kBytes));
        ZT_FUZZ_REQUIRE(read.getTimeStamp() == 7 && read.getPersonUNID() == 11 &&
                        read.getHowCreate() == TSearchPersonCfInfo::hcNoCopy);
        return 0;
    }
    ZT_FUZZ_REQUIRE(size >= std::size_t(TSearchPersonCfInfo::kBytes));
    std::uint32_t stamp = 0;
    std::uint32_t how = 0;
    std::uint64_t id = 0;
    for (int at = 0; at < 4; ++at) {
        stamp |= std::uint32_t(data[at]) << (8 * at);
        how |= std::uint32_t(data[4 + at]) << (8 * at);
    }
    for (int at = 0; at < 8; ++at)
        id |= std::uint64_t(data[8 + at]) << (8 * at);
    ZT_FUZZ_REQUIRE(std::uint32_t(read.getTimeStamp()) == stamp);
    ZT_FUZZ_REQUIRE(std::uint32_t(read.getHowCreate()) == how);
    ZT_FUZZ_REQUIRE(std::uint64_t(read.getPersonUNID()) == id);
    const QByteArray again = read.ToBytes();
    ZT_FUZZ_REQUIRE(again.size() == TSearchPersonCfInfo::kBytes);
    ZT_FUZZ_REQUIRE(std::memcmp(again.constData(), data, std::size_t(again.size())) == 0);
    return 0;
}
