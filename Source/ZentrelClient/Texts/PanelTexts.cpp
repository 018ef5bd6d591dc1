#include "ZentrelClient/Texts/PanelTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmPanelText;

const zt::platform::StringTableRegistration panelTextsRegistration(
    kClientStringTable,
    {
        {kNotAvailableYet, "not available yet"},
        {kFirstCaption + 0, "Profile"},
        {kFirstCaption + 1, "Sub-charts"},
        {kFirstCaption + 2, "Reports"},
        {kFirstCaption + 4, "Directory"},
        {kFirstCaption + 5, "Templates"},
        {kFirstCaption + 6, "Find by Photo"},
        {kFirstCaption + 8, "Search"},
        {kFirstCaption + 10, "Tree"},
        {kFirstCaption + 11, "Comments"},
        {kFirstCaption + 12, "Summary"},
        {kFirstCaption + 13, "Track Changes"},
        {kFirstCaption + 14, "Staging Area"},
        {kFirstCaption + 15, "Views"},
        {kDeleteReportQuestion, "Are you sure you want to delete the report \"%s\"?"},
        {kCreateReportStep, "Create report"},
        {kDeleteReportStep, "Delete report"},
        {kSetReportStep, "Set report"},
        {kReportNameTaken,
         "A report name \"%s\" already exists, please enter a unique report name."},
        {kEnterReportName, "Please enter a report name"},
        {kSnapToChartStep, "Snap to chart"},
    });

} // namespace

QString panelString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
