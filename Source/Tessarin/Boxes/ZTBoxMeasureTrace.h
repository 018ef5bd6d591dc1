#pragma once

// SZTBoxMeasureTrace: what one box's measuring in a layout run read of the run's level tables and
// what each stage gave, so that the box can be measured again alone as that run measured it and
// its sizes compared (CZTBoxSizing::RemeasureAsInRun).

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

struct SZTBoxMeasureTrace
{
    /// Whether the trace holds a measuring (a box laid out by another stage than the measuring
    /// walk, or with no request, holds none), and the layout run it was in (0 outside one).
    bool measured = false;
    std::uint32_t run = 0;
    /// The box's size before it was measured: the content's start rectangle reads its height.
    CDSize sizeBefore;
    /// The widest box of its level the run had seen when the box was measured, when read.
    bool widestRead = false;
    double widest = -1.0;
    /// The size the box noted for its level.
    CDSize noted;
    /// The width and the height passes: whether each reached the box, the level's size it read
    /// (-1 when it read none) and the size after it.
    bool widened = false;
    double widenTarget = -1.0;
    CDSize afterWiden;
    bool raised = false;
    double raiseTarget = -1.0;
    /// Whether the box's level showed a symbol row for the height pass.
    bool symbolRowLevel = false;
    CDSize afterRaise;
};

} // namespace kvx
