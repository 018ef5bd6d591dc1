#include "Corvalin/Boundary/FileTypes.h"

#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"

void XSetFileType(kvx::XProject *project, kvx::EFileType fileType, kvx::ETemplateType templateType)
{
    kvx::CDataUnknown *data = project ? project->AsDataUnknown() : nullptr;
    auto *target = data ? dynamic_cast<kvx::CProject *>(data) : nullptr;
    if (!target)
        return;
    target->VersionInfo().SetFileType(fileType, templateType);
}
