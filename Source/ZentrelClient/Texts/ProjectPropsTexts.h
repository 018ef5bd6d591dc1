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
inline constexpr std::uint32_t kChartsLabel = 75308;
} // namespace nmProjectPropsText

QString projectPropsString(std::uint32_t id);

} // namespace kvx
