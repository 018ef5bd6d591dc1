#include "Widgora/FieldMapping/FieldMappingTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmFieldMappingText {
namespace {

const zt::platform::StringTableRegistration fieldMappingTexts(nmWidgoraText::kLibrary, {
    {kMapOneField, "You must map at least one field in order to apply a template"},
    {kIncompatibleTypes,
     "This template cannot be applied because your field mappings include incompatible field "
     "types"},
    {kCaption, "Field Mapping"},
});

} // namespace

QString fieldMappingString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmFieldMappingText
