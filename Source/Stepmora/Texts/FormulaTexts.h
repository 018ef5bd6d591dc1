#pragma once
// The texts of the formulas sheet (a computed field's formula, its criteria and options) and
// of its pages.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmFormulaText {

inline constexpr std::uint32_t kCaption = 4299;      ///< "Formula Properties"
inline constexpr std::uint32_t kFormulaPage = 4259;  ///< the formula page's tab
inline constexpr std::uint32_t kCriteriaPage = 4900; ///< the criteria page's tab
inline constexpr std::uint32_t kConstants = 4489;    ///< the sheet's "&Constants..."
inline constexpr std::uint32_t kMaxBelowMin = 4416;
inline constexpr std::uint32_t kBadDate = 4490;
inline constexpr std::uint32_t kEqualsDates = 4496;
inline constexpr std::uint32_t kTypeField = 4467; ///< the line types, 4467 to 4474 in order
inline constexpr std::uint32_t kRoundUp = 4484;
inline constexpr std::uint32_t kRoundDown = 4485;
inline constexpr std::uint32_t kMidCountHelp = 4504;
inline constexpr std::uint32_t kStartHelp = 4778;

// The library's own texts of the sheet (block 82200 to 82249).
inline constexpr std::uint32_t kOptionsPage = 82200;
inline constexpr std::uint32_t kFunctionLabel = 82201;
inline constexpr std::uint32_t kTypeLabel = 82202;
inline constexpr std::uint32_t kArgumentLabel = 82203;
inline constexpr std::uint32_t kRangeLabel = 82204;
inline constexpr std::uint32_t kStartLabel = 82205;
inline constexpr std::uint32_t kCountLabel = 82206;
inline constexpr std::uint32_t kLeftCountHelp = 82207;
inline constexpr std::uint32_t kRightCountHelp = 82208;
inline constexpr std::uint32_t kDefineCriteria = 82209;
inline constexpr std::uint32_t kDefineFilter = 82210;
inline constexpr std::uint32_t kMin = 82211;
inline constexpr std::uint32_t kMax = 82212;
inline constexpr std::uint32_t kRound = 82213;
inline constexpr std::uint32_t kDigits = 82214;
inline constexpr std::uint32_t kHideZero = 82215;
inline constexpr std::uint32_t kIgnoreGroup = 82216;
inline constexpr std::uint32_t kExcludeZero = 82217;
inline constexpr std::uint32_t kExcludeEmpty = 82218;
inline constexpr std::uint32_t kAssistants = 82219;
inline constexpr std::uint32_t kInclude = 82220;
inline constexpr std::uint32_t kExclude = 82221;
inline constexpr std::uint32_t kOnly = 82222;
inline constexpr std::uint32_t kDuplicates = 82223;
inline constexpr std::uint32_t kDupInclude = 82224;
inline constexpr std::uint32_t kDupExclude = 82225;
inline constexpr std::uint32_t kAllocate = 82226;

QString formulaString(std::uint32_t id);

} // namespace kvx::nmFormulaText
