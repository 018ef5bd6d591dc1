#include "ZentrelClient/Texts/FieldMappingTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration fieldMappingTextsRegistration(
    kClientStringTable, {{nmFieldMappingText::kFieldMappingStep, "Field Mapping"}});

} // namespace

QString nmFieldMappingText::fieldMappingString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
