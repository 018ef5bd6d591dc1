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
        {pt::kCannotMovePositions, "Can't move such position(s)"},
        {pt::kMoveIntoOwnSubChart, "Cannot drop position to its sub-chart"},
        {pt::kDamagedChart, "The chart on the clipboard could not be read. Nothing was "
                            "pasted."},
        {pt::kPasteContents, "Paste contents"},
        {pt::kPastePerson, "Paste person"},
        {pt::kDamagedPerson, "The person on the clipboard could not be read. Nothing was "
                             "pasted."},
        {pt::kPasteTextObject, "Paste text object"},
        {pt::kPastePicture, "Paste picture"},
        {pt::kPasteFormat, "Paste Format"},
        {pt::kReplaceFields, "Some of the selected fields contain text or other information.\r\n"
                             "Replace all fields (Yes) or only empty (No)?"},
        {pt::kDamagedBox, "The box on the clipboard could not be read. Nothing was pasted."},
        {pt::kBoxCopyFailed, "The box could not be copied. The clipboard was left as it was."},
    });

} // namespace

QString pasteText(std::uint32_t id)
{
    return clientString(id);
}

} // namespace kvx
