#pragma once
// The texts of the legend-key tool and of the multi-record rows tool (their context menus,
// the tool's sheet title, the question and the step of a key's deletion), registered with
// the main program's texts. Ids 77400 to 77599 for the program's own; the question, the step
// and the sheet title keep the ids the program has always given them.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmLegendToolText {
inline constexpr std::uint32_t kLegendToolTitle = 330;  ///< "Legend controller"
inline constexpr std::uint32_t kDeleteKeyStep = 331;    ///< "Delete legend item"
inline constexpr std::uint32_t kDeleteKeyQuestion = 406; ///< "Do you want to permanently..."
inline constexpr std::uint32_t kInsertLegendStep = 664; ///< "Insert legend object"
inline constexpr std::uint32_t kLegendMenuTitle = 77400; ///< "Legen controller context"
inline constexpr std::uint32_t kRowsMenuTitle = 77401;   ///< "MRBChild Controller Context"
inline constexpr std::uint32_t kLegendPropertiesStep = 81920; ///< "Legend Properties"
inline constexpr std::uint32_t kChangeKeyStep = 407; ///< "Change legend properties"

/// The text of `id`.
QString legendToolString(std::uint32_t id);
} // namespace kvx::nmLegendToolText
