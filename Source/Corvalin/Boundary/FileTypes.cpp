#include "Corvalin/Boundary/FileTypes.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/ProjectObject.h"

void XSetFileType(kvx::XProject *project, kvx::EFileType fileType, kvx::ETemplateType templateType)
{
    kvx::CProject *target = kvx::ProjectObject(project);
    if (!target)
        return;
    target->VersionInfo().SetFileType(fileType, templateType);
}
