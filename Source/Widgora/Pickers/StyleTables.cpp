#include "Widgora/Pickers/StyleTables.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <array>

namespace kvx::nmZTUI::Popup {
namespace {

constexpr SStyleRow kWidths[] = {
    {0, 5127, 5133}, {1, 5128, 5134},  {2, 5129, 5135},  {4, 5130, 5136},  {6, 5131, 5137},
    {8, 5132, 5138}, {10, 5133, 5139}, {12, 5134, 5140}, {-1, 5135, 5141},
};

constexpr SStyleRow kArrows[] = {
    {0, 5136, 5142}, {1, 5137, 5143}, {2, 5139, 5144}, {3, 5138, 5145},
    {4, 5479, 5210}, {5, 5480, 5211}, {6, 5481, 5212},
};
constexpr std::array<std::array<std::int32_t, 2>, 7> kArrowKinds{{
    {0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}, {2, 2},
}};

constexpr SStyleRow kLineStyles[] = {
    {5, 5123, 5129}, {0x12000, 5124, 5130}, {0x12002, 5125, 5131}, {0x12001, 5126, 5132},
};

constexpr SStyleRow kBorders[] = {
    {0, 5110, 5116}, {1, 5111, 5117}, {2, 5112, 5118}, {3, 5113, 5119}, {4, 5114, 5120},
    {5, 5115, 5121}, {6, 5116, 5122}, {7, 5117, 5123}, {8, 5118, 5124}, {9, 5119, 5125},
    {10, 5120, 5126}, {11, 5121, 5127}, {12, 5122, 5128},
};

constexpr unsigned kNoIcon = unsigned(-1);

constexpr SStyleRow kBoxShadows[] = {
    {0, kNoIcon, 5071}, {1, kNoIcon, 5072}, {2, kNoIcon, 5073}, {3, kNoIcon, 5074},
    {4, kNoIcon, 5075}, {5, kNoIcon, 5076}, {6, kNoIcon, 5077}, {7, kNoIcon, 5078},
    {8, kNoIcon, 5079}, {9, kNoIcon, 5080},
};
constexpr SStyleRow kFewShadows[] = {
    {0, kNoIcon, 5071}, {1, kNoIcon, 5072}, {2, kNoIcon, 5073}, {7, kNoIcon, 5078}, {8, kNoIcon, 5079},
};

constexpr SStyleRow kShadowDirs[] = {
    {2, 5270, 5367}, {3, 5271, 5368}, {1, 5272, 5369}, {0, 5273, 5370},
};

constexpr SStyleRow kPaths[] = {
    {0, kNoIcon, 5208}, {1, kNoIcon, 5209}, {2, kNoIcon, 5207},
};
constexpr unsigned kPathTips[] = {5604, 5603, 5605};

const zt::platform::StringTableRegistration styleTexts(nmWidgoraText::kLibrary, {
    {5133, "Hair"},
    {5134, "0.5 [pt]"},
    {5135, "1 [pt]"},
    {5136, "2 [pt]"},
    {5137, "3 [pt]"},
    {5138, "4 [pt]"},
    {5139, "5 [pt]"},
    {5140, "6 [pt]"},
    {5141, "Custom..."},
    {5142, "None"},
    {5143, "Begin"},
    {5144, "End"},
    {5145, "Both"},
    {5210, "Begin Point"},
    {5211, "End Point"},
    {5212, "Both Points"},
    {5129, "No Line"},
    {5130, "Solid Line"},
    {5131, "Dotted Line"},
    {5132, "Dashed Line"},
    {5116, "No Border"},
    {5117, "Hair Line"},
    {5118, "Single Line"},
    {5119, "Double Line"},
    {5120, "Triple Line"},
    {5121, "Quad Line"},
    {5122, "Single Single Line"},
    {5123, "Double Single Line"},
    {5124, "Triple Single Line"},
    {5125, "Quad Single Line"},
    {5126, "Single Double Line"},
    {5127, "Single Triple Line"},
    {5128, "Single Quad Line"},
    {5071, "No Shadow"},
    {5072, "Drop"},
    {5073, "Continuous Drop"},
    {5074, "Diffuse Light Front Drop"},
    {5075, "Point Light Front Drop"},
    {5076, "Raised Line"},
    {5077, "Sunken Line"},
    {5078, "Raised"},
    {5079, "Sunken"},
    {5080, "Line Shadow"},
    {5367, "Up-Left"},
    {5368, "Up-Right"},
    {5369, "Down-Left"},
    {5370, "Down-Right"},
    {5208, "Around boxes "},
    {5209, "Under boxes"},
    {5207, "Custom"},
    {5604, "Travels around the other boxes in the chart."},
    {5603, "Travels underneath the other boxes in the chart."},
    {5605, "Retains manual adjustments to the line."},
});

} // namespace

std::span<const SStyleRow> CStyleTables::LineWidths() { return kWidths; }
std::span<const SStyleRow> CStyleTables::LineArrows() { return kArrows; }
std::span<const SStyleRow> CStyleTables::LineStyles() { return kLineStyles; }
std::span<const SStyleRow> CStyleTables::BorderStyles() { return kBorders; }
std::span<const SStyleRow> CStyleTables::ShadowDirs() { return kShadowDirs; }
std::span<const SStyleRow> CStyleTables::PathStyles() { return kPaths; }

std::span<const SStyleRow> CStyleTables::BoxShadows(int kind)
{
    switch (kind) {
    case 10: return kBoxShadows;
    case 11:
    case 12: return kFewShadows;
    default: return {};
    }
}

int CStyleTables::ShadowKind(int propertyKind)
{
    switch (propertyKind) {
    case 1: return 10;
    case 3: return 12;
    case 5: return 11;
    default: return 0;
    }
}

QString CStyleTables::PathDescription(std::int64_t path)
{
    if (path < 0 || path >= std::int64_t(std::size(kPathTips)))
        return {};
    return nmWidgoraText::widgoraString(kPathTips[std::size_t(path)]);
}

void CStyleTables::ArrowKinds(std::int64_t arrows, std::int32_t &begin, std::int32_t &end)
{
    if (arrows < 0 || arrows >= std::int64_t(kArrowKinds.size())) {
        begin = end = -1;
        return;
    }
    begin = kArrowKinds[std::size_t(arrows)][0];
    end = kArrowKinds[std::size_t(arrows)][1];
}

const SStyleRow *CStyleTables::Find(std::span<const SStyleRow> table, std::int64_t value)
{
    for (const SStyleRow &row : table)
        if (row.value == value)
            return &row;
    return nullptr;
}

const SStyleRow &CStyleTables::WidthRow(double inches)
{
    for (const SStyleRow &row : kWidths)
        if (row.value >= 0 && double(row.value) / 144.0 == inches)
            return row;
    return kWidths[std::size(kWidths) - 1];
}

QString CStyleTables::Name(unsigned string)
{
    if (string == unsigned(-1))
        return {};
    return nmWidgoraText::widgoraString(string);
}

} // namespace kvx::nmZTUI::Popup
