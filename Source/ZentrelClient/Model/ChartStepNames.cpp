#include "ZentrelClient/Model/ChartStepNames.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

/// The main program's table (the library's texts are kept under its name).
constexpr const char *chartStepNamesTable = "ZentrelClient";

const zt::platform::StringTableRegistration
    stepNames(chartStepNamesTable,
              {
                  {nmChartStep::kInsertComment, "Insert comment"},
                  {nmChartStep::kNewSubChartName, "Sub-chart%d"},
                  {nmChartStep::kObjectPlacement, "Change object placement"},
                  {nmChartStep::kSortBoxes, "Sort boxes"},
                  {nmChartStep::kReconnectSubCharts, "Reconnect sub-chart(s)"},
                  {nmChartStep::kInsertSubChartBreak, "Insert sub-chart break(s)"},
                  {nmChartStep::kInsertAuxLine, "Insert auxiliary line"},
                  {nmChartStep::kInsertFloatingObject, "Insert floating object"},
                  {nmChartStep::kCreateNewBox, "Create new box"},
                  {nmChartStep::kBoxSize, "Change box size"},
                  {nmChartStep::kChartRules, "Chart Rules"},
                  {nmChartStep::kMoveSelected, "Move selected objects"},
                  {nmChartStep::kDeleteObjects, "Delete object(s)"},
                  {nmChartStep::kUnanchorObjects, "Unanchor object(s)"},
                  {nmChartStep::kChartOffset, "Change chart offset"},
                  {nmChartStep::kPageSize, "Change page size"},
                  {nmChartStep::kRenameSubChart, "Rename sub-chart"},
                  {nmChartStep::kRenameChart, "Rename chart"},
                  {nmChartStep::kDeleteChart, "Delete chart"},
                  {nmChartStep::kChangeOrder, "Change order"},
                  {nmChartStep::kChangeProperties, "Change properties"},
                  {nmChartStep::kInvalidFieldName, "--invalid name--"},
                  {nmChartStep::kAcceptAllChanges, "Accept all changes"},
              });

} // namespace

QString chartStepName(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(chartStepNamesTable), id);
}

} // namespace kvx
