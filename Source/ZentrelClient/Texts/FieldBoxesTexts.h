#pragma once
// The texts of putting new fields into the boxes of a chart, in the main program's table
// (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmFieldBoxesText {

/// Whether the new fields go into every box of the chart.
inline constexpr std::uint32_t kAddToAllBoxes = 153;

QString fieldBoxesString(std::uint32_t id);

} // namespace kvx::nmFieldBoxesText
