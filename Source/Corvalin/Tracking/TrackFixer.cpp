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

namespace track_fixer_impl {
BoxFixerFn g_boxFixer = nullptr;
} // namespace track_fixer_impl

BoxFixerFn RegisterBoxFixer(BoxFixerFn maker)
{
    const BoxFixerFn previous = track_fixer_impl::g_boxFixer;
    track_fixer_impl::g_boxFixer = maker;
    return previous;
}

std::unique_ptr<ITrackFixer> MakeBoxFixer(int kind, std::int32_t style, CDataUnknown *manager,
                                          CDataUnknown *box, int mode)
{
    return track_fixer_impl::g_boxFixer
               ? track_fixer_impl::g_boxFixer(kind, style, manager, box, mode)
               : nullptr;
}

namespace track_fixer_impl {
GroupEndFn g_groupEnd = nullptr;
} // namespace track_fixer_impl

GroupEndFn RegisterGroupEnd(GroupEndFn fn)
{
    const GroupEndFn previous = track_fixer_impl::g_groupEnd;
    track_fixer_impl::g_groupEnd = fn;
    return previous;
}

bool EndCoManagerGroup(CDataUnknown *box, int stayingId)
{
    return track_fixer_impl::g_groupEnd && track_fixer_impl::g_groupEnd(box, stayingId);
}

} // namespace kvx::track_fixer
