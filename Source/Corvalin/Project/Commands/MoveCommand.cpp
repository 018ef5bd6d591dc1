#include "Corvalin/Project/Commands/MoveCommand.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XCommand.h"

#include <algorithm>
#include <vector>

namespace kvx {

namespace {

bool isMoveCommandMovableClass(int classId)
{
    switch (classId) {
    case 4002:
    case ciSummaryItem:
    case ciClampingItem:
    case ciProfileItem:
    case ciIndexItem:
    case ciRepSelItem:
    case ciRepSortItem:
    case ciRepGroupItem:
    case ciPosition:
    case ciDrawing:
    case ciChart: // inside its container
    case ciFieldDef:
    case -17:
    case -16:
    case -15:
    case ciRefGroup:
    case ciProfile:
    case ciReport:
    case ciIndex:
    case ciSummary:
        return true;
    default:
        return false;
    }
}

} // namespace

void CMoveCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    context.OpenStep();
    const XVariant &value = context.Value();
    const bool objectValue = value.GetKind() == xvObject || value.GetKind() == xvTaggedObject;
    XObj *reference = objectValue ? value.GetObject() : nullptr;
    // Each target goes to the front, so the list holds them in reverse order of the walk.
    std::vector<XPtr<XObj>> targets = context.Targets();
    std::erase_if(targets, [reference](const XPtr<XObj> &target) {
        return reference && target.Get() == reference;
    });
    std::reverse(targets.begin(), targets.end());

    CDataUnknown *partner = reference ? reference->AsDataUnknown() : nullptr;
    if (reference && !partner)
        context.Fail(prWrongArgument); // a reference that is no model object
    const int tag = m_after ? -36 : -20;
    for (const XPtr<XObj> &target : targets) {
        CDataUnknown *object = context.Own(target.Get());
        CDataUnknown *holder = object ? object->GetHolder() : nullptr;
        const bool placeable = holder && isMoveCommandMovableClass(object->GetClassId()) &&
                               (!partner || partner->GetHolder() == holder);
        if (placeable) {
            CDataUnknown *pair[2] = {object, partner};
            if (const int mask = holder->ExchAttr(tag, pair, object->GetClassId()))
                project.RecordObjectChange(holder, mask);
        } else {
            context.Fail(prWrongArgument);
        }
        // The chain goes on from this object, placed or not.
        partner = object ? object : target->AsDataUnknown();
    }
    context.CloseStep();
}

} // namespace kvx
