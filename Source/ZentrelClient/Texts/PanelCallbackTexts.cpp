#include "ZentrelClient/Texts/PanelCallbackTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmPanelCallbackText;

const zt::platform::StringTableRegistration panelCallbackTextsRegistration(
    kClientStringTable,
    {
        {kEditTreeStep, "Edit Tree"},
        {kModifyTreePanelStep, "Modify Tree panel"},
        {kModifyStagingPanelStep, "Modify Staging Area panel"},
        {kViewTemplatesFolder, "View"},
        {kSampleSheetFile, "Sample Zentrel Excel File.xls"},
        {kSampleCsvFile, "Sample Zentrel CSV File.csv"},
        {kSampleMissing, "The sample data file was not found in the folder \"%1\"."},
        {kSampleNotOpened, "No program could open the sample data file \"%1\"."},
        {kDeleteOrphansQuestion, "Are you sure you want to delete Orphans?"},
        {kDeleteRecordsQuestion, "Are you sure you want to delete the selected record(s)?"},
        {kAffectsAllChartsWarning,
         "This action will affect all charts. You will only be able to reject this change for "
         "the chart which has Track Changes enabled."},
        {kDeletePersonsStep, "Delete person(s)"},
        {kAcceptStep, "Accept"},
        {kRejectStep, "Reject"},
        {kEnableTrackingStep, "Enable Track Changes"},
        {kDisableTrackingStep, "Disable Track Changes"},
        {kRejectAllStep, "Reject All"},
        {kAcceptAllStep, "Accept All"},
    });

} // namespace

QString panelCallbackString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
