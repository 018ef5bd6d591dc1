#include "ZentrelClient/Texts/ViewCommandTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace vct = nmViewCommandText;

const zt::platform::StringTableRegistration
    viewCommandTexts(kClientStringTable, {
                                             {vct::kShowLevelsTitle, "Show Levels"},
                                             {vct::kShowBranchStep, "Show branch"},
                                             {vct::kChangeBindingStep, "Change binding"},
                                             {vct::kActionMenu, "&Action"},
                                             {vct::kBindToMenu, "&Bind To"},
                                             {vct::kChartPropertiesMenu, "Chart Propert&ies"},
                                         });

} // namespace

QString nmViewCommandText::text(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
