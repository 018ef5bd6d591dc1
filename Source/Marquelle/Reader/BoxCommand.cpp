#include "Marquelle/Reader/BoxCommand.h"

#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XCommand.h"

namespace ZT4 {

bool CBoxCommand::Set(kvx::CProject &project, kvx::CPosition &box, kvx::XProperty &property)
{
    return SetOn(project, *static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(&box)), property);
}

bool CBoxCommand::SetOn(kvx::CProject &project, kvx::XObj &object, kvx::XProperty &property)
{
    const int code = project.ExecuteCommand(kvx::XCommand(&object, &property));
    if (!kvx::IsCommandError(code))
        return true;
    // Inside the read's step the failure would stay pending and refuse every command after it.
    project.SetResult(kvx::prOk, true);
    return false;
}

} // namespace ZT4
