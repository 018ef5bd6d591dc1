#include "Smorvale/ColourTable/ZT4SEColor.h"

namespace sm {

namespace {

constexpr std::array<ColorRef, CZT4SEColor::kColourCount> kTable = {
    // 0-9
    rgb(128, 0, 0),
    rgb(128, 32, 0),
    rgb(80, 48, 0),
    rgb(96, 96, 0),
    rgb(0, 128, 0),
    rgb(0, 112, 96),
    rgb(0, 0, 128),
    rgb(80, 0, 128),
    rgb(128, 0, 64),
    rgb(0, 0, 0),
    // 10-19
    rgb(192, 16, 48),
    rgb(192, 48, 0),
    rgb(128, 64, 0),
    rgb(128, 128, 0),
    rgb(0, 176, 0),
    rgb(0, 128, 128),
    rgb(0, 32, 160),
    rgb(128, 0, 128),
    rgb(192, 0, 112),
    rgb(64, 64, 64),
    // 20-29
    rgb(255, 0, 0),
    rgb(248, 80, 16),
    rgb(176, 112, 0),
    rgb(192, 192, 0),
    rgb(64, 224, 32),
    rgb(0, 192, 160),
    rgb(0, 0, 255),
    rgb(128, 0, 240),
    rgb(224, 0, 128),
    rgb(128, 128, 128),
    // 30-39
    rgb(248, 0, 48),
    rgb(240, 96, 32),
    rgb(240, 128, 0),
    rgb(234, 236, 0),
    rgb(0, 255, 0),
    rgb(0, 224, 192),
    rgb(16, 80, 248),
    rgb(128, 48, 224),
    rgb(255, 0, 255),
    rgb(192, 192, 192),
    // 40-49
    rgb(224, 64, 96),
    rgb(248, 128, 80),
    rgb(248, 160, 0),
    rgb(255, 255, 0),
    rgb(128, 252, 0),
    rgb(0, 255, 255),
    rgb(96, 128, 248),
    rgb(192, 96, 248),
    rgb(248, 96, 192),
    rgb(224, 224, 224),
    // 50-59
    rgb(240, 128, 128),
    rgb(248, 160, 128),
    rgb(240, 192, 112),
    rgb(255, 240, 192),
    rgb(160, 252, 160),
    rgb(128, 240, 240),
    rgb(160, 192, 248),
    rgb(208, 160, 248),
    rgb(255, 128, 255),
    rgb(255, 255, 255),
    // 60-68
    rgb(248, 192, 192),
    rgb(248, 209, 192),
    rgb(248, 224, 192),
    rgb(248, 252, 192),
    rgb(192, 252, 192),
    rgb(192, 252, 248),
    rgb(192, 192, 248),
    rgb(224, 192, 248),
    rgb(248, 192, 224),
};

int channel(ColorRef colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xff);
}

} // namespace

short CZT4SEColor::GetZT4SEColor(ColorRef &colour) const
{
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < kColourCount; ++i) {
        const ColorRef entry = kTable[static_cast<std::size_t>(i)];
        const int dr = channel(colour, 0) - channel(entry, 0);
        const int dg = channel(colour, 8) - channel(entry, 8);
        const int db = channel(colour, 16) - channel(entry, 16);
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly nearer only: of equally near entries the first one stays.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    colour = kTable[static_cast<std::size_t>(best)];
    return static_cast<short>(best);
}

ColorRef CZT4SEColor::tableColour(int index)
{
    if (index < 0 || index >= kColourCount)
        return 0;
    return kTable[static_cast<std::size_t>(index)];
}

} // namespace sm
