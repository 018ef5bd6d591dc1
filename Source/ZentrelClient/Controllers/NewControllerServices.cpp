#include "ZentrelClient/Controllers/NewControllerServices.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Controllers/ZTViewport.h"

namespace kvx {

CZTView *CNewControllerServices::GetView()
{
    return m_tool.GetView();
}

IElementHost *CNewControllerServices::GetChartHost()
{
    return m_tool.GetChart();
}

bool CNewControllerServices::HitTest(zt::platform::Point point, CHitTestInfo &info)
{
    return m_tool.HitTest(QPoint(point.x, point.y), info);
}

void CNewControllerServices::ReturnToSelect()
{
    m_tool.ReturnToSelect();
}

bool CNewControllerServices::RequestEditTool(EEditTool tool, CZTElement *target, const CDPoint &,
                                             int mode, bool force)
{
    CZTViewport *viewport = m_tool.GetViewport();
    if (!viewport || !target || tool != EEditTool::TextEdit)
        return false;
    viewport->StartEditor(target, nullptr, 0, 0, mode, force, true, 0);
    return true;
}

bool CNewControllerServices::IsMasterPageMode()
{
    return m_tool.IsMasterPageMode();
}

void CNewControllerServices::Delete(bool ask)
{
    m_tool.Delete(ask);
}

void CNewControllerServices::ViewKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (CZentrelViewBase *view = m_tool.GetView())
        view->OnKeyDown(unsigned(key), 1, modifiers);
}

void CNewControllerServices::OpenSubChartOf(CZTBox &)
{
    // The box is the one under the click, found again through its content face.
    CZentrelViewBase *view = m_tool.GetView();
    CHitTestInfo hit;
    if (!view || !m_tool.HitTest(QPoint(m_click.x, m_click.y), hit))
        return;
    auto *box = dynamic_cast<CZTContentBox *>(hit.GetHitElement());
    if (XChSubChart *subChart = box ? box->GetChildSubChart() : nullptr)
        view->NavigateSubchart(subChart, nullptr);
}

} // namespace kvx
