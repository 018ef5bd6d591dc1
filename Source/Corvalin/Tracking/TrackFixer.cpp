#include "Corvalin/Tracking/TrackFixer.h"

namespace kvx::track_fixer {

namespace {
MakerFn g_fixerMaker = nullptr;
RejectFixupsFn g_rejectFixups = nullptr;
} // namespace

void RegisterMaker(MakerFn maker)
{
    g_fixerMaker = maker;
}

std::unique_ptr<ITrackFixer> Make(CTrackDoing &doing, int mode)
{
    return g_fixerMaker ? g_fixerMaker(doing, mode) : nullptr;
}

void RegisterRejectFixups(RejectFixupsFn maker)
{
    g_rejectFixups = maker;
}

std::unique_ptr<ITrackFixer> MakeRejectFixups(CTrackItem &item)
{
    return g_rejectFixups ? g_rejectFixups(item) : nullptr;
}

} // namespace kvx::track_fixer
