#include "ZentrelClient/Texts/PhotoManagerCommandTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmPhotoManagerCommandText;

const zt::platform::StringTableRegistration photoManagerCommandTextsRegistration(
    kClientStringTable,
    {
        {kPhotoManagerStep, "Photo manager changes"},
    });

} // namespace

QString photoManagerCommandString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
