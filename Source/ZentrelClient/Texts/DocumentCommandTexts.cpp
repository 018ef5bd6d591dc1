#include "ZentrelClient/Texts/DocumentCommandTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace dt = nmDocumentText;

const zt::platform::StringTableRegistration documentCommandTexts(
    kClientStringTable,
    {
        {dt::kChartNameFormat, "Chart%d"},
        {dt::kNameIsEmpty, "Name is empty"},
        {dt::kShowWord, "Show"},
        {dt::kHideWord, "Hide"},
        {dt::kGridWord, "Grid"},
        {dt::kRulerWord, "Ruler"},
        {dt::kDefineFieldsStep, "Define Fields"},
        {dt::kRecalculateStep, "Recalculate formulas"},
        {dt::kAutoRecalcStep, "Change autorecalculate state"},
        {dt::kFieldDefsLocked,
         "The author of this chart has locked field definitions. Field definitions cannot be "
         "added, deleted or modified."},
        {dt::kOrgUnitField, "OrgUnit Field"},
        {dt::kHeadcountField, "Headcount"},
        {dt::kCreatingOrgUnitChart, "Creating OrgUnit Chart..."},
        {dt::kRefreshTrackingList,
         "You are attempting to refresh the data while tracking changes. This action will clear "
         "the change list in the 'Track Changes' panel.\n\nClick 'OK' if you would like to "
         "continue with the refresh and clear the change list. You can create a backup by "
         "choosing the 'Create backup' option."},
        {dt::kRefreshTrackingAndStaging,
         "You are attempting to refresh the data while tracking changes and with entries in the "
         "Staging Panel. This action will clear the change list in the Track Changes panel and "
         "the entries in the Staging Panel.\n\nClick OK if you would like to continue with the "
         "refresh and clear the change list and the Staging Panel. You can create a backup by "
         "choosing the Create backup option."},
        {dt::kRefreshStaging,
         "You are attempting to refresh the data with entries in the Staging Panel. This action "
         "will clear the entries in the Staging panel.\n\nClick OK if you would like to "
         "continue with the refresh and clear the Staging Panel list. You can create a backup by "
         "choosing the Create backup option."},
        {dt::kShowCommentsStep, "Show Comments"},
        {dt::kPhotoFieldName, "Photo"},
        {dt::kNewChartStep, "New Chart"},
        {dt::kNewChartTitle, "New Chart"},
        {dt::kChartNameLabel, "Chart name:"},
        {dt::kCopyBranchOption, "Start with the branch below the selected box"},
        {dt::kChartNotMade, "The chart %1 could not be made. The file was left as it was."},
        {dt::kReloadFailed,
         "%1 could not be read again, so the changes were not discarded: the chart stays as "
         "it is."},
        {dt::kFormulaCycle,
         "The formulas of these fields use each other in a circle: %1. No field was changed."},
        {dt::kFieldNameEmpty, "A field needs a name. No field was changed."},
        {dt::kFieldNameTaken, "Two fields would be named %1. No field was changed."},
    });

} // namespace

QString documentText(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(kClientStringTable), id);
}

} // namespace kvx
