// The project's command entry: every editing command of the model arrives here as an XCommand
// and runs, through the handler of its kind, as one undo step. The first failure ends the walks
// of the kinds that visit targets, and the step is closed normally so that what was done before
// stays together in it (or goes with it when the step is rolled back).
//
// The command answers its code to its caller. A command that runs as the outermost step leaves
// nothing behind: its close answered the code and cleared it, and the kinds without a step of
// their own (read, write, undo and redo) have their code cleared here, so that the next step is
// neither rolled back nor refused because of this one. Inside a caller's step a failure stays
// pending: it stops what follows and decides the caller's step when that closes.

#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/Commands/CommandHandler.h"
#include "Corvalin/Project/Commands/CommandTable.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Smorvale/Model/XCommand.h"

namespace kvx {

int CProject::ExecuteCommand(XCommand command)
{
    XPtr<CDataUnknown> hold(this);
    if (IsCommandError(GetResult()))
        return GetResult();
    const bool outermost = GetStepDepth() == 0;
    if (IsInUndo()) {
        if (!outermost)
            SetResult(prRefused, false);
        return prRefused;
    }
    // A success code left behind by an earlier command is not this command's.
    if (outermost && GetResult() != prOk)
        SetResult(prOk, true);
    CCommandContext context(*this, command);
    CCommandTable::HandlerFor(command.m_kind).Run(context);
    if (!outermost)
        return GetResult();
    const int code = context.CloseCode() != prOk ? context.CloseCode() : GetResult();
    SetResult(prOk, true);
    return code;
}

} // namespace kvx
