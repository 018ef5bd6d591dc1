#include "Corvalin/ChartDownLevel/DownLevelValues.h"

#include "Corvalin/ChartFile/FixedRecord.h"

#include <cmath>
#include <limits>

namespace ZTX {

std::int32_t DownLevelUnitsInRange(double units)
{
    if (!(units == units)) // not a number
        return 0;
    if (units >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (units <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(units);
}

std::int32_t ToDownLevelUnits(double inches)
{
    return DownLevelUnitsInRange(std::round(inches * downLevelUnitsPerInch));
}

void SetDownLevelColour(CFixedRecord &record, int at, std::uint32_t colour)
{
    record.Set8(at, std::uint8_t(colour & 0xFF));
    record.Set8(at + 1, std::uint8_t((colour >> 16) & 0xFF));
    record.Set8(at + 2, std::uint8_t((colour >> 8) & 0xFF));
}

} // namespace ZTX
