#include "Widgora/Texts/LinkTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmLinkText {
namespace {

const zt::platform::StringTableRegistration linkTexts(nmWidgoraText::kLibrary, {
    {kBrowseTip, "Click here to browse linked file"},
    {kInsertLink, "Insert Link"},
    {kAllFiles, "All Files (*.*)|*.*|"},
    {kCaption, "Hyperlink Properties"},
    {kTitleLabel, "&Title:"},
    {kLinkLabel, "&Link:"},
});

} // namespace

QString linkString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmLinkText
