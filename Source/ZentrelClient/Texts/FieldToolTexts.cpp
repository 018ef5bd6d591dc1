#include "ZentrelClient/Texts/FieldToolTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration fieldToolTexts(
    kClientStringTable,
    {
        {nmFieldToolText::kDeleteFields, "Delete fields"},
        {nmFieldToolText::kPasteDate, "Paste date"},
        {nmFieldToolText::kPasteText, "Paste text"},
        {nmFieldToolText::kChangeFieldProperties, "Change field properties"},
        {nmFieldToolText::kFieldsSheetTitle, "Fields Properties"},
        {nmFieldToolText::kPictureSheetTitle, "Picture Field Properties"},
        {nmFieldToolText::kMovePerson, "Move person"},
        {nmFieldToolText::kFieldsMenuTitle, "Fields Controller Context"},
        {nmFieldToolText::kPersonsMenuTitle, "Person Controller Context"},
        {nmFieldToolText::kSelectPicture, "Select P&icture..."},
        {nmFieldToolText::kReplacePicture, "Replace P&icture..."},
        {nmFieldToolText::kHyperlinkMenu, "Hyper&link"},
        {nmFieldToolText::kCutPerson, "Cut"},
    });

} // namespace

QString nmFieldToolText::text(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
