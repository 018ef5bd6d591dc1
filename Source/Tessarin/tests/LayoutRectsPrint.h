#pragma once

// Layout outline segments print as (x, top-bottom) in the layout tests' failure messages.

#include "Tessarin/Layout/LayoutRects.h"

#include <ostream>

namespace kvx::nsLayout {
inline void PrintTo(const CLayoutRects::CBoundSegment &s, std::ostream *out)
{
    *out << "(" << s.x << ", " << s.top << "-" << s.bottom << ")";
}
} // namespace kvx::nsLayout
