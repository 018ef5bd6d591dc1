#include "Corvalin/Project/Commands/UndoRedoCommand.h"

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
    const int result = project.UndoRedo(context.Value().GetInt());
    if (result != prOk)
        project.SetResult(result, false);
}

} // namespace kvx
