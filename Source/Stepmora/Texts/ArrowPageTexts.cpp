#include "Stepmora/Texts/ArrowPageTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmArrowPageText {
namespace {

const zt::platform::StringTableRegistration arrowPageTexts(nmSheetText::kLibrary, {
    {kLabelName, "Sub-chart Name"},
    {kLabelNumber, "Sub-chart #"},
    {kLabelNameNumber, "Sub-chart Name | Sub-chart #"},
    {kLabelNumberName, "Sub-chart # | Sub-chart Name"},
    {kFontSheetCaption, "Sub-chart Arrow Font Properties"},
    {kNumberRefused, "Please enter an integer between 0 and 9999."},
    {kArrowsPage, "Sub-chart Arrows"},
    {kUseBoxColors, "&Use Box Colors"},
    {kFillColor, "&Fill Color:"},
    {kBorderColor, "&Border Color:"},
    {kShowLabel, "Show L&abel"},
    {kFont, "&Font..."},
    {kPositionLeft, "Position &Left"},
    {kPositionRight, "Position &Right"},
    {kAdvanced, "A&dvanced..."},
    {kNumberingCaption, "Advanced Sub-chart Arrows"},
    {kBase, "&Base:"},
    {kIncrement, "&Increment:"},
    {kSampleName, "Name"},
    {kSampleNumber, "#"},
    {kArrowKindTip, "Arrow %1"},
});

} // namespace

QString arrowPageString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmSheetText::kLibrary), id);
}

} // namespace kvx::nmArrowPageText
