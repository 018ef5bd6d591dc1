#include "TessarinEdit/Tools/ToolDefaults.h"

#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFieldHits.h"
#include "Tessarin/Elements/ChartFinder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Views/ZTEditSession.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/Tools/ToolServices.h"
#include "TessarinEdit/View/ScrollUpdateLock.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <vector>

namespace kvx {
namespace {

/// What lies under a client point of the view.
struct SToolHit
{
    CHitTestInfo info;
    CDPoint at;
    CZTElement *element = nullptr;
    CZTBox *box = nullptr;
};

bool toolHitTest(IToolServices &services, CZTView &view, zt::platform::Point point, SToolHit &hit)
{
    hit.at = CDPoint(point.x, point.y);
    view.DPtoABS(hit.at);
    if (!services.HitTest(point, hit.info))
        return false;
    hit.element = hit.info.GetHitElement();
    hit.box = hit.element && hit.element->GetType() == zteBox ? dynamic_cast<CZTBox *>(hit.element)
                                                               : nullptr;
    return hit.element != nullptr;
}

/// The boxes of `chart` in chart order, collapsed branches and hidden boxes too.
std::vector<CZTBox *> toolBoxesOf(IElementHost &chart)
{
    CZTBoxList list;
    chart.GetBoxList(&list, wfHidden | wfCollapsed);
    return std::vector<CZTBox *>(list.begin(), list.end());
}

/// The box of `position` in the chart shown now; none.
CZTBox *toolBoxOf(IElementHost *chart, XChPosition *position)
{
    CZTGroupBox *node = chart && position ? chart->Finder().FindBox(position, 7) : nullptr;
    return node ? node->AsBox() : nullptr;
}

} // namespace

void CToolDefaults::OnDoubleClick(zt::platform::Point point)
{
    CZTView *view = m_services.GetView();
    if (!view)
        return;
    SToolHit hit;
    if (!toolHitTest(m_services, *view, point, hit)) {
        view->ClearSelection(false, true, true);
        m_services.ReturnToSelect();
        return;
    }
    CZTSelection *selection = view->GetSelection();
    if (selection && hit.box && selection->IsActiveElement(hit.box)) {
        const auto *record = dynamic_cast<const CMRBChildHitTestInfo *>(hit.info.GetDetail());
        const bool intermediateRecord = record && record->m_record &&
                                        record->m_record != hit.box &&
                                        record->m_record->IsIntermediate();
        if (!intermediateRecord) {
            if (CZTField *field = hit.box->FieldHits().GetField(hit.at, nullptr)) {
                // The tool asked for is made current when the event is over; the select
                // tool stays when it cannot be had.
                if (field->GetPicture())
                    m_services.RequestEditTool(IToolServices::EEditTool::PictureField, field,
                                               hit.at, 0, true);
                else
                    m_services.RequestEditTool(IToolServices::EEditTool::TextEdit, hit.box,
                                               hit.at, 0, true);
                return;
            }
        }
    }
    if (!hit.info.IsRunLinkOnly())
        view->SetActiveElement(hit.element, true, true, true, true);
    m_services.ReturnToSelect();
}

bool CToolDefaults::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
        m_services.RefreshCursor();
        return true;
    case Qt::Key_Escape:
        if (m_services.IsFullScreen())
            m_services.LeaveFullScreen();
        if (m_services.IsMasterPageMode())
            m_services.LeaveMasterPageMode();
        m_services.ReturnToSelect();
        return true;
    case Qt::Key_Delete:
        m_services.Delete(true);
        return true;
    default:
        // Every other key is left to the view, which handles it itself.
        (void)modifiers;
        return false;
    }
}

bool CToolDefaults::OnKeyUp(int key)
{
    if (key != Qt::Key_Shift && key != Qt::Key_Control)
        return false;
    m_services.RefreshCursor();
    return true;
}

CZTField *CToolDefaults::GetFieldAt(zt::platform::Point point)
{
    CZTView *view = m_services.GetView();
    SToolHit hit;
    if (!view || !toolHitTest(m_services, *view, point, hit))
        return nullptr;
    if (auto *field = dynamic_cast<CZTField *>(hit.element))
        return field;
    return hit.box ? hit.box->FieldHits().GetField(hit.at, nullptr) : nullptr;
}

bool CToolDefaults::OnExpandCollapseButton(zt::platform::Point point)
{
    CZTView *view = m_services.GetView();
    SToolHit hit;
    if (!view || !toolHitTest(m_services, *view, point, hit) || !hit.box)
        return false;
    const int code = hit.info.GetHitType();
    if (code != htExpand && code != htCollapse)
        return false;
    Fold(*hit.box, code == htCollapse, &point);
    return true;
}

bool CToolDefaults::SetBranchCollapsed(CZTBox &box, bool collapse)
{
    return Fold(box, collapse, nullptr);
}

bool CToolDefaults::Fold(CZTBox &box, bool collapse, const zt::platform::Point *symbol)
{
    CZTView *view = m_services.GetView();
    // A box that opens a sub-chart folds nothing here: its buttons open the sub-chart.
    if (!view || box.GetChildSubChart() || box.IsCollapsed() == collapse)
        return false;
    CZTViewUpdator updator(view);
    const XPtr<XChPosition> position(box.GetRecord());
    {
        CScrollUpdateLock lock(view);
        // The change and the layout it takes are one step: what the layout writes (the
        // root's place) joins it. Its close has the document's observers build the chart
        // again, so the box is found anew.
        CZTEditStep step(view->getXProject(),
                         collapse ? EZTEditAction::Collapse : EZTEditAction::Uncollapse, view);
        box.SetCollapsed(collapse);
        view->SetActiveElement(&box, true, true, true, true);
        view->SetKeepPosition(true);
        view->Layout();
        step.End();
        view->SetKeepPosition(false);
    }
    // The symbol clicked stays under the pointer.
    if (CZTBox *folded = symbol ? toolBoxOf(m_services.GetChartHost(), position.Get()) : nullptr)
        view->Scrolling().ScrollToCollapsedSymbol(folded, *symbol);
    view->Invalidate(true);
    return true;
}

bool CToolDefaults::OnSubChartButton(zt::platform::Point point)
{
    CZTView *view = m_services.GetView();
    SToolHit hit;
    if (!view || !toolHitTest(m_services, *view, point, hit) || !hit.box)
        return false;
    const int code = hit.info.GetHitType();
    if (code != htDownDrill && code != htUpDrill)
        return false;
    m_services.OpenSubChartOf(*hit.box);
    return true;
}

bool CToolDefaults::ShowLevels(int level)
{
    CZTView *view = m_services.GetView();
    IElementHost *chart = m_services.GetChartHost();
    if (!view || !chart || level <= 0)
        return false;
    std::vector<CZTBox *> changing;
    for (CZTBox *box : toolBoxesOf(*chart))
        if (box->IsCollapsed() != (box->GetLevel() >= level))
            changing.push_back(box);
    if (changing.empty())
        return false;
    {
        CZTEditStep step(view->getXProject(), EZTEditAction::ShowLevel, view);
        for (CZTBox *box : changing)
            box->SetCollapsed(box->GetLevel() >= level);
        view->Layout();
        step.End();
    }
    view->ClearSelection(true, true, false);
    view->Invalidate(true);
    return true;
}

void CToolDefaults::HighlightAllBoxes()
{
    if (CZTView *view = m_services.GetView())
        view->OnSelect(m_services.IsMasterPageMode() ? CZTSelection::selBackgroundObjects
                                                     : CZTSelection::selAll);
}

} // namespace kvx
