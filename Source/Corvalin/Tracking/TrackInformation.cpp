#include "Corvalin/Tracking/TrackInformation.h"

namespace kvx::track_information {

namespace {
ApplyFn g_informationApplier = nullptr;
ResurrectFn g_informationResurrector = nullptr;
CollectFn g_informationCollector = nullptr;
} // namespace

void RegisterReaders(ApplyFn apply, ResurrectFn resurrect)
{
    g_informationApplier = apply;
    g_informationResurrector = resurrect;
}

ApplyFn Applier()
{
    return g_informationApplier;
}

ResurrectFn Resurrector()
{
    return g_informationResurrector;
}

void RegisterCollector(CollectFn collect)
{
    g_informationCollector = collect;
}

CollectFn Collector()
{
    return g_informationCollector;
}

} // namespace kvx::track_information
