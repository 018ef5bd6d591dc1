// The project's command entry: every editing command of the model arrives here as an XCommand
// and runs, through the handler of its kind, as one undo step. Failures are reported only
// through the project's result code; the first failure ends the walks of the kinds that visit
// targets, and the step is closed normally so that what was done before stays together in it.

#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/Commands/CommandHandler.h"
#include "Corvalin/Project/Commands/CommandTable.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectResult.h"
#include "Smorvale/Model/XCommand.h"

namespace kvx {

void CProject::ExecuteCommand(XCommand command)
{
    XPtr<CDataUnknown> hold(this);
    if (IsCommandError(GetResult()))
        return;
    if (IsInUndo()) {
        SetResult(prRefused, false);
        return;
    }
    // A success code left behind by an earlier command is not this command's.
    if (GetStepDepth() == 0 && GetResult() != prOk)
        SetResult(prOk, true);
    CCommandContext context(*this, command);
    CCommandTable::HandlerFor(command.m_kind).Run(context);
    // Closing the outermost step hands its code to the update information and clears it; the
    // command leaves it behind for its caller.
    if (context.CloseCode() != 0)
        SetResult(context.CloseCode(), true);
}

} // namespace kvx
