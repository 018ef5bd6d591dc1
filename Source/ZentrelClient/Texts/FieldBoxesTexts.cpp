#include "ZentrelClient/Texts/FieldBoxesTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

const zt::platform::StringTableRegistration fieldBoxesTextsRegistration(
    kClientStringTable,
    {{nmFieldBoxesText::kAddToAllBoxes,
      "Add your new field(s) to all the boxes in your chart?\n\n"}});

} // namespace

QString nmFieldBoxesText::fieldBoxesString(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
