#include "Corvalin/Tracking/TrackFixer.h"

namespace kvx::track_fixer {

namespace {
MakerFn g_fixerMaker = nullptr;
}

void RegisterMaker(MakerFn maker)
{
    g_fixerMaker = maker;
}

std::unique_ptr<ITrackFixer> Make(CTrackDoing &doing, int mode)
{
    return g_fixerMaker ? g_fixerMaker(doing, mode) : nullptr;
}

} // namespace kvx::track_fixer
