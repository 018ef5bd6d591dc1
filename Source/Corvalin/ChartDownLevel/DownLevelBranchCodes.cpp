#include "Corvalin/ChartDownLevel/DownLevelBranchCodes.h"

namespace ZTX {

namespace {

struct CBranchCodeRow
{
    std::int32_t style;
    std::uint16_t code;
    std::uint16_t variant;
};

/// The branch arrangements by model value; any value not listed is stored as 0, 0.
constexpr CBranchCodeRow branchCodeRows[] = {
    {0, 0, 0},   {1, 0, 2},   {2, 0, 1},   {3, 1, 0},   {4, 1, 2},   {5, 1, 1},
    {6, 3, 0},   {7, 15, 0},  {8, 4, 0},   {9, 8, 0},   {10, 2, 0},  {23, 2, 0},
    {11, 16, 0}, {24, 16, 0}, {12, 12, 0}, {13, 22, 0}, {14, 5, 0},  {15, 18, 0},
    {16, 6, 0},  {17, 9, 0},  {18, 7, 0},  {19, 19, 0}, {20, 34, 0},
};

/// The tree arrangements, whose variant gives way to a first distance.
constexpr std::int32_t lastTreeStyle = 5;

} // namespace

std::uint16_t DownLevelAssistantCode(std::int32_t assistantStyle)
{
    switch (assistantStyle) {
    case 21:
        return 23;
    case 53:
        return 29;
    case 85:
        return 25;
    case 117:
        return 28;
    case 149:
        return 32;
    case 181:
        return 24;
    case 213:
        return 26;
    case 245:
        return 33;
    default:
        return 29;
    }
}

CDownLevelBranchCode DownLevelBranchCode(std::int32_t branchStyle,
                                         std::int32_t firstDistanceUnits)
{
    CDownLevelBranchCode result;
    for (const CBranchCodeRow &row : branchCodeRows) {
        if (row.style != branchStyle)
            continue;
        result.code = row.code;
        result.variant = row.variant;
        break;
    }
    if (branchStyle >= 0 && branchStyle <= lastTreeStyle && firstDistanceUnits != 0)
        result.variant = CDownLevelBranchCode::noVariant;
    return result;
}

} // namespace ZTX
