#include "ZentrelClient/Texts/ProjectPropsTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmProjectPropsText;

const zt::platform::StringTableRegistration projectPropsTextsRegistration(
    kClientStringTable, {
                            {kCaption, "Project Properties"},
                            {kStepName, "Project properties"},
                            {kSummaryTab, "Summary"},
                            {kContentsTab, "Contents"},
                            {kTitleLabel, "&Title:"},
                            {kCompanyLabel, "&Company:"},
                            {kManagerLabel, "&Manager:"},
                            {kContactLabel, "Contact &info:"},
                            {kCommentsLabel, "C&omments:"},
                            {kUnknownTime, "(unknown)"},
                            {kSizeFormat, "%1KB (%2 bytes)"},
                            {kUnknownType, "Unknown"},
                            {kChartsSection, "Charts"},
                            {kDirectoriesSection, "Directories"},
                            {kProfilesSection, "Profiles"},
                            {kReportsSection, "Reports"},
                            {kBoxesFormat, " (Boxes:%1"},
                            {kSubChartsFormat, ", Sub-charts:%1)"},
                            {kGeneralTab, "General"},
                            {kTypeLabel, "Type:"},
                            {kLocationLabel, "Location:"},
                            {kSizeLabel, "Size:"},
                            {kCreatedLabel, "Created:"},
                            {kModifiedLabel, "Modified:"},
                            {kAccessedLabel, "Accessed:"},
                            {kAttributesLabel, "Attributes:"},
                            {kReadOnlyLabel, "Read-only"},
                            {kHiddenLabel, "Hidden"},
                            {kArchiveLabel, "Archive"},
                            {kSystemLabel, "System"},
                            {kCustomLabel, "Custom:"},
                            {kLockFieldDefs, "&Lock Field Definitions"},
                            {kGeneralStepName, "Project Properties"},
                            {kAuthorLabel, "&Author:"},
                            {kAuthorEmailLabel, "Author &E-mail:"},
                            {kScenarioLabel, "Scenario:"},
                            {kRecordsLabel, "Records :"},
                            {kOrphansLabel, "Orphans :"},
                            {kContentsLabel, "Project Contents:"},
                            {kInvalidName, "--invalid name--"},
                            {607, "Zentrel 4 Chart"},
                            {608, "Zentrel 4 Template"},
                            {609, "Zentrel Plug-in 2.0 Chart"},
                            {610, "Zentrel Plug-in 2.0 XML Chart"},
                            {611, "Zentrel 5 Chart"},
                            {612, "Zentrel 5 Template"},
                            {613, "Zentrel Plug-in 5 Chart"},
                            {614, "Zentrel Plug-in 5 XML Chart"},
                            {651, "Zentrel 6 Chart"},
                            {653, "Zentrel 6 Template"},
                            {738, "Zentrel Plug-in 6 Chart"},
                            {663, "Zentrel 6 XML Chart"},
                            {700, "Zentrel 7 Chart"},
                            {701, "Zentrel 7 Template"},
                            {704, "Zentrel Plug-in 7 Chart"},
                            {725, "Zentrel 7 XML Chart"},
                            {29, "Zentrel 8 Chart"},
                            {803, "Zentrel 8 Template"},
                            {804, "Zentrel Plug-in 8 Chart"},
                            {805, "Zentrel 8 XML Chart"},
                            {984, "Zentrel 9 Chart"},
                            {985, "Zentrel 9 Template"},
                            {986, "Zentrel Plug-in 9 Chart"},
                            {987, "Zentrel 9 XML Chart"},
                            {1001, "Veltrane Zentrel 2012 Chart"},
                            {1003, "Veltrane Zentrel 2012 Template"},
                            {1004, "Veltrane Zentrel 2012 Plug-in Chart"},
                            {1005, "Veltrane Zentrel 2012 XML Chart"},
                            {1022, "Veltrane Zentrel V11 Chart"},
                            {1023, "Veltrane Zentrel V11 Template"},
                            {1024, "Veltrane Zentrel Plug-in V11 Chart"},
                            {1025, "Veltrane Zentrel V11 XML Chart"},
                        });

} // namespace

QString projectPropsString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
