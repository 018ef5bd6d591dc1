#include "ZentrelClient/Texts/TextObjectTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration textObjectTexts(
    kClientStringTable,
    {
        {nmTextObjectText::kChangeDateFormat, "Change date format"},
        {nmTextObjectText::kInsertAutoText, "Insert autotext element"},
        {nmTextObjectText::kVacantPicture,
         "This box is vacant. Its picture belongs to the person in the box: place a person "
         "in the box first, then choose the picture."},
        {nmTextObjectText::kPictureNotSet,
         "The picture could not be set. The chart was not changed."},
    });

} // namespace

QString nmTextObjectText::text(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
