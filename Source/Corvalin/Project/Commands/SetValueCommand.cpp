#include "Corvalin/Project/Commands/SetValueCommand.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Smorvale/Model/XChFieldKind.h"
#include "Smorvale/Model/XCommand.h"

namespace kvx {

void CSetValueCommand::Run(CCommandContext &context) const
{
    context.OpenStep();
    for (const XPtr<XObj> &target : context.Targets()) {
        if (context.Failed())
            break;
        CDataUnknown *object = context.Own(target.Get());
        if (!object)
            continue;
        const int classId = object->GetClassId();
        if (classId == ciFieldVal || classId == ciFieldFmt) {
            // Values and formats of kind 3 fields are not set from outside.
            XPtr<XChFieldKind> field(target.Get());
            if (field && field->GetFieldKind() == 3)
                continue;
        }
        object->WriteNotified(context.Value());
    }
    context.CloseStep();
}

} // namespace kvx
