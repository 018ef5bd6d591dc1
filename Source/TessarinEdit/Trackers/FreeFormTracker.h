#pragma once
// CFreeFormTracker: moves a free-form box: as the move tracker, with Shift held the drag is
// kept to the axis it went further along (across on equal ways). The chart library's boxes
// keep no free-form connector points of their own, so only the moved outline shows.

#include "TessarinEdit/Trackers/MoveRectTracker.h"

namespace kvx {

class CZTBox;

class CFreeFormTracker : public CMoveRectTracker
{
public:
    CFreeFormTracker(ITrackerOwner *owner, CZTBox *box, const CDRect &content)
        : CMoveRectTracker(owner, content)
        , m_box(box)
    {}

    CZTBox *GetBox() const { return m_box; }
    void AdjustRect(int handle, zt::platform::Rect &rect) override;

private:
    CZTBox *m_box;
};

} // namespace kvx
