#pragma once
// The texts of the field assignment between charts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmFieldMappingText {

inline constexpr std::uint32_t kMapOneField = 5365;
inline constexpr std::uint32_t kIncompatibleTypes = 5366;
/// The caption of the assignment's messages.
inline constexpr std::uint32_t kCaption = 64000;

QString fieldMappingString(std::uint32_t id);

} // namespace kvx::nmFieldMappingText
