#include "Corvalin/Tracking/TrackInfoMaker.h"

namespace kvx::track_info {

namespace {
TrackInfoMakerFn g_trackInfoMaker = nullptr;
}

void RegisterMaker(TrackInfoMakerFn maker)
{
    g_trackInfoMaker = maker;
}

TrackInfoMakerFn Maker()
{
    return g_trackInfoMaker;
}

} // namespace kvx::track_info
