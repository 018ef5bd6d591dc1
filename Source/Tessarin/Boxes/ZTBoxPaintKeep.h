#pragma once

// CZTBoxPaintKeep: the box's own style (its look and shadow, conditional formats applied) as
// drawing reads it, and the shape and border its record gives its inner rectangle, kept from one paint to the next while the chart's paint epoch stays the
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
    /// The shape, border style and outer figure the record of `box` holds, for `epoch` (0:
    /// read now, kept for nothing).
    const CBoxStyle &RecordGeometry(const CZTGroupBox *box, std::uint32_t epoch);

private:
    std::uint32_t m_epoch = 0;
    std::optional<CZTBoxStyle> m_style;
    std::uint32_t m_geometryEpoch = 0;
    std::optional<CBoxStyle> m_geometry;
};

} // namespace kvx
