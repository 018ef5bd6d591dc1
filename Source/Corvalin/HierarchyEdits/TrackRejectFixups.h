#pragma once

// CTrackRejectFixups: what a reject of a tracked change must repair beside the replay of its
// recorded steps. A box moved or removed out of a co-manager group took the group apart with
// unrecorded arrangement work (the tracked change holds only the plain move or removal);
// rolling the change back brings the box back under its manager, and the fix-up then forms
// the co-manager group again with the branch style the change's doings kept. Made for every
// item a reject processes (registered with the tracking); its end runs after the item went.

#include "Corvalin/Tracking/TrackFixer.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CPosition;
class CTrackItem;

class CTrackRejectFixups final : public ITrackFixer
{
public:
    /// The preparing step: remembers the box of a box move or removal whose doings kept a
    /// co-manager style. Nothing for other items.
    explicit CTrackRejectFixups(CTrackItem &item);
    /// The finishing step: the box's owner takes the kept co-manager style again when it
    /// lost it.
    ~CTrackRejectFixups() override;
    CTrackRejectFixups(const CTrackRejectFixups &) = delete;
    CTrackRejectFixups &operator=(const CTrackRejectFixups &) = delete;

    bool HasWork() const { return m_box != nullptr; }

private:
    XPtr<CPosition> m_box;
    std::int32_t m_style = 0;
};

} // namespace kvx
