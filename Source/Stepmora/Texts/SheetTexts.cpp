#include "Stepmora/Texts/SheetTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx::nmSheetText {
namespace {

const zt::platform::StringTableRegistration sheetTexts(kLibrary, {
    {kProperties, "Properties"},
    {kShadowPage, "Shadow"},
    {kBoxProperties, "Box Properties"},
    {kLineProperties, "Line Properties"},
    {kFontShadowPage, "Font Shadow"},
    {kApply, "Apply"},
    {kMm, "[mm]"},
    {kNoLineShadow, "This type of shadow can't be applied to line"},
    {kColorAndLinesPage, "Color and Lines"},
    {kFillGroup, "Fill"},
    {kBoxShapeLabel, "&Box Shape:"},
    {kFillColorLabel, "&Color:"},
    {kBorderGroup, "Border"},
    {kBorderStyleLabel, "B&order Style:"},
    {kDashedLabel, "&Dashed:"},
    {kBorderColorLabel, "Colo&r:"},
    {kShadowGroup, "Shadow"},
    {kShadowStyleLabel, "Shad&ow Style:"},
    {kDirectionLabel, "&Direction:"},
    {kShadowColorLabel, "Shadow &Color:"},
    {kHighlightColorLabel, "&Highlight Color:"},
    {kOffsetGroup, "Offset Shadow [pt]"},
    {kHorizontalLabel, "Horizontal:"},
    {kVerticalLabel, "Vertical:"},
    {kBoxSizingPage, "Box Sizing"},
    {kWidthGroup, "Width"},
    {kAutoWidth, "A&uto Width"},
    {kFixedWidth, "Fi&xed Width"},
    {kMinMaxWidth, "&Min/Max Width"},
    {kWidthLabel, "&Width:"},
    {kMaxWidthLabel, "M&ax Width:"},
    {kWidthNote, "When Auto Width is selected, all peers with this attribute will have the same width."},
    {kHeightGroup, "Height"},
    {kAutoHeight, "Aut&o Height"},
    {kMinHeight, "Minimum He&ight"},
    {kHeightLabel, "&Height:"},
    {kHeightNote, "When Auto Height is selected, all peers with this attribute will have the same height."},
    {kInch, "[inch]"},
    {kLineGroup, "Line"},
    {kLineWeightLabel, "Line &Weight:"},
    {kArrowsGroup, "Arrows"},
    {kArrowStyleLabel, "St&yle:"},
});

} // namespace

QString sheetString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(kLibrary), id);
}

} // namespace kvx::nmSheetText
