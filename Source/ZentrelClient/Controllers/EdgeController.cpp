#include "ZentrelClient/Controllers/EdgeController.h"

#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/ControllerChart.h"

namespace kvx {

namespace {

CZTGroupBox *edgeBoxOf(CZTView *view, XChPosition *position)
{
    CZTGroupBox *node = view && position ? CControllerChart::FindBox(view, position) : nullptr;
    return node && node->AsBox() ? node : nullptr;
}

void lightEdges(CZTGroupBox *box, bool on)
{
    if (CZTBox *own = box ? box->AsBox() : nullptr)
        CZTBoxEdges::SetHighlighted(*own, on);
}

} // namespace

void CEdgeController::HighlightEdge(CZTGroupBox *box, CZTView *view)
{
    XChPosition *position = box ? box->GetXPosition() : nullptr;
    if (!position || !box->AsBox() || position == m_position.Get())
        return;
    ClearEdge(view);
    m_position = XPtr<XChPosition>(position);
    m_lit = true;
    lightEdges(box, true);
    if (view)
        view->RedrawElement(box);
}

void CEdgeController::ClearEdge(CZTView *view)
{
    if (CZTGroupBox *box = m_lit ? edgeBoxOf(view, m_position.Get()) : nullptr) {
        lightEdges(box, false);
        view->RedrawElement(box);
    }
    m_lit = false;
    m_position.Release();
}

void CEdgeController::RememberPosition(XChPosition *position, CZTView *view)
{
    if (position != m_position.Get())
        ClearEdge(view);
    m_position = XPtr<XChPosition>(position);
}

CZTGroupBox *CEdgeController::HighlightedBox(CZTView *view) const
{
    CZTGroupBox *box = m_lit ? edgeBoxOf(view, m_position.Get()) : nullptr;
    return box && CZTBoxEdges(*box->AsBox()).IsHighlighted() ? box : nullptr;
}

} // namespace kvx
