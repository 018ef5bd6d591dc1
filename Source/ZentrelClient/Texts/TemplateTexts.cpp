#include "ZentrelClient/Texts/TemplateTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace tt = nmTemplateText;

const zt::platform::StringTableRegistration templateTextsRegistration(
    kClientStringTable,
    {
        {tt::kMatchFields,
         "The template %1 is applied to the chart %2. Its parts that show fields are matched "
         "to the chart's fields of the same names. Apply the template?"},
        {tt::kMatchFieldsCaption, "Apply Template"},
    });

} // namespace
} // namespace kvx
