#pragma once

// CChartSmoothing: the smoothing modes a chart draws with, shared by everything that draws on
// a chart's canvas. The printable pages (CZTPrintElem) apply the default one when they prepare
// a canvas; the routines that need anti-aliased edges set the high-quality one for their own
// duration.

namespace zt::gfx {
enum class SmoothingMode : int;
} // namespace zt::gfx

namespace kvx {

class CChartSmoothing
{
public:
    /// Applied by InitGraphics; both start as high quality.
    static zt::gfx::SmoothingMode m_defaultSmoothingMode;
    /// Set for their own duration by the routines that need anti-aliased edges.
    static zt::gfx::SmoothingMode m_highQualitySmoothingMode;
};

} // namespace kvx
