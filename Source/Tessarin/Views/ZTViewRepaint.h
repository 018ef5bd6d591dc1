#pragma once

// CZTViewRepaint: asks the chart view in which an element is edited in place to repaint the
// chart rectangles an edit changed (the element's draw rectangle after the edit, then before
// it): each converted to the view's device pixels, grown by a margin of device pixels and
// invalidated with its background erased, all within one update of the view. The chart
// library has no view of its own: the view hands in how it repaints; without that hook, or
// without a view, nothing is asked.

#include "Corvalin/Styles/StyleGeometry.h"

#include <initializer_list>

namespace kvx {

class CZTView;

class CZTViewRepaint
{
public:
    /// How the view repaints `count` chart rectangles (inches), in order, each grown by
    /// `marginPixels` device pixels.
    using Hook = void (*)(CZTView *view, const CDRect *rects, int count, int marginPixels);
    /// Sets the view's hook (none: nothing is repainted); answers the one before.
    static Hook SetHostHook(Hook hook);

    /// Asks `view` to repaint `rects` in that order; nothing without a view or a hook.
    static void Repaint(CZTView *view, std::initializer_list<CDRect> rects, int marginPixels);
};

} // namespace kvx
