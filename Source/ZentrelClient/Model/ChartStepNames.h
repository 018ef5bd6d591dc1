#pragma once
// The names of the undo steps the chart model's operations on boxes, floating objects and
// sub-charts open, the name a new sub-chart gets and the name of a field without one, as texts
// of the main program's table by id. The Undo and Redo commands show the step names.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmChartStep {
inline constexpr std::uint32_t kInsertComment = 31;
inline constexpr std::uint32_t kNewSubChartName = 397; ///< "Sub-chart%d"
inline constexpr std::uint32_t kObjectPlacement = 435;
inline constexpr std::uint32_t kSortBoxes = 442;
inline constexpr std::uint32_t kRenameChart = 476;
inline constexpr std::uint32_t kDeleteChart = 507;
inline constexpr std::uint32_t kReconnectSubCharts = 446;
inline constexpr std::uint32_t kInsertSubChartBreak = 447;
inline constexpr std::uint32_t kInsertAuxLine = 448;
inline constexpr std::uint32_t kInsertFloatingObject = 449;
inline constexpr std::uint32_t kCreateNewBox = 450;
inline constexpr std::uint32_t kBoxSize = 453;
inline constexpr std::uint32_t kChartRules = 637;
inline constexpr std::uint32_t kMoveSelected = 467;
inline constexpr std::uint32_t kDeleteObjects = 474;
inline constexpr std::uint32_t kUnanchorObjects = 475;
inline constexpr std::uint32_t kChartOffset = 488;
inline constexpr std::uint32_t kPageSize = 510;
inline constexpr std::uint32_t kRenameSubChart = 518;
inline constexpr std::uint32_t kChangeOrder = 522;
inline constexpr std::uint32_t kChangeProperties = 708;
inline constexpr std::uint32_t kAcceptAllChanges = 9150;
inline constexpr std::uint32_t kInvalidFieldName = 9106; ///< "--invalid name--"
} // namespace nmChartStep

/// The text of one of those ids in the loaded language.
QString chartStepName(std::uint32_t id);

} // namespace kvx
