#pragma once

// CTracking::CItemInspector: looks at every item a tracked operation has just made, before the
// tracking goes on with it. It is the place where follow-up operations (a box and then its
// record, two edits of one value, a move back) are to be merged into one item and where items
// outside the followed hierarchy are to be dropped; for now every item passes unchanged.

#include "Corvalin/Tracking/Tracking.h"

namespace kvx {

class CTracking::CItemInspector
{
public:
    explicit CItemInspector(CTracking &tracking)
        : m_tracking(tracking)
    {}
    CItemInspector(const CItemInspector &) = delete;
    CItemInspector &operator=(const CItemInspector &) = delete;

    /// The item the tracking goes on with in place of `item`; null when there is none.
    CTrackItem *Inspect(CTrackItem *item);

private:
    CTracking &m_tracking;
};

} // namespace kvx
