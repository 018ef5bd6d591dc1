#pragma once
// The texts of the one-property dialogs (the spacing dialog), registered under the wizards
// library's name with the sheets' texts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmDialogText {

inline constexpr std::uint32_t kSpacingInches = 4047; ///< the spacing dialog's caption
inline constexpr std::uint32_t kSpacingMm = 4398;     ///< its caption in a metric locale

// The library's own texts of these dialogs (block 81050 to 81099).
inline constexpr std::uint32_t kManagerSpacing = 81050;
inline constexpr std::uint32_t kCoWorkerSpacing = 81051;
inline constexpr std::uint32_t kGroupSpacing = 81052;
inline constexpr std::uint32_t kApplyTo = 81053;
inline constexpr std::uint32_t kEntireChart = 81054;
inline constexpr std::uint32_t kActiveSubChart = 81055;
inline constexpr std::uint32_t kSelection = 81056;
inline constexpr std::uint32_t kRestoreDefaults = 81057;

/// A text of these dialogs in the loaded language; empty for an id they do not have.
QString dialogString(std::uint32_t id);

} // namespace kvx::nmDialogText
