#pragma once

// SZTBoxSizingState: the sizes a box's sizing walks keep (CZTBoxSizing), with the trace of its
// last run's measuring.

#include "Tessarin/Boxes/ZTBoxMeasureTrace.h"

namespace kvx {

struct SZTBoxSizingState
{
    /// The outer size the content's frame gave, the bands included.
    CDSize outerSize;
    /// The adjusted size after the sizing walks; negative before the box was measured.
    CDSize measuredSize{-1.0, -1.0};
    /// What the last run's measuring of the box read and gave (CZTBoxSizing::RemeasureAsInRun).
    SZTBoxMeasureTrace measureTrace;
};

} // namespace kvx
