#pragma once

// What the rasters that write lines straight into an image share: each colour byte of a
// premultiplied pixel weighted by a coverage, rounded as Qt's raster blending rounds it.

#include <cstdint>

namespace zt::gfx {

/// Each byte of `x` times `a` / 255, rounded as the raster's blending rounds it.
inline std::uint32_t pixelBytesTimes(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

} // namespace zt::gfx
