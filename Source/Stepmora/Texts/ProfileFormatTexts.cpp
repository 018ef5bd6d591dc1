#include "Stepmora/Texts/ProfileFormatTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmProfileFormatText {
namespace {

const zt::platform::StringTableRegistration profileFormatTexts(nmSheetText::kLibrary, {
    {kSheetCaption, "Composite Profile Format"},
    {kShowProfileName, "&Show profile name"},
    {kFont, "&Font..."},
    {kFontSheetCaption, "Profile Name Font"},
});

} // namespace

QString profileFormatString(std::uint32_t id)
{
    return nmSheetText::sheetString(id);
}

} // namespace kvx::nmProfileFormatText
