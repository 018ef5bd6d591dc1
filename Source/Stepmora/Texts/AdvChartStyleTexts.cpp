#include "Stepmora/Texts/AdvChartStyleTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmAdvChartStyleText {
namespace {

const zt::platform::StringTableRegistration advChartStyleTexts(nmSheetText::kLibrary, {
    {kCaption, "Advanced Chart Styles"},
    {kLineForm, "&Multi-column line"},
    {kTreeForm, "Multi-column &tree"},
    {kLeft, "&Left"},
    {kCenter, "C&enter"},
    {kRight, "&Right"},
    {kBanding, "Maintain &banding"},
    {kStylesSection, "Advanced Styles"},
    {kAlignmentSection, "Alignment"},
    {kMaximumSection, "Maximum number of boxes per row"},
    {kLineStatus, "Multi Column Pair"},
    {kTreeStatus, "Multi Column Line"},
    {kLeftStatus, "Align Left"},
    {kCenterStatus, "Align Center"},
    {kRightStatus, "Align Right"},
    {kDefaultStatus, "MultiColumn"},
});

} // namespace

QString advChartStyleString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmSheetText::kLibrary), id);
}

} // namespace kvx::nmAdvChartStyleText
