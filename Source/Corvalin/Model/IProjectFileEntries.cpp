#include "Corvalin/Model/IProjectFileEntries.h"

#include <atomic>

namespace kvx {

namespace {
std::atomic<IProjectFileEntries *> installedProjectFileEntries{nullptr};
}

IProjectFileEntries *InstallProjectFileEntries(IProjectFileEntries *entries)
{
    return installedProjectFileEntries.exchange(entries);
}

IProjectFileEntries *ProjectFileEntries()
{
    return installedProjectFileEntries.load();
}

} // namespace kvx
