#include "Corvalin/ChartLegacy/LegacyValues.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/ProjectResult.h"

#include <array>
#include <utility>

namespace ZTX {

namespace {

/// Border codes of the older layouts and the border kinds they stand for.
constexpr std::array<std::pair<std::int64_t, std::int32_t>, 12> legacyBorderKinds = {{
    {0, 0}, {1, 2}, {4, 6}, {12, 3}, {13, 4}, {14, 5},
    {22, 10}, {23, 11}, {24, 12}, {31, 7}, {41, 8}, {51, 9},
}};

} // namespace

std::uint16_t LegacyU16(const char *data, int at)
{
    return std::uint16_t(std::uint8_t(data[at]) | std::uint8_t(data[at + 1]) << 8);
}

std::int16_t LegacyS16(const char *data, int at)
{
    return std::int16_t(LegacyU16(data, at));
}

std::uint32_t LegacyU32(const char *data, int at)
{
    return std::uint32_t(LegacyU16(data, at)) | std::uint32_t(LegacyU16(data, at + 2)) << 16;
}

std::int32_t LegacyS32(const char *data, int at)
{
    return std::int32_t(LegacyU32(data, at));
}

void LegacyNeed(std::uint16_t length, int minimum)
{
    if (int(length) < minimum)
        CReader::Fail(kvx::prBrokenRecords);
}

void LegacyNeedSized(std::uint16_t length, const char *data, int minimum)
{
    LegacyNeed(length, minimum < 2 ? 2 : minimum);
    if (LegacyU16(data, 0) > length)
        CReader::Fail(kvx::prBrokenRecords);
}

std::uint32_t LegacyColour(const char *data, int at)
{
    const std::uint32_t red = std::uint8_t(data[at]);
    const std::uint32_t blue = std::uint8_t(data[at + 1]);
    const std::uint32_t green = std::uint8_t(data[at + 2]);
    return red | green << 8 | blue << 16;
}

double LegacyDistance(const CReader &reader, double units)
{
    return units * reader.DistanceScale();
}

CLegacyAttribute ReadLegacyAttribute(std::uint16_t length, const char *data)
{
    LegacyNeed(length, 8);
    CLegacyAttribute attribute;
    attribute.id = LegacyU16(data, 0);
    attribute.value = LegacyU32(data, 2);
    attribute.run = LegacyU16(data, 6);
    return attribute;
}

std::int32_t ShadowKindFromLegacy(std::int64_t code)
{
    return code >= 1 && code <= 9 ? std::int32_t(code) : 0;
}

std::int32_t BoxShapeFromLegacy(std::int64_t code)
{
    return code == 1 ? 2 : code == 2 ? 3 : 1;
}

std::int32_t BorderKindFromLegacy(std::int64_t code)
{
    for (const auto &[legacy, kind] : legacyBorderKinds) {
        if (legacy == code)
            return kind;
    }
    return 1;
}

std::int32_t PenStyleFromLegacy(std::int64_t code)
{
    switch (code) {
    case 1:
    case 2:
        return legacyPenSolid;
    case 3:
        return legacyPenDotted;
    case 4:
        return legacyPenDashed;
    default:
        return legacyPenNone;
    }
}

std::int32_t ArrowAbsentFromLegacy(std::int64_t code)
{
    return code == 0 ? 1 : 0;
}

std::int32_t PersonNameFormatFromLegacy(std::int64_t code)
{
    const bool kept =
        (code >= 1 && code <= 5) || (code >= 8 && code <= 12) || (code >= 15 && code <= 28);
    return kept ? std::int32_t(code) : 0;
}

std::int32_t SubTitleNumberFromLegacy(std::int64_t code)
{
    return code >= 0 && code <= 5 ? std::int32_t(code + 1) : 0;
}

} // namespace ZTX
