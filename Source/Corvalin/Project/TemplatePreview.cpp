#include "Corvalin/Project/TemplatePreview.h"

namespace kvxutils {

namespace {

BuildTemplatePreviewFn installed = nullptr;

} // namespace

int BuildTemplatePreview(kvx::XProject *project, void *buffer, long &length, int &width,
                         int &height, bool flag)
{
    if (!project || !buffer || !installed)
        return 0;
    return installed(project, buffer, length, width, height, flag);
}

BuildTemplatePreviewFn InstallBuildTemplatePreview(BuildTemplatePreviewFn fn)
{
    BuildTemplatePreviewFn previous = installed;
    installed = fn;
    return previous;
}

} // namespace kvxutils
