#pragma once
// The texts of the application's answers to the panels and the start page, in the main
// program's table (ClientStrings.h): the tree panel's undo step and the sample data files the
// start page opens.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmPanelCallbackText {
inline constexpr std::uint32_t kEditTreeStep = 739;       ///< "Edit Tree"
inline constexpr std::uint32_t kModifyTreePanelStep = 740; ///< "Modify Tree panel"
inline constexpr std::uint32_t kModifyStagingPanelStep = 931; ///< "Modify Staging Area panel"
inline constexpr std::uint32_t kViewTemplatesFolder = 989; ///< "View", the view templates' folder
inline constexpr std::uint32_t kSampleSheetFile = 62186;  ///< the sample data as a sheet
inline constexpr std::uint32_t kSampleCsvFile = 62187;    ///< the sample data as CSV
inline constexpr std::uint32_t kSampleMissing = 42200;    ///< no sample data file found
inline constexpr std::uint32_t kSampleNotOpened = 42201;  ///< no program opened the file
// Deleting persons from the persons palette.
inline constexpr std::uint32_t kDeleteOrphansQuestion = 53;
inline constexpr std::uint32_t kDeleteRecordsQuestion = 529;
inline constexpr std::uint32_t kAffectsAllChartsWarning = 942;
inline constexpr std::uint32_t kDeletePersonsStep = 717; ///< "Delete person(s)"
// The track changes panel's steps.
inline constexpr std::uint32_t kAcceptStep = 388; ///< "Accept"
inline constexpr std::uint32_t kRejectStep = 101; ///< "Reject"
inline constexpr std::uint32_t kEnableTrackingStep = 894;  ///< "Enable Track Changes"
inline constexpr std::uint32_t kDisableTrackingStep = 895; ///< "Disable Track Changes"
inline constexpr std::uint32_t kRejectAllStep = 896;       ///< "Reject All"
inline constexpr std::uint32_t kAcceptAllStep = 897;       ///< "Accept All"
} // namespace nmPanelCallbackText

/// A text of the panel answers in the loaded language.
QString panelCallbackString(std::uint32_t id);

} // namespace kvx
