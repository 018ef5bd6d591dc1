#include "Corvalin/Project/Commands/MoveToCommand.h"

#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XCommand.h"

#include <vector>

namespace kvx {

void CMoveToCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    context.OpenStep();
    const XVariant &value = context.Value();
    std::vector<XPtr<XObj>> targets = context.Targets();
    if (value.GetKind() == xvObject || value.GetKind() == xvTaggedObject) {
        XObj *carrier = value.GetObject();
        CDataUnknown *holder = carrier ? carrier->AsDataUnknown() : nullptr;
        if (!holder) {
            context.Fail(prValueMissing);
        } else if (!targets.empty() && context.Own(targets.front().Get()) && context.Own(holder)) {
            const int holderClass = holder->GetClassId();
            for (const XPtr<XObj> &target : targets) {
                if (context.Failed())
                    break;
                CDataUnknown *object = target->AsDataUnknown();
                if (!object)
                    continue;
                if (const int mask = object->ExchAttr(-68, holder, holderClass))
                    project.RecordObjectChange(object, mask);
            }
        }
    } else if (value.GetKind() != xvInt) {
        context.Fail(prWrongArgument); // an integer changes nothing; anything else is wrong
    }
    context.CloseStep();
}

} // namespace kvx
