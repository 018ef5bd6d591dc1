#pragma once
// The texts of the sub-chart arrow page of the chart sheet and of its numbering dialog.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmArrowPageText {

inline constexpr std::uint32_t kLabelName = 62180;
inline constexpr std::uint32_t kLabelNumber = 62181;
inline constexpr std::uint32_t kLabelNameNumber = 62182;
inline constexpr std::uint32_t kLabelNumberName = 62183;
inline constexpr std::uint32_t kFontSheetCaption = 4636;
inline constexpr std::uint32_t kNumberRefused = 4737;

// The library's own texts of the page (block 82100 to 82149).
inline constexpr std::uint32_t kArrowsPage = 82100; ///< the page's tab and caption label
inline constexpr std::uint32_t kUseBoxColors = 82101;
inline constexpr std::uint32_t kFillColor = 82102;
inline constexpr std::uint32_t kBorderColor = 82103;
inline constexpr std::uint32_t kShowLabel = 82104;
inline constexpr std::uint32_t kFont = 82105;
inline constexpr std::uint32_t kPositionLeft = 82106;
inline constexpr std::uint32_t kPositionRight = 82107;
inline constexpr std::uint32_t kAdvanced = 82108;
inline constexpr std::uint32_t kNumberingCaption = 82109;
inline constexpr std::uint32_t kBase = 82110;
inline constexpr std::uint32_t kIncrement = 82111;
inline constexpr std::uint32_t kSampleName = 82112;
inline constexpr std::uint32_t kSampleNumber = 82113;
inline constexpr std::uint32_t kArrowKindTip = 82114; ///< "Arrow %1"

QString arrowPageString(std::uint32_t id);

} // namespace kvx::nmArrowPageText
