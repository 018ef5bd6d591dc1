#include "ZentrelClient/Texts/ClipboardTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace ct = nmClipboardText;

const zt::platform::StringTableRegistration clipboardTextsRegistration(
    kClientStringTable,
    {
        {ct::kCopyFailed, "The selection could not be copied. The clipboard keeps what it "
                          "held before."},
        {ct::kDeleteField, "Delete field"},
    });

} // namespace
} // namespace kvx
