#include "Corvalin/Designs/SetBoxDesigns.h"

namespace kvxutils {

namespace {

SetBoxDesignsFn installedBoxDesigns = nullptr;

} // namespace

bool SetBoxDesigns(kvx::XChSubChart *subChart, kvx::XChart *chart, IXFieldAssigner *assigner,
                   bool flag)
{
    if (!subChart || !installedBoxDesigns)
        return false;
    return installedBoxDesigns(subChart, chart, assigner, flag);
}

SetBoxDesignsFn InstallSetBoxDesigns(SetBoxDesignsFn fn)
{
    SetBoxDesignsFn previous = installedBoxDesigns;
    installedBoxDesigns = fn;
    return previous;
}

} // namespace kvxutils
