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
                            {kChartsLabel, "Charts of the project:"},
                        });

} // namespace

QString projectPropsString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
