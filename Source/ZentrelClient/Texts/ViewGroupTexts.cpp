#include "ZentrelClient/Texts/ViewGroupTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace vgt = nmViewGroupText;

const zt::platform::StringTableRegistration viewGroupTextsRegistration(
    kClientStringTable,
    {
        {vgt::kGroupBase, "Group"},
        {vgt::kEnterName, "Please enter a group name."},
        {vgt::kNameTaken, "Group \"%1\" already exists. Please enter a unique group name."},
    });

} // namespace

QString viewGroupString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
