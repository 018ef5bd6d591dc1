#include "Corvalin/Project/Commands/LinkCommand.h"

#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XCommand.h"

#include <vector>

namespace kvx {

void CLinkCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    CDoingScope scope(&project, context.CloseCodeSlot());
    const XVariant &value = context.Value();
    if (value.GetKind() != xvObject) {
        context.Fail(prWrongArgument);
        return;
    }
    std::vector<XPtr<XObj>> linked = CCommandContext::TargetsOf(value.GetObject());
    if (linked.empty()) {
        context.Fail(prValueMissing);
        return;
    }
    for (const XPtr<XObj> &target : context.Targets()) {
        CDataUnknown *object = context.Own(target.Get());
        if (!object)
            continue;
        for (const XPtr<XObj> &other : linked) {
            CDataUnknown *data = other->AsDataUnknown();
            if (!data)
                continue;
            if (const int mask = object->ExchAttr(-52, data, m_side))
                project.RecordObjectChange(object, mask);
        }
    }
}

} // namespace kvx
