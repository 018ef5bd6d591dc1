#include "Panovex/Staging/StagingTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx::nmStagingText {
namespace {

const zt::platform::StringTableRegistration stagingTexts(
    "Panovex", {{kCaption, "Staging Area"},
                {kEmpty, "Release a box here to move to staging."},
                {kPrintText, "&Print"},
                {kPrintPreviewText, "Print Pre&view"},
                {kSendToExcelText, "Send to &Excel"},
                {kInsertPersonText, "&Insert New Person"},
                {kDeletePersonText, "&Delete Person"},
                {kSettingsText, "&Modify Staging Area Settings"},
                {kSelectAllText, "Select &All"},
                {kNoSpreadsheet, "Can't open Excel application"},
                {kToolBar, "Staging Area panel"}});

} // namespace

QString stagingString(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

QString commandText(std::uint32_t command)
{
    switch (command) {
    case kPrintCommand:
        return stagingString(kPrintText);
    case kPrintPreviewCommand:
        return stagingString(kPrintPreviewText);
    case kSendToExcelCommand:
        return stagingString(kSendToExcelText);
    case kInsertPersonCommand:
        return stagingString(kInsertPersonText);
    case kDeletePersonCommand:
        return stagingString(kDeletePersonText);
    case kSettingsCommand:
        return stagingString(kSettingsText);
    case kSelectAllCommand:
        return stagingString(kSelectAllText);
    default:
        return {};
    }
}

} // namespace kvx::nmStagingText
