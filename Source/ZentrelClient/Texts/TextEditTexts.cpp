#include "ZentrelClient/Texts/TextEditTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration textEditTextsRegistration(
    kClientStringTable,
    {
        {nmTextEditText::kSheetTitle, "Text Properties"},
        {nmTextEditText::kChangeLink, "Change link"},
        {nmTextEditText::kFieldFillStep, "field fill color"},
        {nmTextEditText::kFieldBorderStep, "field border"},
        {nmTextEditText::kTextRefused,
         "The text you typed is not a value this field can hold. The field keeps its value; "
         "correct the text or press Ctrl+Z to take your typing back."},
        {nmTextEditText::kTextRefusedCaption, "Edit text"},
        {nmTextEditText::kTextDropped,
         "The text you typed is not a value this field can hold, and the edit had to end. The "
         "field keeps its value."},
    });

} // namespace

QString textEditString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
