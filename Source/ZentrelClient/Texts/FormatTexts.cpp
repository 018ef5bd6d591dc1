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
    });

} // namespace

QString formatString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
