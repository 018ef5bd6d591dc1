#include "Widgora/Texts/AdvProfileTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmAdvProfileText {
namespace {

const zt::platform::StringTableRegistration advProfileTexts(nmWidgoraText::kLibrary, {
    {kCaption, "Advanced Profile Settings"},
    {kShowGrid, "Show &Grid"},
    {kExcludeFromSelector, "&Exclude from profile selector"},
    {kShowForTopBox, "&Display profile for top box if no box is selected"},
});

} // namespace

QString advProfileString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmAdvProfileText
