#include "ZentrelClient/Controllers/ZTController.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "ZentrelClient/Controllers/ControllerHost.h"
#include "ZentrelClient/Controllers/ControllerToolServices.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <algorithm>

namespace kvx {

CZTController::CZTController()
    : m_toolServices(std::make_unique<CControllerToolServices>(*this))
    , m_toolDefaults(std::make_unique<CToolDefaults>(*m_toolServices))
{}

CZTController::~CZTController() = default;

bool CZTController::UpdateCursor(QPoint point)
{
    (void)point;
    return false;
}

bool CZTController::IsReadOnly()
{
    CZTViewport *viewport = GetViewport();
    return viewport && viewport->IsChartReadOnly();
}

bool CZTController::IsSnapToGrid()
{
    // The chart keeps no snap setting of its own yet: a tool that supports the grid snaps.
    return SupportsGrid();
}

bool CZTController::CanCopy()
{
    CZTSelection *selection = GetSelection();
    return selection && !selection->IsEmpty() && selection->IsShowSelection();
}

void CZTController::ShowSelection(bool show, bool notify)
{
    IControllerHost *host = GetHost();
    if (!host)
        return;
    if (!ShowsSelection())
        show = notify = false;
    host->ShowSelectionMarks(show, notify);
}

void CZTController::ShowLevels(int level)
{
    ToolDefaults().ShowLevels(level);
}

void CZTController::ShowChartLevels(CZentrelViewBase *view, int level)
{
    if (!view)
        return;
    CControllerToolServices services(*view);
    CToolDefaults(services).ShowLevels(level);
}

void CZTController::ReturnToSelect()
{
    SwitchController(CT_SELECT, false);
}

void CZTController::StartEditing(CZTElement *element, const int *size, int mode, int a, int b)
{
    CZTViewport *viewport = GetViewport();
    if (!viewport || !element)
        return;
    viewport->StartEditor(element, size, a, b, mode, false, true, 0);
}

void CZTController::OnDoubleClick(QPoint point)
{
    ToolDefaults().OnDoubleClick({point.x(), point.y()});
}

bool CZTController::OnExpandCollapseButton(QPoint point)
{
    return ToolDefaults().OnExpandCollapseButton({point.x(), point.y()});
}

bool CZTController::OnSubChartButton(QPoint point)
{
    m_toolServices->SetClickPoint({point.x(), point.y()});
    return ToolDefaults().OnSubChartButton({point.x(), point.y()});
}

CToolDefaults &CZTController::ToolDefaults()
{
    return *m_toolDefaults;
}

bool CZTController::ClampRectToChart(zt::platform::Rect &rect, bool withMargins)
{
    zt::platform::Rect area;
    if (!GetChartDeviceRect(area, false, withMargins))
        return false;
    const auto clampX = [&area](std::int32_t &x) {
        if (x < area.left)
            x = area.left;
        else if (x >= area.right)
            x = area.right - 1;
    };
    const auto clampY = [&area](std::int32_t &y) {
        if (y < area.top)
            y = area.top;
        else if (y >= area.bottom)
            y = area.bottom - 1;
    };
    clampX(rect.left);
    clampX(rect.right);
    clampY(rect.top);
    clampY(rect.bottom);
    return true;
}

bool CZTController::ClampLineToChart(zt::platform::Rect &line, bool withMargins)
{
    zt::platform::Rect area;
    if (!GetChartDeviceRect(area, false, withMargins))
        return false;
    const int dx = line.right - line.left;
    const int dy = line.bottom - line.top;
    const bool sloped = dx != 0 && dy != 0;
    const float k = sloped ? float(dy) / float(dx) : 0.0f;
    const int c = sloped ? int(float(line.top) - float(line.left) * k) : 0;
    const auto clampX = [&](std::int32_t &x, std::int32_t &y) {
        std::int32_t to = x;
        if (x < area.left)
            to = area.left;
        else if (x >= area.right)
            to = area.right - 1;
        if (to == x)
            return;
        x = to;
        if (sloped)
            y = int(k * float(x) + float(c));
    };
    const auto clampY = [&](std::int32_t &y, std::int32_t &x) {
        std::int32_t to = y;
        if (y < area.top)
            to = area.top;
        else if (y >= area.bottom)
            to = area.bottom - 1;
        if (to == y)
            return;
        y = to;
        if (sloped)
            x = int((float(y) - float(c)) / k);
    };
    clampX(line.left, line.top);
    clampX(line.right, line.bottom);
    clampY(line.top, line.left);
    clampY(line.bottom, line.right);
    return true;
}

void CZTController::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    (void)sink, (void)selector;
}

bool CZTController::SetXProp(XProperty *property)
{
    (void)property;
    return false;
}

bool CZTController::SetStdPropList(CStdPropList *list)
{
    (void)list;
    return false;
}

} // namespace kvx
