#include "ZentrelClient/Texts/SearchEditTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

using namespace nmSearchEditText;

const zt::platform::StringTableRegistration searchEditTextsRegistration(
    kClientStringTable,
    {
        {kDefineSearchStep, "Define Search"},
        {kDefaultName, "Unnamed"},
        {kAddPersonStep, "Add person"},
        {kModifySearchStep, "Modify Search Settings"},
        {kModifyCaption, "Search Settings"},
        {kModifyPrompt, "The fields the search results show, in their order:"},
        {kNoColumns, "Choose at least one field for the search results."},
    });

} // namespace

QString searchEditString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
