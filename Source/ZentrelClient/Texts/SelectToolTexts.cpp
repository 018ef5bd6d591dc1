#include "ZentrelClient/Texts/SelectToolTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration selectToolTextsRegistration(
    kClientStringTable,
    {
        {nmSelectToolText::kAskOtherLink,
         "The link \"%1\" is not a web page, an e-mail address or a document, and the program "
         "that opens it is not known to Zentrel.\n\nOpen it with the program your desktop "
         "chooses?"},
        {nmSelectToolText::kLocalLinkRefused,
         "The link \"%1\" names a file that is not a document Zentrel opens (a program, a "
         "script or a folder). It was not opened."},
        {nmSelectToolText::kLinkFailed, "The link \"%1\" could not be opened."},
    });

} // namespace

QString selectToolString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
