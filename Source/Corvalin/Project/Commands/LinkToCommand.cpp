#include "Corvalin/Project/Commands/LinkToCommand.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"

#include <vector>

namespace kvx {

void CLinkToCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    const XVariant &value = context.Value();
    if (value.GetKind() != xvObject) {
        context.Fail(prWrongArgument);
        return;
    }
    CDataUnknown *other = context.Own(value.GetObject());
    if (!other) {
        context.Fail(value.GetObject() ? prWrongArgument : prValueMissing);
        return;
    }
    std::vector<XPtr<XObj>> targets = context.Targets();
    if (other->GetClassId() == ciPerson) {
        CDoingScope scope(&project, context.CloseCodeSlot());
        for (const XPtr<XObj> &target : targets) {
            CDataUnknown *person = context.Own(target.Get());
            if (!person || person == other || person->GetClassId() != ciPerson ||
                person->GetHolder() != other->GetHolder())
                continue;
            if (const int mask = person->ExchAttr(-4, other, 0))
                project.RecordObjectChange(person, mask);
        }
    } else if (XPtr<XChPosition> reference{value.GetObject()}) {
        // Each attachable target of the reference's hierarchy goes below it, one attach
        // command per target, all in one step.
        CDoingScope scope(&project, context.CloseCodeSlot());
        XPtr<XObj> referenceHierarchy;
        CCommandContext::HierarchyOf(reference.Get(), referenceHierarchy);
        for (const XPtr<XObj> &target : targets) {
            XPtr<XChPosition> position(target.Get());
            XPtr<XObj> itsHierarchy;
            if (!position || !context.Own(target.Get()) || !position->IsAttachable() ||
                !referenceHierarchy ||
                CCommandContext::HierarchyOf(position.Get(), itsHierarchy) !=
                    referenceHierarchy.Get())
                continue;
            project.ExecuteCommand(XCommand(target.Get(), value.GetObject(), 2));
        }
    } else {
        context.Fail(prWrongArgument);
    }
}

} // namespace kvx
