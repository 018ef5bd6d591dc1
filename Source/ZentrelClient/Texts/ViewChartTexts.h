#pragma once
// The texts of the chart window's commands on the chart and the project (deleting and
// renaming the chart, protecting the project with a password), in the main program's table
// (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmViewChartText {
inline constexpr std::uint32_t kProtectMenu = 291;     ///< "&Protect Project"
inline constexpr std::uint32_t kUnprotectMenu = 300;   ///< "Unp&rotect Project..."
inline constexpr std::uint32_t kNameExists = 387;      ///< another chart has the name
inline constexpr std::uint32_t kOnlyChart = 555;       ///< the last chart is not deleted
inline constexpr std::uint32_t kBadName = 624;         ///< an empty name
inline constexpr std::uint32_t kClearsTracking = 941;  ///< the deletion ends the tracking
inline constexpr std::uint32_t kWrongPassword = 33026; ///< "The password is incorrect."

inline constexpr std::uint32_t kDeleteQuestion = 41800; ///< "%1": the chart's name
inline constexpr std::uint32_t kRenameCaption = 41801;
inline constexpr std::uint32_t kNameLabel = 41802;
inline constexpr std::uint32_t kProtectCaption = 41803;
inline constexpr std::uint32_t kUnprotectCaption = 41804;
inline constexpr std::uint32_t kPasswordLabel = 41805;
inline constexpr std::uint32_t kConfirmLabel = 41806;
inline constexpr std::uint32_t kPasswordsDiffer = 41807;
inline constexpr std::uint32_t kEmptyPassword = 41808;
} // namespace nmViewChartText

/// The text of `id` (nmViewChartText) in the user interface's language.
QString viewChartString(std::uint32_t id);

} // namespace kvx
