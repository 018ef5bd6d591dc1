#include "Panovex/ChartView/Selection.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/View/ZTView.h"

namespace kvx {

namespace {

/// The anchor mode of a drawing bound to the page.
constexpr int selectionPageBinding = 0x100;

/// The drawing's style with the members of `mask`; false when it answers none of them.
bool selectionDrawingStyle(CDrawing *drawing, std::int32_t mask, CDrawingStyle &out)
{
    if (!drawing)
        return false;
    XPropAuto<CDrawingStyleProp> style(mask);
    if (!drawing->GetProp(&style, true) || !(style.m_members & mask))
        return false;
    out = style;
    return true;
}

CDrawing *selectionDrawingOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? dynamic_cast<CDrawing *>(data) : nullptr;
}

} // namespace

CSelection::CSelection(CZTView *view, XIterator *iterator, bool recalc)
    : m_pView(view)
    , m_pIterator(iterator)
    , m_bRecalc(recalc)
{
    if (!m_pIterator && m_pView)
        m_pIterator = m_pView->GetSelection();
}

CSelection::CSelection(const CSelection &other)
    : XObj(other)
    , XSelection(other)
    , CAutoObj(other)
    , m_pView(other.m_pView)
    , m_pIterator(other.m_pIterator)
    , m_bRecalc(other.m_bRecalc)
{}

CSelection &CSelection::operator=(const CSelection &other)
{
    m_pView = other.m_pView;
    m_pIterator = other.m_pIterator;
    m_bRecalc = other.m_bRecalc;
    return *this;
}

CSelection::~CSelection() = default;

XChSubChart *CSelection::getSubChart()
{
    return m_pView ? m_pView->GetXSubChart() : nullptr;
}

long CSelection::recalcBind(CDrawing *drawing, bool force)
{
    if (!drawing || force || m_bRecalc)
        return GetHorBinding() | GetVertBinding();
    CDrawingStyle style(0);
    if (!selectionDrawingStyle(drawing, CDrawingStyle::mOptions1 | CDrawingStyle::mOptions2, style))
        return 0;
    return style.m_options1 | style.m_options2;
}

CDRect CSelection::recalcRect(CDrawing *drawing, bool force)
{
    if (!m_pView || !drawing)
        return CDRect(0, 0, 0, 0);
    CDrawingStyle style(0);
    const std::int32_t rectMembers =
        CDrawingStyle::mTop | CDrawingStyle::mLeft | CDrawingStyle::mRight | CDrawingStyle::mBottom;
    CDRect rect = selectionDrawingStyle(drawing, rectMembers, style) ? style.m_rect : CDRect();
    if (!force && !m_bRecalc)
        return rect;
    CTessarin *chart = m_pView->GetTessarin();
    if (!chart)
        return CDRect(0, 0, 0, 0);
    auto *element = dynamic_cast<CZTFreeObj *>(chart->Finder().Find(drawing, false));
    if (!element)
        return rect;
    const CDPoint offset = element->GetObjOffset(chart);
    const CDPoint pageBound = CZTFreeObj::GetObjOffsetSt(chart, selectionPageBinding, nullptr,
                                                         GetHorBinding(), GetVertBinding());
    const double dx = offset.x - pageBound.x;
    const double dy = offset.y - pageBound.y;
    return CDRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

bool CSelection::notifyIgnore(XObj *)
{
    return true;
}

int CSelection::GetDrawingFlags(XObj *drawing, bool boxDropped)
{
    return int(recalcBind(selectionDrawingOf(drawing), boxDropped));
}

void CSelection::GetDrawingRect(double rect[4], XObj *drawing, bool boxDropped)
{
    const CDRect restated = recalcRect(selectionDrawingOf(drawing), boxDropped);
    rect[0] = restated.left;
    rect[1] = restated.top;
    rect[2] = restated.right;
    rect[3] = restated.bottom;
}

} // namespace kvx
