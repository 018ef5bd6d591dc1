#include "ZentrelClient/Controllers/ControllerToolServices.h"

#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Controllers/ZTViewport.h"

namespace kvx {

CZentrelViewBase *CControllerToolServices::View() const
{
    return m_tool ? m_tool->GetView() : m_view;
}

CZTView *CControllerToolServices::GetView()
{
    return View();
}

IElementHost *CControllerToolServices::GetChartHost()
{
    return m_tool ? m_tool->GetChart() : CControllerChart::Elements(m_view);
}

bool CControllerToolServices::HitTest(zt::platform::Point point, CHitTestInfo &info)
{
    return m_tool && m_tool->HitTest(QPoint(point.x, point.y), info);
}

void CControllerToolServices::ReturnToSelect()
{
    if (m_tool)
        m_tool->ReturnToSelect();
}

bool CControllerToolServices::RequestEditTool(EEditTool tool, CZTElement *target,
                                              const CDPoint &point, int mode, bool force)
{
    CZTViewport *viewport = m_tool ? m_tool->GetViewport() : nullptr;
    CZentrelViewBase *view = View();
    if (!viewport || !view || !target)
        return false;
    if (tool == EEditTool::PictureField) {
        // The picture-field tool takes the active box's picture field as its own; it is made
        // current once the event is over.
        return viewport->RequestTool(CT_PICTURE_FIELD, force, true, 0) != 0;
    }
    // The editor opens on the field at the point (client pixels).
    CDPoint at = point;
    view->ABStoDP(at);
    const int size[2] = {int(at.x + 0.5), int(at.y + 0.5)};
    viewport->StartEditor(target, size, 0, 0, mode, force, true, 0);
    return true;
}

bool CControllerToolServices::IsFullScreen()
{
    CZentrelViewBase *view = View();
    auto *frame = view ? dynamic_cast<CMainFrameBase *>(view->window()) : nullptr;
    return frame && frame->Commands().UpdateAction(nmCommand::kViewFullScreen).m_nCheck != 0;
}

void CControllerToolServices::LeaveFullScreen()
{
    PostNormalView();
}

bool CControllerToolServices::IsMasterPageMode()
{
    CZentrelViewBase *view = View();
    return view && view->GetMasterPageMode();
}

void CControllerToolServices::LeaveMasterPageMode()
{
    // The main window's Normal view ends master page mode too.
    PostNormalView();
}

void CControllerToolServices::PostNormalView()
{
    CZentrelViewBase *view = View();
    if (ICommandWindow *main = view ? commandWindowOf(view->window()) : nullptr)
        main->PostCommand(nmCommand::kViewNormal);
}

void CControllerToolServices::Delete(bool ask)
{
    if (m_tool)
        m_tool->Delete(ask);
}

void CControllerToolServices::RefreshCursor()
{
    if (m_tool)
        m_tool->RefreshCursor();
}

void CControllerToolServices::OpenSubChartOf(CZTBox &)
{
    CZentrelViewBase *view = View();
    IElementHost *chart = GetChartHost();
    CHitTestInfo hit;
    if (!view || !chart || !HitTest(m_click, hit))
        return;
    // The box is the one under the click, found again through its content face.
    auto *box = dynamic_cast<CZTContentBox *>(hit.GetHitElement());
    if (!box)
        return;
    // The top box of a sub-chart is the box that opens it: its own sub-chart is the one
    // shown, so its arrow goes up.
    XChSubChart *child = box->GetChildSubChart();
    if (child && child != chart->GetXSubChart()) {
        view->NavigateSubchart(child, nullptr);
        return;
    }
    if (auto *own = dynamic_cast<CSubChart *>(chart->GetXSubChart())) {
        XPtr<CSubChart> parent;
        XPtr<XChPosition> link;
        own->GetParentSubChart(&parent, &link);
        if (parent && parent.Get() != own)
            view->NavigateSubchart(parent.Get(), link.Get());
    }
}

} // namespace kvx
