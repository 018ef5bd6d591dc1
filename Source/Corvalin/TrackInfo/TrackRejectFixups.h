#pragma once

// CTrackRejectFixups: what a reject of a tracked change must repair beside the replay of its
// recorded steps (the co-manager groups are the doings' own fixers', TrackUndoFixers.h).
// Rejecting a box add first accepts the moves that have come back to where they started
// (their box is under its old manager again), so that nothing is left to review of them.
// Made for every item a reject processes (registered with the tracking); its end runs after
// the item went.

#include "Corvalin/Tracking/TrackFixer.h"

namespace kvx {

class CTrackItem;

class CTrackRejectFixups final : public ITrackFixer
{
public:
    /// The preparing step: for the add of a record box, accepts every move item whose box is
    /// under its old manager again. Nothing for other items.
    explicit CTrackRejectFixups(CTrackItem &item);
    ~CTrackRejectFixups() override = default;
    CTrackRejectFixups(const CTrackRejectFixups &) = delete;
    CTrackRejectFixups &operator=(const CTrackRejectFixups &) = delete;

    /// Whether a finishing step is left (none of the fix-ups made here has one).
    bool HasWork() const { return false; }
};

} // namespace kvx
