#include "ZentrelClient/Texts/ViewTemplateTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmViewTemplateText;

const zt::platform::StringTableRegistration viewTemplateTextsRegistration(
    kClientStringTable,
    {
        {kApplyTitle, "Apply Template"},
        {kFilter, "Template Files (*.ztxt)|*.ztxt|All Files (*.*)|*.*||"},
        {kPageSetupStep, "Change page setup"},
        {kApplyStep, "Apply Template"},
        {kNotATemplate, "\"%1\" is not a template file or it is damaged. The chart was not "
                        "changed."},
    });

} // namespace

QString viewTemplateString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
