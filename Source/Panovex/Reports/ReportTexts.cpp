#include "Panovex/Reports/ReportTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace Report {
namespace {

const zt::platform::StringTableRegistration reportTexts(
    "Panovex", {{ReportTexts::kInvalidFieldName, "--invalid name--"},
                {ReportTexts::kPredefinedReportName, "[Zentrel] %1"}});

} // namespace

QString ReportTexts::Text(std::uint32_t id)
{
    return kvx::panovexString(id);
}

} // namespace Report
