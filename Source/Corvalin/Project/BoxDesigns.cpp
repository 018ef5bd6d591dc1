#include "Corvalin/Project/BoxDesigns.h"

namespace kvxutils {

namespace {

SetBoxDesignsFn installed = nullptr;

} // namespace

bool SetBoxDesigns(kvx::XChSubChart *subChart, kvx::XChart *chart, IXFieldAssigner *assigner,
                   bool flag)
{
    if (!subChart || !installed)
        return false;
    return installed(subChart, chart, assigner, flag);
}

SetBoxDesignsFn InstallSetBoxDesigns(SetBoxDesignsFn fn)
{
    SetBoxDesignsFn previous = installed;
    installed = fn;
    return previous;
}

} // namespace kvxutils
