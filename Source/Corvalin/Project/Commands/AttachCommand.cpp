#include "Corvalin/Project/Commands/AttachCommand.h"

#include "Corvalin/Hierarchy/AttachPlan.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/XChHierarchyEdit.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"

#include <vector>

namespace kvx {

void CAttachCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    const XVariant &value = context.Value();
    if (value.GetKind() != xvTaggedObject && value.GetKind() != xvObject) {
        context.Fail(prWrongArgument);
        return;
    }
    XPtr<XChPosition> reference(value.GetObject());
    if (!reference)
        return; // nothing to attach to
    const int mode = value.GetKind() == xvTaggedObject ? value.GetTag() : 0;
    CDoingScope scope(&project, context.CloseCodeSlot()); // recorded: undone whole

    XPtr<XObj> referenceHierarchy;
    XPtr<XChHierarchyEdit> hierarchy(
        CCommandContext::HierarchyOf(reference.Get(), referenceHierarchy));
    std::vector<XPtr<XChPosition>> targets;
    bool foreign = false;
    for (const XPtr<XObj> &target : context.Targets()) {
        XPtr<XChPosition> position(target.Get());
        XPtr<XObj> itsHierarchy;
        if (!position || !context.Own(target.Get()) ||
            CCommandContext::HierarchyOf(position.Get(), itsHierarchy) !=
                referenceHierarchy.Get() ||
            !referenceHierarchy) {
            foreign = true;
            continue;
        }
        targets.push_back(position);
    }
    if (foreign || !hierarchy) {
        // Positions of another hierarchy (or no position at all) cannot be attached here.
        context.Fail(prRefused);
        return;
    }
    if (targets.empty())
        return;
    if (targets.size() == 1) {
        XChPosition *position = targets.front().Get();
        if (position->IsAttachable() && !(position->GetFlags(false) & pfLinked))
            hierarchy->AttachPosition(position, reference.Get(), mode);
        else
            context.Fail(prRefused);
        return;
    }
    XPtr<XObj> subChart;
    targets.front()->GetSubChart(&subChart);
    CAttachPlan plan(subChart.Get(), reference->GetReferenceFlag());
    for (const XPtr<XChPosition> &target : targets)
        plan.Add(target.Get());
    if (plan.GetError() != 0) {
        project.SetResult(plan.GetError(), false);
        return;
    }
    plan.Apply(plan.Classify(), hierarchy.Get(), reference.Get(), mode);
}

} // namespace kvx
