#include "ZentrelClient/App/CommandsNotBuilt.h"

#include "Panovex/Resources/CommandIds.h"

#include <array>

namespace kvx {
namespace {

constexpr std::array kCommandsNotBuilt{
    SCommandNotBuilt{nmCommand::kHelpIndex, "the program's help (its key, F1, names it)"},
    SCommandNotBuilt{nmCommand::kInsertNewChart,
                     "the new-chart dialog (a chart added to the file)"},
    SCommandNotBuilt{nmCommand::kDeleteChart, "deleting a chart of the file"},
    SCommandNotBuilt{nmCommand::kRenameChart, "the rename-chart dialog"},
};

} // namespace

std::span<const SCommandNotBuilt> commandsNotBuilt()
{
    return kCommandsNotBuilt;
}

} // namespace kvx
