#include "Widgora/Texts/PickerTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Widgora/Texts/WidgoraTexts.h"

namespace kvx::nmPickerText {
namespace {

const zt::platform::StringTableRegistration pickerTexts(nmWidgoraText::kLibrary, {
    {kMoreColors, "More Colors..."},
    {kTransparent, "Transparent"},
    {kMoreFillColors, "More Fill Colors..."},
    {kFillEffects, "Fill Effects..."},
    {kFillEffectsCaption, "Fill Effects"},
    {kSampleLabel, "Sample:"},
    {kCustomColorCaption, "Colors"},
    {kRecentColors, "Recent Colors"},
    {kNoColor, "No Color"},
    {kLineWidthCaption, "Custom Line Width"},
    {kLineWidthLabel, "Line &Width [pt]:"},
    {kLineWidthRange, "The number must be between %1 and %2. Try again by entering a number in this range."},
    {kLineWidthNotNumber, "Please enter a number."},
});

} // namespace

QString pickerString(std::uint32_t id)
{
    return nmWidgoraText::widgoraString(id);
}

} // namespace kvx::nmPickerText
