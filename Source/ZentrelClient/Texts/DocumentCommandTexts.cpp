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
        {dt::kShowCommentsStep, "Show Comments"},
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
