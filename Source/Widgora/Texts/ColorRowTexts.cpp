#include "Widgora/Texts/ColorRowTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmColorRowText {
namespace {

// "Transparent", "More Fill Colors..." and "Fill Effects..." are the pickers' own texts.
const zt::platform::StringTableRegistration colorRowTexts(nmWidgoraText::kLibrary, {
    {kMoreColors, "More Colors..."},
    {kMoreLineColors, "More Line Colors..."},
    {kNoLine, "No Line"},
    {kLineColor, "Line Color"},
    {kMoreBorderColors, "More Border Colors..."},
    {kBorderColor, "Border Color"},
    {kMoreTextColors, "More Text Colors..."},
    {kMoreShadowColors, "More Shadow Colors..."},
    {kMoreHighlightColors, "More HighLight Colors..."},
});

} // namespace

QString colorRowString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmColorRowText
