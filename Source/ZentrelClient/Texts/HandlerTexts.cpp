#include "ZentrelClient/Texts/HandlerTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmHandlerText;

const zt::platform::StringTableRegistration handlerTextsRegistration(
    kClientStringTable, {{kUnanchor, "Unanchor"},
                         {kAnchor, "Anchor"},
                         {kAddLabels, "Add Labels"},
                         {kDeleteLabels, "Delete Connector Labels"},
                         {kEditLabel, "Edit Connector Label"},
                         {kLabelMenu, "La&bel"},
                         {kCommentMenu, "Co&mment"},
                         {kAnchorMenu, "Ancho&r"},
                         {kOrderMenu, "&Order"},
                         {kHyperlinkMenu, "H&yperlink"}});

} // namespace

QString handlerString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
