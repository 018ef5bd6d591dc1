#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration contextMenuTexts(
    kClientStringTable,
    {
        {nmContextMenuText::kSelectTitle, "Select Controller Context"},
        {nmContextMenuText::kSelectNothingTitle, "Select Controller Sub-chart Context"},
        {nmContextMenuText::kCommentTitle, "Comment Context"},
        {nmContextMenuText::kTextEditTitle, "Text Edit Controller Context"},
        {nmContextMenuText::kAutoTextMenu, "Auto Te&xt"},
        {nmContextMenuText::kBoxTitle, "Box Context"},
        {nmContextMenuText::kFreeTextTitle, "Free Text Controller Context"},
        {nmContextMenuText::kFreePictureTitle, "Free Picture Controller Context"},
        {nmContextMenuText::kVisibilityMenu, "&Visibility"},
    });

} // namespace

QString nmContextMenuText::text(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
