#include "ZentrelClient/Texts/RibbonFrameTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmRibbonFrameText;

const zt::platform::StringTableRegistration ribbonFrameTextsRegistration(
    kClientStringTable,
    {
        {kMinimizeRibbon, "Mi&nimize the Ribbon"},
    });

} // namespace

QString ribbonFrameString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
