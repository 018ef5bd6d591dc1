#include "Stepmora/Texts/ChartSheetTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmChartSheetText {
namespace {

const zt::platform::StringTableRegistration chartSheetTexts(nmSheetText::kLibrary, {
    {kChartProperties, "Chart Properties"},
    {kOrientationPage, "Orientation"},
    {kLegendProperties, "Legend Properties"},
    {kAuto, "A&uto"},
    {kTopToBottom, "Top to botto&m"},
    {kBottomToTop, "&Bottom to top"},
    {kLeftToRight, "&Left to right"},
    {kRightToLeft, "&Right to left"},
    {kAlignTop, "Align To&p"},
    {kAlignMiddle, "Align Mi&ddle"},
    {kAlignBottom, "Align B&ottom"},
    {kAlignLeft, "Align L&eft"},
    {kAlignCenter, "Align &Center"},
    {kAlignRight, "Align R&ight"},
    {kKeyColumn, "Key"},
    {kEntryColumn, "Entry"},
    {kMoveUpTip, "Move selected legend item up"},
    {kMoveDownTip, "Move selected legend item down"},
    {kDeleteQuestion, "Do you want to permanently delete this key?"},
    {kFormatKeyTitle, "Format Legend Key Properties"},
    {kFormatEntryTitle, "Format Legend Entry Properties"},
    {kChartOrientation, "Chart Orientation"},
    {kPeerAlignment, "Peer Alignment"},
    {kLegendPage, "Legend"},
    {kAdd, "&Add"},
    {kDelete, "&Delete"},
    {kFormatKey, "Format &Key..."},
    {kFormatEntry, "&Format Entry..."},
    {kNewEntry, "New entry"},
    {kAdvancedPage, "Advanced"},
    {kEnableCollapse, "&Enable Expand/Collapse of branches"},
    {kUniformSizing, "Use uniform &box sizing"},
    {kMaxWidth, "&Max width"},
    {kMergeCells, "Merge multi-&field cells"},
    {kInchUnit, "[inch]"},
    {kWidthRefused, "Please enter correct real number greater than 0.0"},
    {kUniformWarning, "Turning on uniform box sizing disables the box\r\nsizing tab in the box "
                      "properties dialog.\r\n\r\nYou will not be able to modify individual box\r\n"
                      "sizes until you turn off uniform box sizing."},
});

} // namespace

QString chartSheetString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmSheetText::kLibrary), id);
}

} // namespace kvx::nmChartSheetText
