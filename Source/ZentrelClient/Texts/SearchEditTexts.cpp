#include "ZentrelClient/Texts/SearchEditTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmSearchEditText;

const zt::platform::StringTableRegistration searchEditTextsRegistration(
    kClientStringTable,
    {
        {kDefaultName, "Unnamed"},
        {kAddPersonStep, "Add person"},
        {kModifySearchStep, "Modify Search panel"},
    });

} // namespace

QString searchEditString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
