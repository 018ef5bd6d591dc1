#pragma once
// CZTSelectTracker: the rubber band of a selection: the class library's adjustment alone, no
// grid snapping and no feedback text; the band is read whole (GetFinalRect).

#include "TessarinEdit/Trackers/ZTTracker.h"

namespace kvx {

class CZTSelectTracker : public CZTTracker
{
public:
    using CZTTracker::CZTTracker;

    void AdjustRect(int handle, zt::platform::Rect &rect) override;
};

} // namespace kvx
