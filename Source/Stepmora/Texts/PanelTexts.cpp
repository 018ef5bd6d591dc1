#include "Stepmora/Texts/PanelTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmPanelText {
namespace {

const zt::platform::StringTableRegistration panelTexts(nmSheetText::kLibrary, {
    {kShowSubBoxes, "S&how Sub-box Properties"},
    {kSubBoxSelection, "Selection"},
    {kAllSubBoxes, "All Sub-boxes"},
    {kDefaultForNewLines, "Default &for new lines"},
    {kDefaultForNewObjects, "Default &for new objects"},
    {kSelection, "&Selection"},
    {kActiveSubChart, "&Active sub-chart"},
    {kEntireChart, "En&tire chart"},
    {kApplyTo, "Apply to:"},
    {kEntireBox, "&Entire Box"},
});

} // namespace

QString panelString(std::uint32_t id)
{
    return nmSheetText::sheetString(id);
}

} // namespace kvx::nmPanelText
