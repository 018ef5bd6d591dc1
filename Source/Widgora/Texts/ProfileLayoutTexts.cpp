#include "Widgora/Texts/ProfileLayoutTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmProfileLayoutText {
namespace {

const zt::platform::StringTableRegistration profileLayoutTexts(nmWidgoraText::kLibrary, {
    {kWidthColumn, "Width"},
    {kCaption, "Composite Profile Layout"},
    {kRows, "&Rows"},
    {kColumns, "&Columns"},
    {kEditColumns, "Edit Columns"},
    {kFixedWidth, "&Use fixed width columns"},
    {kWidthFormat, "%1 %"},
});

} // namespace

QString profileLayoutString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmProfileLayoutText
