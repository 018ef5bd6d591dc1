#include "Tessarin/FreeObjects/ZTFreeObj.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"

namespace kvx {

namespace {
/// The drawing's style with the members of `mask`; false without a drawing or answer.
bool freeObjectStyle(XChDrawing *drawing, std::int32_t mask, CDrawingStyle &out)
{
    CDataUnknown *object = drawing;
    if (!object)
        return false;
    XPropAuto<CDrawingStyleProp> style(mask);
    if (!object->GetProp(&style, true) || !(style.m_members & mask))
        return false;
    out = style;
    return true;
}
} // namespace

CZTFreeObj::CZTFreeObj(XChDrawing *drawing, IElementHost *chart, bool masterPageObject)
    : CZTElement(chart)
    , m_drawing(drawing)
    , m_masterPage(masterPageObject)
{}

XObj *CZTFreeObj::GetXObj()
{
    return m_drawing ? static_cast<XObj *>(m_drawing) : nullptr;
}

int CZTFreeObj::GetHorizBinding()
{
    CDrawingStyle style(0);
    return freeObjectStyle(m_drawing, CDrawingStyle::mOptions1, style) ? style.m_options1 : 0;
}

int CZTFreeObj::GetVertBinding()
{
    CDrawingStyle style(0);
    return freeObjectStyle(m_drawing, CDrawingStyle::mOptions2, style) ? style.m_options2 : 0;
}

} // namespace kvx
