#include "ZentrelClient/Texts/FormatTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration formatTextsRegistration(
    kClientStringTable,
    {
        {nmFormatText::kUnableToOpenLink, "Unable to open link"},
        {nmFormatText::kObjectSheetTitle, "Object Properties"},
        {nmFormatText::kStationerySheetTitle, "Stationery Properties"},
        {nmFormatText::kCommentFontSheet, "Comment Font Properties"},
        {nmFormatText::kSelectFieldsCaption, "Select Fields"},
        {nmFormatText::kFontSheet, "Font Properties"},
        {nmFormatText::kFontColorCaption, "Font Color"},
        {nmFormatText::kEditHyperlinkStep, "Edit Hyperlink"},
        {nmFormatText::kFieldFillCaption, "Field Fill Color"},
        {nmFormatText::kFieldBorderChoices + 0, "No Border"},
        {nmFormatText::kFieldBorderChoices + 1, "Top Border"},
        {nmFormatText::kFieldBorderChoices + 2, "Bottom Border"},
        {nmFormatText::kFieldBorderChoices + 3, "Left Border"},
        {nmFormatText::kFieldBorderChoices + 4, "Right Border"},
        {nmFormatText::kFieldBorderChoices + 5, "Top and Bottom Border"},
        {nmFormatText::kFieldBorderChoices + 6, "All Borders"},
        {nmFormatText::kFieldBorderChoices + 7, "Outside Borders"},
        {nmFormatText::kFieldBorderChoices + 8, "Thick Outside Borders"},
    });

} // namespace

QString formatString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
