#include "ZentrelClient/Texts/PasteTexts.h"

#include "Platform/StringTable/StringTable.h"
#include "ZentrelClient/Texts/ClientStrings.h"

namespace kvx {
namespace {

namespace pt = nmPasteText;

const zt::platform::StringTableRegistration pasteTextsRegistration(
    kClientStringTable,
    {
        {pt::kPaste, "Paste"},
        {pt::kMoveBoxes, "Move boxes"},
        {pt::kPasteFloatingObjects, "Paste floating object(s)"},
        {pt::kCopySuffix, "_Copy"},
        {pt::kCannotInsertPositions, "Cannot insert positions here"},
        {pt::kMoveOntoItself, "Can't move position to itself"},
        {pt::kDamagedChart, "The chart on the clipboard could not be read. Nothing was "
                            "pasted."},
    });

} // namespace

QString pasteText(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
