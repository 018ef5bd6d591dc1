#include "Corvalin/Project/Commands/EmptyStepCommand.h"

#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"

namespace kvx {

void CEmptyStepCommand::Run(CCommandContext &context) const
{
    CDoingScope scope(&context.Project(), context.CloseCodeSlot());
}

} // namespace kvx
