#include "Corvalin/Project/Commands/CreateCommand.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/Parameter.h"
#include "Corvalin/Project/Commands/CommandContext.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/XCommand.h"

#include <cstdint>

namespace kvx {

void CCreateCommand::Run(CCommandContext &context) const
{
    CProject &project = context.Project();
    const bool outsideBatch = !project.Steps().IsInBatch();
    project.OpenStep(0, 0, true);
    const XVariant &value = context.Value();
    std::vector<XPtr<XObj>> targets = context.Targets();
    if (value.GetKind() != xvInt64) {
        if (outsideBatch)
            context.Fail(prRefused);
    } else if (targets.empty()) {
        if (outsideBatch)
            context.Fail(prNoTarget);
    } else {
        const std::int64_t key = value.GetInt64();
        const int classId = static_cast<int>(key >> 32);
        const int id = static_cast<int>(static_cast<std::uint32_t>(key));
        for (const XPtr<XObj> &target : targets) {
            if (context.Failed())
                break;
            CDataUnknown *holder = target->AsDataUnknown();
            XPtr<CDataUnknown> made;
            if (IsParameterClassId(classId) && holder) {
                // Parameters have no creator of their own: the factory attaches a made one.
                XPtr<CParameter> parameter = CParameter::Make(holder, id, classId);
                if (parameter)
                    made = project.CreateObject(holder, classId, id, parameter.Get());
            } else {
                made = project.CreateObject(holder, classId, id, nullptr);
            }
            if (!made && outsideBatch)
                context.Fail(prCreationFailed);
        }
    }
    if (XUpdator *update = project.FinishStep()) {
        context.SetCloseCode(update->GetStatus());
        update->Reset();
    }
}

} // namespace kvx
