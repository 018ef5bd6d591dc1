#include "ZentrelClient/Texts/SummaryEditTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmSummaryEditText;

const zt::platform::StringTableRegistration summaryEditTextsRegistration(
    kClientStringTable,
    {
        {kEditSummaryStep, "Edit Summary"},
    });

} // namespace

QString summaryEditString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
