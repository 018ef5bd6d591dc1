#include "Tessarin/Drawing/ChartSmoothing.h"

#include "Platform/Canvas/Canvas.h"

namespace kvx {

zt::gfx::SmoothingMode CChartSmoothing::m_defaultSmoothingMode =
    zt::gfx::SmoothingMode::HighQuality;
zt::gfx::SmoothingMode CChartSmoothing::m_highQualitySmoothingMode =
    zt::gfx::SmoothingMode::HighQuality;

} // namespace kvx
