#include "ZentrelClient/Texts/BranchStyleTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmBranchStyleText;

const zt::platform::StringTableRegistration branchStyleTextsRegistration(
    kClientStringTable, {
                            {kChangeChartStyle, "Change chart style"},
                            {kChangeDefaultStyle, "Change default chart style"},
                            {kOptimizingCaption, "Optimizing Branch Style"},
                            {kChartSection, "Chart Styles:"},
                            {kAssistantSection, "Assistant Styles"},
                            {kCoManagerSection, "Co-Manager Styles"},
                            {kAdvancedSection, "Advanced Styles"},
                        });

} // namespace

QString branchStyleString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
