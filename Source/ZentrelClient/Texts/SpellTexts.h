#pragma once
// The texts of the chart window's spelling check and of its options dialog, in the main
// program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmSpellText {
inline constexpr std::uint32_t kComplete = 95;     ///< "Spell check is complete."
inline constexpr std::uint32_t kReplaceStep = 492; ///< "Replace text on spelling"

inline constexpr std::uint32_t kDialogCaption = 43300; ///< "Spelling"
inline constexpr std::uint32_t kTextObjects = 43301;
inline constexpr std::uint32_t kCheckWhat = 43302;
inline constexpr std::uint32_t kEntireChart = 43303;
inline constexpr std::uint32_t kActiveSubChart = 43304;
inline constexpr std::uint32_t kSelection = 43305;
inline constexpr std::uint32_t kNotAvailable = 43306; ///< no checker is installed
inline constexpr std::uint32_t kFieldsLabel = 43307;
inline constexpr std::uint32_t kSelectFieldsCaption = 43310; ///< "Select Fields"
inline constexpr std::uint32_t kAvailableFields = 43311;
inline constexpr std::uint32_t kFieldsToCompare = 43312;
inline constexpr std::uint32_t kAdd = 43313;
inline constexpr std::uint32_t kRemove = 43314;
inline constexpr std::uint32_t kAddAll = 43315;
inline constexpr std::uint32_t kRemoveAll = 43316;
inline constexpr std::uint32_t kMoveUp = 43317;
inline constexpr std::uint32_t kMoveDown = 43318;
} // namespace nmSpellText

/// The text of `id` (nmSpellText) in the user interface's language.
QString spellString(std::uint32_t id);

} // namespace kvx
