#include "Corvalin/Model/StarterChart.h"

#include <atomic>

namespace kvx {

namespace {
std::atomic<IStarterChartBuilder *> installedStarterChartBuilder{nullptr};
}

IStarterChartBuilder *InstallStarterChartBuilder(IStarterChartBuilder *builder)
{
    return installedStarterChartBuilder.exchange(builder);
}

IStarterChartBuilder *StarterChartBuilder()
{
    return installedStarterChartBuilder.load();
}

} // namespace kvx
