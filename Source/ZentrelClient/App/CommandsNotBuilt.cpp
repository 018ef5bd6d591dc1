#include "ZentrelClient/App/CommandsNotBuilt.h"

#include "Panovex/Resources/CommandIds.h"

#include <array>

namespace kvx {
namespace {

constexpr std::array kCommandsNotBuilt{
    SCommandNotBuilt{nmCommand::kSystemInfo, "the system information program"},
    SCommandNotBuilt{nmCommand::kImportData, "the import of data into a new chart"},
    SCommandNotBuilt{nmCommand::kConsolidation, "the consolidation of charts into one"},
    SCommandNotBuilt{nmCommand::kLaunchPublishWizard, "the publishing wizard"},
    SCommandNotBuilt{nmCommand::kPublisher, "the publishing tasks"},
    SCommandNotBuilt{nmCommand::kScheduler, "the scheduler of stored tasks"},
    SCommandNotBuilt{nmCommand::kCompareCharts, "the comparison of two charts"},
    SCommandNotBuilt{nmCommand::kInsertNewChart,
                     "the new-chart dialog (a chart added to the file)"},
    SCommandNotBuilt{nmCommand::kDeleteChart, "deleting a chart of the file"},
    SCommandNotBuilt{nmCommand::kRenameChart, "the rename-chart dialog"},
    SCommandNotBuilt{nmCommand::kEditClear, "deleting the selection by the window's key"},
    SCommandNotBuilt{nmCommand::kEditCopy, "the clipboard's copy"},
    SCommandNotBuilt{nmCommand::kEditCut, "the clipboard's cut"},
    SCommandNotBuilt{nmCommand::kEditFind, "the find command of the window"},
    SCommandNotBuilt{nmCommand::kEditPaste, "the clipboard's paste"},
    SCommandNotBuilt{nmCommand::kEditUndo, "undo from the window"},
    SCommandNotBuilt{nmCommand::kEditRedo, "redo from the window"},
};

} // namespace

std::span<const SCommandNotBuilt> commandsNotBuilt()
{
    return kCommandsNotBuilt;
}

} // namespace kvx
