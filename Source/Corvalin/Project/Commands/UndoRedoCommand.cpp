#include "Corvalin/Project/Commands/UndoRedoCommand.h"

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/XCommand.h"

namespace kvx {

void CUndoRedoCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    if (context.Value().GetKind() != xvInt) {
        context.Fail(prWrongArgument);
        return;
    }
    if (project.Steps().IsInBatch()) {
        context.Fail(prRefused);
        return;
    }
    // Inside a step of its own (only counted when the caller opened one), so that the step's
    // end brings what it keeps up to date (computed values, sub-chart lists, grouped views)
    // back with the structure, and observers hear of the replayed changes.
    int result = prOk;
    {
        CDoingScope step(&project);
        result = project.UndoRedo(context.Value().GetInt());
    }
    if (result != prOk)
        project.SetResult(result, false);
}

} // namespace kvx
