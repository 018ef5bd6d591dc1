#include "ZentrelClient/Texts/SplitTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration splitTextsRegistration(
    kClientStringTable,
    {
        {nmSplitText::kCaption, "Create sub-charts"},
        {nmSplitText::kCreateLabel, "Create Sub-charts:"},
        {nmSplitText::kEvery, "&Every"},
        {nmSplitText::kUsingField, "&Using Field"},
        {nmSplitText::kAtLevel, "At &Level"},
        {nmSplitText::kLevelHint, "Enter level numbers separated by commas"},
        {nmSplitText::kCondition, "&Condition"},
        {nmSplitText::kDefineCondition, "Defi&ne Condition..."},
        {nmSplitText::kBranchAtLeast, "&Break only if branch has at least"},
        {nmSplitText::kOrMoreBoxes, "or more boxes."},
        {nmSplitText::kNameLabel, "Name Sub-charts:"},
        {nmSplitText::kFromField, "From Field:"},
        {nmSplitText::kNumbered, "<Numbered>"},
        {nmSplitText::kApplyTo, "Apply to:"},
        {nmSplitText::kEntireChart, "En&tire chart"},
        {nmSplitText::kActiveSubChart, "&Active sub-chart"},
        {nmSplitText::kSelection, "&Selection"},
        {nmSplitText::kShowPanel, "Show Sub-chart panel"},
        {nmSplitText::kInvalidLevels, "Please enter valid level(s)"},
        {nmSplitText::kBranchRange, "The number of boxes must be between %1 and %2."},
        {nmSplitText::kConditionCaption, "Condition"},
        {nmSplitText::kConstants, "Co&nstants..."},
        {nmSplitText::kCannotSplitLevel, "The chart cannot be split at this level"},
        {nmSplitText::kNoPositions, "Cannot split - no positions have been found"},
    });

} // namespace

QString splitString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
