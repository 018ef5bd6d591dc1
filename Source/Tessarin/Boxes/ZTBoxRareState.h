#pragma once

// SZTBoxRareState: what a box keeps that nearly every box leaves at its default: its record
// boxes (a multi-record box's), its dotted-report list's area, its drill labels' height, the
// text size and place kept while it is edited in place, and its attach points' highlight. The
// box makes it at the first value that is not the default and reads the defaults without it,
// so that the node itself stays on whole cache lines.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTElementLists.h"

namespace kvx {

struct SZTBoxRareState
{
    /// The record boxes of a multi-record box (owned; the head box is not among them).
    CZTBoxList records{true};
    CDSize dottedLineAreaSize;
    double drillLabelHeight = 0.0;
    /// The text size and position kept while the box is edited in place.
    CDSize editTextSize;
    CDPoint editPosition;
    bool editOpen = false;
    bool edgeHighlight = false;
};

} // namespace kvx
