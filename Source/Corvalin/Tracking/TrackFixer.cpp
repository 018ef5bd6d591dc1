#include "Corvalin/Tracking/TrackFixer.h"

namespace kvx::track_fixer {

namespace {
MakerFn g_fixerMaker = nullptr;
RejectFixupsFn g_rejectFixups = nullptr;
} // namespace

MakerFn RegisterMaker(MakerFn maker)
{
    const MakerFn previous = g_fixerMaker;
    g_fixerMaker = maker;
    return previous;
}

std::unique_ptr<ITrackFixer> Make(CTrackDoing &doing, int mode)
{
    return g_fixerMaker ? g_fixerMaker(doing, mode) : nullptr;
}

RejectFixupsFn RegisterRejectFixups(RejectFixupsFn maker)
{
    const RejectFixupsFn previous = g_rejectFixups;
    g_rejectFixups = maker;
    return previous;
}

std::unique_ptr<ITrackFixer> MakeRejectFixups(CTrackItem &item)
{
    return g_rejectFixups ? g_rejectFixups(item) : nullptr;
}

} // namespace kvx::track_fixer
