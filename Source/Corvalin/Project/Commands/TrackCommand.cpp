#include "Corvalin/Project/Commands/TrackCommand.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XCommand.h"

namespace kvx {

void CTrackCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    if (context.Value().GetKind() != xvInt || context.Targets().empty())
        return;
    CDoingScope scope(&project, context.CloseCodeSlot());
    XPtr<XObj> found;
    if (!project.FindChild(ciTracking, 0, &found))
        return;
    if (XPtr<XChTracking> tracking{found.Get()})
        tracking->ApplyOperation(context.Value().GetInt(), context.Target());
}

} // namespace kvx
