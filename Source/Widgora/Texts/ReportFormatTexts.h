#pragma once
// The texts of the report settings sheet's Format page.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmReportFormatText {

inline constexpr std::uint32_t kNarrative = 68500;       // "Select report fonts and alignment."
inline constexpr std::uint32_t kHeader = 68501;          // "Header"
inline constexpr std::uint32_t kGroupingSection = 68502; // "Grouping and Summary"
inline constexpr std::uint32_t kCountColumn = 68503;     // "Count column"
inline constexpr std::uint32_t kTotalCountRow = 68504;   // "Total count row"
inline constexpr std::uint32_t kColumns = 68505;         // "Columns"
inline constexpr std::uint32_t kFormat = 68506;          // "&Format..."
inline constexpr std::uint32_t kGridProperties = 68507;  // "Grid Properties"
inline constexpr std::uint32_t kShowGrid = 68508;        // "Show &Grid"
inline constexpr std::uint32_t kOddFill = 68509;         // "&Odd row fill color:"
inline constexpr std::uint32_t kEvenFill = 68510;        // "&Even row fill color:"
inline constexpr std::uint32_t kNoBackground = 68511;    // "No background"
inline constexpr std::uint32_t kFormatTip = 68512;       // the Format button's tooltip
inline constexpr std::uint32_t kTreeTip = 68513;         // the tree's tooltip

/// A text of the Format page in the loaded language.
QString reportFormatString(std::uint32_t id);

} // namespace kvx::nmReportFormatText
