#include "Corvalin/Project/TemplatePreview.h"

namespace kvxutils {

namespace {

BuildTemplatePreviewFn installedTemplatePreview = nullptr;

} // namespace

int BuildTemplatePreview(kvx::XProject *project, void *buffer, long &length, int &width,
                         int &height, bool flag)
{
    if (!project || !buffer || !installedTemplatePreview)
        return 0;
    return installedTemplatePreview(project, buffer, length, width, height, flag);
}

BuildTemplatePreviewFn InstallBuildTemplatePreview(BuildTemplatePreviewFn fn)
{
    BuildTemplatePreviewFn previous = installedTemplatePreview;
    installedTemplatePreview = fn;
    return previous;
}

} // namespace kvxutils
