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
        {vgt::kCaption, "Manage Groups Properties"},
        {vgt::kNameLabel, "&Name:"},
        {vgt::kConditionLabel, "&Condition:"},
        {vgt::kOutsideLabel, "Boxes outside the group:"},
        {vgt::kOutsideGrey, "Gray them"},
        {vgt::kOutsideHide, "Hide them (the hierarchy kept)"},
        {vgt::kHideContent, "Hide their &contents"},
        {vgt::kBadCondition, "The condition cannot be read: %1"},
    });

} // namespace

QString viewGroupString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
