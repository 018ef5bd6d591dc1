#include "ZentrelClient/ContextMenus/ContextMenuTable.h"

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"

#include <array>

namespace kvx {
namespace {

using Item = SContextMenuItem;

const std::array<SContextMenuTable, 2> &contextMenuTables()
{
    static const std::array<SContextMenuTable, 2> tables{{
        {nmContextMenu::kSelect,
         nmContextMenuText::kSelectTitle,
         {Item::Command(nmCommand::kEditCut), Item::Command(nmCommand::kEditCopy),
          Item::Command(nmCommand::kEditPaste), Item::Separator(),
          Item::Command(nmCommand::kEditUndo), Item::Command(nmCommand::kEditRedo),
          Item::Separator(), Item::Command(nmCommand::kEditFind)}},
        {nmContextMenu::kSelectNothingSelected,
         nmContextMenuText::kSelectNothingTitle,
         {Item::Command(nmCommand::kEditPaste), Item::Separator(),
          Item::Command(nmCommand::kEditUndo), Item::Command(nmCommand::kEditRedo),
          Item::Separator(), Item::Command(nmCommand::kEditFind)}},
    }};
    return tables;
}

} // namespace

const SContextMenuTable *findContextMenuTable(std::uint32_t id)
{
    for (const SContextMenuTable &table : contextMenuTables())
        if (table.id == id)
            return &table;
    return nullptr;
}

} // namespace kvx
