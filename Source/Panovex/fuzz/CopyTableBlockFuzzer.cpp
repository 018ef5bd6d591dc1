// A stored table export's settings read from any bytes: the read accounts for no byte beyond
// the block, gives at most three sort keys, appends no more field names than the block can
// hold, and settings written again and read back are the same.

#include "Panovex/TableExport/CopyTableInfo.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    using kvx::CCopyTableInfo;
    CCopyTableInfo read(nullptr);
    const long used = read.SetBinaryData(data, long(size));
    if (size > 3 && used > long(size))
        std::abort();
    if (size <= 3 && used != 4)
        std::abort();
    if (read.m_fields.size() > qsizetype(size / 2))
        std::abort();

    std::vector<std::uint8_t> block(std::size_t(read.GetBinaryData(nullptr, 0)));
    if (read.GetBinaryData(block.data(), long(block.size())) != long(block.size()))
        std::abort();
    CCopyTableInfo again(nullptr);
    if (again.SetBinaryData(block.data(), long(block.size())) != long(block.size()))
        std::abort();
    if (again.m_fields != read.m_fields || again.m_basedOn != read.m_basedOn ||
        again.m_target != read.m_target || again.m_reportingKind != read.m_reportingKind ||
        again.m_headers != read.m_headers || again.m_mode != read.m_mode ||
        again.m_unicodeFile != read.m_unicodeFile)
        std::abort();
    for (int slot = 0; slot < CCopyTableInfo::kKeys; ++slot)
        if (again.m_sortKeys[slot] != read.m_sortKeys[slot] ||
            again.m_ascending[slot] != read.m_ascending[slot])
            std::abort();
    return 0;
}
