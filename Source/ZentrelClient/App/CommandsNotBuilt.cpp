#include "ZentrelClient/App/CommandsNotBuilt.h"

#include "Panovex/Resources/CommandIds.h"

#include <array>

namespace kvx {
namespace {

constexpr std::array kCommandsNotBuilt{
    SCommandNotBuilt{nmCommand::kHelpIndex, "the program's help (its key, F1, names it)"},
    SCommandNotBuilt{nmCommand::kDefineFields, "the define-fields dialog"},
    SCommandNotBuilt{nmCommand::kRefreshProperties, "the refresh-properties dialog"},
    SCommandNotBuilt{nmCommand::kPhotoManager, "the photo manager"},
    SCommandNotBuilt{nmCommand::kFieldMapping, "the field-identification dialog"},
    SCommandNotBuilt{nmCommand::kDeleteChart, "deleting a chart of the file"},
    SCommandNotBuilt{nmCommand::kRenameChart, "the rename-chart dialog"},
    SCommandNotBuilt{nmCommand::kFileOpen, "the open dialog (its standard key names it)"},
    SCommandNotBuilt{nmCommand::kEditClear, "deleting the selection by the window's key"},
    SCommandNotBuilt{nmCommand::kEditCopy, "the clipboard's copy"},
    SCommandNotBuilt{nmCommand::kEditCut, "the clipboard's cut"},
    SCommandNotBuilt{nmCommand::kEditFind, "the find command of the window"},
    SCommandNotBuilt{nmCommand::kEditPaste, "the clipboard's paste"},
    SCommandNotBuilt{nmCommand::kPasteAsNewDocument,
                     "pasting the clipboard's chart as a new chart (the chart copies' reader)"},
    SCommandNotBuilt{nmCommand::kMasterPage, "the master page of a chart view"},
};

} // namespace

std::span<const SCommandNotBuilt> commandsNotBuilt()
{
    return kCommandsNotBuilt;
}

} // namespace kvx
