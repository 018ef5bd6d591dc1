#include "Corvalin/Tracking/TrackInfoMaker.h"

namespace kvx::track_info {

namespace {
TrackInfoMakerFn g_trackInfoMaker = nullptr;
BoxPersonFn g_boxPerson = nullptr;
} // namespace

void RegisterMaker(TrackInfoMakerFn maker)
{
    g_trackInfoMaker = maker;
}

TrackInfoMakerFn Maker()
{
    return g_trackInfoMaker;
}

void RegisterBoxPerson(BoxPersonFn query)
{
    g_boxPerson = query;
}

int BoxPersonId(XChPosition *box)
{
    if (!box)
        return -2;
    return g_boxPerson ? g_boxPerson(box) : -1;
}

} // namespace kvx::track_info
