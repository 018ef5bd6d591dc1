#include "Stepmora/Texts/TextPageTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "Stepmora/Texts/SheetTexts.h"

namespace kvx::nmTextPageText {
namespace {

const zt::platform::StringTableRegistration textPageTexts(nmSheetText::kLibrary, {
    {kSampleText, "AaBbCc"},
    {kFontStyles, "Normal\nItalic\nBold\nBold Italic"},
    {kInvalidFace, "Invalid font name."},
    {kInvalidStyle, "Invalid font style."},
    {kNoLimit, "None"},
    {kCenterTip, "Center Alignment"},
    {kTwoLines, "2 Lines"},
    {kThreeLines, "3 Lines"},
    {kFourLines, "4 Lines"},
    {kTreeFontCaption, "Tree Font Properties"},
    {kLeftTip, "Left Alignment"},
    {kRightTip, "Right Alignment"},
    {kTopTip, "Top Alignment"},
    {kBottomTip, "Bottom Alignment"},
    {kStagingFontCaption, "Staging Area Font Properties"},
    {kFontPage, "Font"},
    {kFaceLabel, "F&ont:"},
    {kStyleLabel, "Font St&yle:"},
    {kSizeLabel, "Si&ze:"},
    {kColorLabel, "Font &Color: "},
    {kUnderline, "&Underline"},
    {kStrikeOut, "Stri&ke-Out"},
    {kAlignmentPage, "Alignment"},
    {kHorizontalGroup, "&Horizontal Alignment:"},
    {kVerticalGroup, "&Vertical Alignment:"},
    {kWordWrap, "&Word Wrap"},
    {kLimitLabel, "&Limit:"},
    {kTextColor, "Text Color"},
});

} // namespace

QString textPageString(std::uint32_t id)
{
    return zt::platform::loadString(QString::fromLatin1(nmSheetText::kLibrary), id);
}

} // namespace kvx::nmTextPageText
