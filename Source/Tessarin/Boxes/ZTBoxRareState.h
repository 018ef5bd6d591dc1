#pragma once

// SZTBoxRareState: what a box keeps that nearly every box leaves at its default: its record
// boxes (a multi-record box's), its dotted-report list's area, its drill labels' height, the
// text size and place kept while it is edited in place, its attach points' highlight, its
// content layout measured before (the alternate) and one shown that is neither of its own,
// its margins once the margins table is full, the inner and outer sizes its measuring trace
// holds once its own moved after the measuring, and what its painting keeps. The box makes it
// at the first value that is not the default and reads the defaults without it, so that the
// node itself stays on whole cache lines.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTElementLists.h"

#include <memory>

namespace kvx {

class CZTBoxLayoutInfo;
class CZTBoxPaintKeep;

struct SZTBoxRareState
{
    SZTBoxRareState();
    ~SZTBoxRareState();

    /// The record boxes of a multi-record box (owned; the head box is not among them).
    CZTBoxList records{true};
    CDSize dottedLineAreaSize;
    double drillLabelHeight = 0.0;
    /// The text size and position kept while the box is edited in place.
    CDSize editTextSize;
    CDPoint editPosition;
    bool editOpen = false;
    bool edgeHighlight = false;
    /// The content layout measured for the width before (owned by the box; ZTBoxFieldsLayout.h).
    CZTBoxLayoutInfo *altLayoutInfo = nullptr;
    /// A content layout the box shows that is neither its main nor its alternate one (set
    /// from outside, not owned).
    CZTBoxLayoutInfo *otherLayoutInfo = nullptr;
    /// The margins, when the margins table had no room for them (CZTBoxMarginsTable).
    CDRect margins;
    /// The inner and outer sizes the box's measuring trace holds while its own are apart from
    /// them (CZTBox::TracedInnerSize).
    CDSize tracedInnerSize;
    CDSize tracedOuterSize;
    /// The box's own style as its painting reads it (ZTBoxPaintKeep.h), made at its first paint.
    std::unique_ptr<CZTBoxPaintKeep> paintKeep;
};

} // namespace kvx
