#include "Panovex/Lists/EditTreeTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx::nmEditTreeText {
namespace {

const zt::platform::StringTableRegistration editTreeTexts(
    "Panovex", {{kRename, "Rename\tF2"},
                {kDelete, "Delete\tDEL"},
                {kNewSibling, "New Sibling\tINS"},
                {kNewChild, "New Child Item\tCtrl+INS"},
                {kNewRoot, "New Root Item\tShift+INS"},
                {kSortLevel, "Current Level\tCtrl+S"},
                {kSortLevelAndBelow, "Current Level And Below\tCtrl+Shift+S"},
                {kAddMenu, "Add"},
                {kSortMenu, "Sort"},
                {kCopyHere, "Copy Here"},
                {kMoveHere, "Move Here"},
                {kCancelDrop, "Cancel"},
                {kNewItem, "New Item"},
                {kSelectAll, "Select All"},
                {kSelectNone, "Select None"}});

} // namespace

QString editTreeString(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

} // namespace kvx::nmEditTreeText
