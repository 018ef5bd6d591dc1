#pragma once

// CZTBoxPaintKeep: the box's own style (its look and shadow, conditional formats applied) as
// drawing reads it, kept from one paint to the next while the chart's paint epoch stays the
// same (CChartPainting::PaintEpoch). Outside a paint every question reads the model anew.

#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include <cstdint>
#include <optional>

namespace kvx {

class CZTGroupBox;

class CZTBoxPaintKeep
{
public:
    /// The style of `box` (a box, not its group frame) for `epoch` (0: read now, kept for
    /// nothing).
    const CZTBoxStyle &Style(const CZTGroupBox *box, std::uint32_t epoch);

private:
    std::uint32_t m_epoch = 0;
    std::optional<CZTBoxStyle> m_style;
};

} // namespace kvx
