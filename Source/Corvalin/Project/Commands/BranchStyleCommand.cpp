#include "Corvalin/Project/Commands/BranchStyleCommand.h"

#include "Corvalin/Hierarchy/BranchStyleCollector.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/XChTracking.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

void CBranchStyleCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    XObj *target = context.Target();
    XIterator *targets = target ? target->AsIterator() : nullptr;
    if (context.Value().GetKind() != xvInt || !targets)
        return;
    CDoingScope scope(&project, context.CloseCodeSlot());
    XPtr<XObj> found;
    XPtr<XChTracking> tracking;
    if (project.FindChild(ciTracking, 0, &found))
        tracking = XPtr<XChTracking>(found.Get());
    CTrackingNesting nesting(tracking.Get());
    CBranchStyleCollector collector(&project, tracking.Get(), context.Value().GetInt());
    for (const XPtr<XObj> &each : CCommandContext::TargetsOf(targets))
        collector.Offer(each.Get());
    collector.Apply();
    if (collector.GetResult() != CBranchStyleCollector::rOk)
        project.SetResult(collector.GetResult(), false);
}

} // namespace kvx
