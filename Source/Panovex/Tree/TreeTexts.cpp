#include "Panovex/Tree/TreeTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx::nmTreeText {
namespace {

const zt::platform::StringTableRegistration treeTexts(
    "Panovex", {{kCaption, "Tree"},
                {kLevel, "Level %1"},
                {kPrintTree, "Print Tree"},
                {kPrintPreview, "Print Preview"},
                {kSendToExcel, "Send Tree to Excel"},
                {kAddPosition, "Add Position"},
                {kDeletePosition, "Delete Position"},
                {kMoveUp, "Move Up"},
                {kMoveDown, "Move Down"},
                {kToolBar, "Tree panel"},
                {kCoManagers, "Co-Managers"},
                {kLevelBoxTip, "Show the outline down to a level"}});

} // namespace

QString treeString(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

} // namespace kvx::nmTreeText
