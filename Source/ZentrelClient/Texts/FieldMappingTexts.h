#pragma once
// The texts of the Field Mapping command, in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmFieldMappingText {

/// The undo step of a stored mapping of the fields' roles.
inline constexpr std::uint32_t kFieldMappingStep = 988;

QString fieldMappingString(std::uint32_t id);

} // namespace kvx::nmFieldMappingText
