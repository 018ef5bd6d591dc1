#include "ZentrelClient/Texts/ViewHandlerTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmViewHandlerText;

const zt::platform::StringTableRegistration viewHandlerTextsRegistration(
    kClientStringTable, {{kOrderMenu, "&Order"}, {kHyperlinkMenu, "H&yperlink"}});

} // namespace
} // namespace kvx
