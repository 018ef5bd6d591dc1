#pragma once
// The texts of the project properties sheet of the chart window (its caption, its pages and
// their labels, the name of its step), in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmProjectPropsText {
inline constexpr std::uint32_t kCaption = 92;       ///< "Project Properties"
inline constexpr std::uint32_t kStepName = 537;     ///< "Project properties"
inline constexpr std::uint32_t kSummaryTab = 75301;
inline constexpr std::uint32_t kContentsTab = 75302;
inline constexpr std::uint32_t kTitleLabel = 75303;
inline constexpr std::uint32_t kCompanyLabel = 75304;
inline constexpr std::uint32_t kManagerLabel = 75305;
inline constexpr std::uint32_t kContactLabel = 75306;
inline constexpr std::uint32_t kCommentsLabel = 75307;
inline constexpr std::uint32_t kUnknownTime = 61;      ///< "(unknown)"
inline constexpr std::uint32_t kSizeFormat = 62;       ///< "%.1fKB (%d bytes)"
inline constexpr std::uint32_t kUnknownType = 615;     ///< "Unknown"
inline constexpr std::uint32_t kChartsSection = 616;
inline constexpr std::uint32_t kDirectoriesSection = 617;
inline constexpr std::uint32_t kProfilesSection = 618;
inline constexpr std::uint32_t kReportsSection = 619;
inline constexpr std::uint32_t kBoxesFormat = 44;      ///< " (Boxes:%1"
inline constexpr std::uint32_t kSubChartsFormat = 46;  ///< ", Sub-charts:%1)"
// The sheet's own texts (block 84200 to 84249).
inline constexpr std::uint32_t kGeneralTab = 84200;
inline constexpr std::uint32_t kTypeLabel = 84201;
inline constexpr std::uint32_t kLocationLabel = 84202;
inline constexpr std::uint32_t kSizeLabel = 84203;
inline constexpr std::uint32_t kCreatedLabel = 84204;
inline constexpr std::uint32_t kModifiedLabel = 84205;
inline constexpr std::uint32_t kAccessedLabel = 84206;
inline constexpr std::uint32_t kAttributesLabel = 84207;
inline constexpr std::uint32_t kReadOnlyLabel = 84208;
inline constexpr std::uint32_t kHiddenLabel = 84209;
inline constexpr std::uint32_t kArchiveLabel = 84210;
inline constexpr std::uint32_t kSystemLabel = 84211;
inline constexpr std::uint32_t kCustomLabel = 84212;
inline constexpr std::uint32_t kLockFieldDefs = 84213;
inline constexpr std::uint32_t kGeneralStepName = 84214; ///< "Project Properties"
inline constexpr std::uint32_t kAuthorLabel = 84215;
inline constexpr std::uint32_t kAuthorEmailLabel = 84216;
inline constexpr std::uint32_t kScenarioLabel = 84217;
inline constexpr std::uint32_t kRecordsLabel = 84218;
inline constexpr std::uint32_t kOrphansLabel = 84219;
inline constexpr std::uint32_t kContentsLabel = 84220;
inline constexpr std::uint32_t kInvalidName = 84221;
/// The names of the chart file types 1 to 32, in their order.
inline constexpr std::uint32_t kFileTypeIds[] = {
    607, 608, 609, 610, 611, 612, 613, 614, 651, 653, 738,  663,  700,  701,  704,  725,
    29,  803, 804, 805, 984, 985, 986, 987, 1001, 1003, 1004, 1005, 1022, 1023, 1024, 1025};
inline constexpr int kFileTypeCount = 32;
} // namespace nmProjectPropsText

QString projectPropsString(std::uint32_t id);

} // namespace kvx
