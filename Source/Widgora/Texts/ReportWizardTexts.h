#pragma once
// The texts of the report settings sheet and its pages.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmReportWizardText {

inline constexpr std::uint32_t kCaption = 66500;          // "Report Settings"
inline constexpr std::uint32_t kConstants = 66501;        // "Co&nstants..."
inline constexpr std::uint32_t kSelectFieldsTab = 66502;
inline constexpr std::uint32_t kGroupingTab = 66503;
inline constexpr std::uint32_t kSortingTab = 66504;
inline constexpr std::uint32_t kCriteriaTab = 66505;
inline constexpr std::uint32_t kSummaryTab = 66506;
inline constexpr std::uint32_t kFormatTab = 66507;
inline constexpr std::uint32_t kRangeTab = 66508;
inline constexpr std::uint32_t kSelectNarrative = 66509;
inline constexpr std::uint32_t kReportName = 66510;
inline constexpr std::uint32_t kAvailableFields = 66511;
inline constexpr std::uint32_t kSelectedFields = 66512;
inline constexpr std::uint32_t kAdd = 66513;
inline constexpr std::uint32_t kRemove = 66514;
inline constexpr std::uint32_t kAddAll = 66515;
inline constexpr std::uint32_t kRemoveAll = 66516;
inline constexpr std::uint32_t kFieldsColumn = 66517;
inline constexpr std::uint32_t kLabelColumn = 66518;
inline constexpr std::uint32_t kFieldNameColumn = 66519;
inline constexpr std::uint32_t kRelationship = 66520;
inline constexpr std::uint32_t kRelationshipCell = 66521;
inline constexpr std::uint32_t kAddTip = 66522;
inline constexpr std::uint32_t kRemoveTip = 66523;
inline constexpr std::uint32_t kAddAllTip = 66524;
inline constexpr std::uint32_t kRemoveAllTip = 66525;
inline constexpr std::uint32_t kAddGroup = 66526;
inline constexpr std::uint32_t kRemoveGroup = 66527;
inline constexpr std::uint32_t kMoveUp = 66528;
inline constexpr std::uint32_t kMoveDown = 66529;
inline constexpr std::uint32_t kCountNo = 66530;
inline constexpr std::uint32_t kCountBefore = 66531;
inline constexpr std::uint32_t kCountAfter = 66532;
inline constexpr std::uint32_t kIncludeCount = 66533;
inline constexpr std::uint32_t kGroupNarrative = 66534;
inline constexpr std::uint32_t kSummaryNarrative = 66535;
inline constexpr std::uint32_t kSum = 66536;
inline constexpr std::uint32_t kAvg = 66537;
inline constexpr std::uint32_t kMin = 66538;
inline constexpr std::uint32_t kMax = 66539;
inline constexpr std::uint32_t kReportRoot = 66540;
inline constexpr std::uint32_t kSummaryFields = 66541;
inline constexpr std::uint32_t kShow = 66542;
inline constexpr std::uint32_t kDetailAndSummary = 66543;
inline constexpr std::uint32_t kSummaryOnly = 66544;

/// A text of the report settings sheet in the loaded language.
QString reportWizardString(std::uint32_t id);

} // namespace kvx::nmReportWizardText
