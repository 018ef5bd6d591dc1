#pragma once

// CDrawingStyleReaders: three small readers of a drawing's style that free objects, line
// labels, comments, legends and the layout use to find what a drawing is anchored to, where it
// lies and what kind it is. Each fills a drawing style with only the values it needs and keeps
// nothing; a null drawing, or one that answers nothing, reads as the style's defaults.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDrawing;

class CDrawingStyleReaders
{
public:
    /// The anchor kind; with `anchor` given, the anchored object too (the reference is the
    /// caller's; null when the drawing is anchored to nothing).
    static int Anchor(CDrawing *drawing, XPtr<XObj> *anchor);
    /// The drawing's rectangle on the page (inches).
    static CDRect Rect(CDrawing *drawing);
    /// The drawing's kind.
    static int Kind(CDrawing *drawing);
};

} // namespace kvx
