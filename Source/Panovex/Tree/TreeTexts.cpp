#include "Panovex/Tree/TreeTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx::nmTreeText {
namespace {

const zt::platform::StringTableRegistration treeTexts(
    "Panovex", {{kCaption, "Tree"},
                {kLevel, "Level %1"},
                {kToolBar, "Tree panel"},
                {kCoManagers, "Co-Managers"},
                {kLevelBoxTip, "Show the outline down to a level"},
                {kAddPositionText, "&Add Position"},
                {kDeletePositionText, "&Delete Position"},
                {kMoveUpText, "Move &Up"},
                {kMoveDownText, "Move D&own"},
                {kSendToExcelText, "Send Tree To &Excel"},
                {kPrintText, "&Print Tree..."},
                {kPrintPreviewText, "Print Pre&view..."},
                {kSettingsText, "Modify Tree &Settings..."},
                {kPreparingPage, "Preparing page %1 of %2"},
                {kNoSpreadsheet, "Can't open Excel application"}});

} // namespace

QString treeString(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

QString commandText(std::uint32_t command)
{
    switch (command) {
    case kAddPositionCommand:
        return treeString(kAddPositionText);
    case kDeletePositionCommand:
        return treeString(kDeletePositionText);
    case kMoveUpCommand:
        return treeString(kMoveUpText);
    case kMoveDownCommand:
        return treeString(kMoveDownText);
    case kSendToExcelCommand:
        return treeString(kSendToExcelText);
    case kPrintCommand:
        return treeString(kPrintText);
    case kPrintPreviewCommand:
        return treeString(kPrintPreviewText);
    case kSettingsCommand:
        return treeString(kSettingsText);
    default:
        return {};
    }
}

} // namespace kvx::nmTreeText
