#pragma once
// The texts of the format sheets' scope panel (the strip under the pages), registered under
// the wizards library's name when the library loads.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmPanelText {

inline constexpr std::uint32_t kShowSubBoxes = 4488;
inline constexpr std::uint32_t kSubBoxSelection = 4491;
inline constexpr std::uint32_t kAllSubBoxes = 4492;
inline constexpr std::uint32_t kDefaultForNewLines = 4326;
inline constexpr std::uint32_t kDefaultForNewObjects = 4327;
inline constexpr std::uint32_t kSelection = 4560;
inline constexpr std::uint32_t kActiveSubChart = 4561;
inline constexpr std::uint32_t kEntireChart = 4580;
inline constexpr std::uint32_t kApplyTo = 4581;
inline constexpr std::uint32_t kEntireBox = 4619;

QString panelString(std::uint32_t id);

} // namespace kvx::nmPanelText
