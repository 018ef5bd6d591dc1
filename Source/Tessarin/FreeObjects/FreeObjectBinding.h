#pragma once

// How a free object is bound to its anchor, for storing in the drawing's style.

#include "Platform/Gdi/Geometry.h"

namespace kvx {

class CZTElement;

/// How a free object with `rect` is bound to `anchor` (EDrawingBinding, FreeObjectHost.h): to a
/// box by the nearest of the eight reference points, to the chart by the third of the chart
/// (below its titles when the object lies under them) it stands in; 0 for any other anchor.
int FreeObjectBinding(const CDRect &rect, CZTElement *anchor);

} // namespace kvx
