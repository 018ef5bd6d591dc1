#pragma once
// The texts of the chart and legend sheets: their captions and buttons, the orientation page
// and the legend page.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmChartSheetText {

inline constexpr std::uint32_t kChartProperties = 4291;  ///< the chart sheet's caption
inline constexpr std::uint32_t kOrientationPage = 4353;  ///< the orientation page's tab
inline constexpr std::uint32_t kLegendProperties = 4375; ///< the legend sheet's caption
inline constexpr std::uint32_t kAuto = 4648;             ///< the legend sheet's "A&uto"
inline constexpr std::uint32_t kTopToBottom = 4509;
inline constexpr std::uint32_t kBottomToTop = 4510;
inline constexpr std::uint32_t kLeftToRight = 4508;
inline constexpr std::uint32_t kRightToLeft = 4511;
inline constexpr std::uint32_t kAlignTop = 4513;
inline constexpr std::uint32_t kAlignMiddle = 4502;
inline constexpr std::uint32_t kAlignBottom = 4512;
inline constexpr std::uint32_t kAlignLeft = 4514;
inline constexpr std::uint32_t kAlignCenter = 4503;
inline constexpr std::uint32_t kAlignRight = 4515;
inline constexpr std::uint32_t kKeyColumn = 4418;
inline constexpr std::uint32_t kEntryColumn = 4414;
inline constexpr std::uint32_t kMoveUpTip = 4430;
inline constexpr std::uint32_t kMoveDownTip = 4431;
inline constexpr std::uint32_t kDeleteQuestion = 4436;
inline constexpr std::uint32_t kFormatKeyTitle = 4428;
inline constexpr std::uint32_t kFormatEntryTitle = 4447;

// The library's own texts of these sheets (block 81900 to 81949).
inline constexpr std::uint32_t kChartOrientation = 81900; ///< the orientation group
inline constexpr std::uint32_t kPeerAlignment = 81901;
inline constexpr std::uint32_t kLegendPage = 81902; ///< the legend page's tab
inline constexpr std::uint32_t kAdd = 81903;
inline constexpr std::uint32_t kDelete = 81904;
inline constexpr std::uint32_t kFormatKey = 81905;
inline constexpr std::uint32_t kFormatEntry = 81906;
inline constexpr std::uint32_t kNewEntry = 81907; ///< the text a new entry starts with
inline constexpr std::uint32_t kAdvancedPage = 81908;
inline constexpr std::uint32_t kEnableCollapse = 81909;
inline constexpr std::uint32_t kUniformSizing = 81910;
inline constexpr std::uint32_t kMaxWidth = 81911;
inline constexpr std::uint32_t kMergeCells = 81912;
inline constexpr std::uint32_t kInchUnit = 81913;
inline constexpr std::uint32_t kWidthRefused = 4678;
inline constexpr std::uint32_t kUniformWarning = 4680;

/// A text of these sheets in the loaded language; empty for an id they do not have.
QString chartSheetString(std::uint32_t id);

} // namespace kvx::nmChartSheetText
