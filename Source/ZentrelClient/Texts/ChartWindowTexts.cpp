#include "ZentrelClient/Texts/ChartWindowTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration
    chartWindowTextsRegistration(kClientStringTable,
                                 {
                                     {nmChartWindowText::kUndoStep, "&Undo %s"},
                                     {nmChartWindowText::kRedoStep, "&Redo %s"},
                                 });

} // namespace

QString chartWindowText(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
