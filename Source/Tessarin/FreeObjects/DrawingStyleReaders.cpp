#include "Tessarin/FreeObjects/DrawingStyleReaders.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"

namespace kvx {

namespace {
/// The drawing's style with the values of `mask`; the defaults when it answers none.
void readDrawingStyle(CDrawing *drawing, XPropAuto<CDrawingStyleProp> &style)
{
    CDataUnknown *object = drawing;
    if (object && object->GetProp(&style, true))
        return;
    style.m_anchorMode = 0;
    style.m_anchor = nullptr;
}
} // namespace

int CDrawingStyleReaders::Anchor(CDrawing *drawing, XPtr<XObj> *anchor)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mAnchor);
    readDrawingStyle(drawing, style);
    if (anchor)
        *anchor = style.m_anchor;
    return style.m_anchorMode;
}

CDRect CDrawingStyleReaders::Rect(CDrawing *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mTop | CDrawingStyle::mLeft |
                                       CDrawingStyle::mRight | CDrawingStyle::mBottom);
    readDrawingStyle(drawing, style);
    return style.m_rect;
}

int CDrawingStyleReaders::Kind(CDrawing *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind);
    readDrawingStyle(drawing, style);
    return style.m_kind;
}

} // namespace kvx
