#include "Corvalin/ChartFile/RecordNames.h"

#include "Corvalin/ChartFile/RecordCheck.h"

#include <array>

namespace ZTX {

namespace {

struct CRecordName
{
    std::uint16_t tag;
    const char *name;
};

// Group starts and their ends share a name.
constexpr std::array<CRecordName, 8> recordNames = {{
    {0x0004, "the file information"},
    {0x0085, "the preview picture"},
    {0x0D0B, "the description"},
    {trailerTag, "the check trailer"},
    {0x4001, "the document"},
    {0x4002, "the chart body"},
    {0x4023, "the embedded copy"},
    {0x00AA, "a piece of the embedded copy"},
}};

} // namespace

const char *RecordTagName(std::uint16_t tag)
{
    const std::uint16_t start = (tag & groupBit) ? std::uint16_t(tag & ~groupEndBit) : tag;
    for (const CRecordName &row : recordNames)
        if (row.tag == start)
            return row.name;
    return nullptr;
}

} // namespace ZTX
