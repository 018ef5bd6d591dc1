#include "ZentrelClient/ContextMenus/ContextMenuTable.h"

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"

#include <array>

namespace kvx {
namespace {

using Item = SContextMenuItem;

const std::array<SContextMenuTable, 3> &contextMenuTables()
{
    static const std::array<SContextMenuTable, 3> tables{{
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
        {nmContextMenu::kNewController,
         nmCreationText::kNewControllerMenuTitle,
         {Item::Command(nmCommand::kEditUndo), Item::Command(nmCommand::kEditRedo)}},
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
