#pragma once
// CControllerToolServices: what the default mouse and key handling of the editing tools
// (CToolDefaults) asks of a controller, answered through the controller's own services: its
// view, chart and hit test, the tool switch, the edit start of the text-edit and
// picture-field tools (made current once the event is over), the main window's full-screen
// view and the view's master page mode (both left through the main window's Normal
// command), Delete, the cursor and the sub-chart a box opens. Keys the defaults do not take
// are left to the view. It lives with its tool; made over a view alone (no tool current) it
// answers the view and its chart and nothing else.

#include "TessarinEdit/Tools/ToolServices.h"

namespace kvx {

class CZentrelViewBase;
class CZTController;

class CControllerToolServices final : public IToolServices
{
public:
    explicit CControllerToolServices(CZTController &tool)
        : m_tool(&tool)
    {}
    explicit CControllerToolServices(CZentrelViewBase &view)
        : m_view(&view)
    {}

    CZTView *GetView() override;
    IElementHost *GetChartHost() override;
    bool HitTest(zt::platform::Point point, CHitTestInfo &info) override;
    void ReturnToSelect() override;
    /// The text-edit tool: the viewport's edit target is the element at the point, mode as
    /// given; the picture-field tool: the field becomes the active element of the
    /// selection. Either switched to at once (with `force`, whatever the current tool).
    bool RequestEditTool(EEditTool tool, CZTElement *target, const CDPoint &point, int mode,
                         bool force) override;
    /// The check of the main window's Full Screen command; false without a main window.
    bool IsFullScreen() override;
    void LeaveFullScreen() override;
    bool IsMasterPageMode() override;
    void LeaveMasterPageMode() override;
    void Delete(bool ask) override;
    /// False: the view handles a key the tool leaves it.
    void RefreshCursor() override;
    /// The own sub-chart of the box under the click; on the top box of the sub-chart shown,
    /// its parent sub-chart.
    void OpenSubChartOf(CZTBox &box) override;
    /// Where the click that may open a sub-chart lies (client pixels).
    void SetClickPoint(zt::platform::Point point) { m_click = point; }

private:
    /// Carries the main window's Normal command out once the key's event is over.
    void PostNormalView();

    CZentrelViewBase *View() const;

    CZTController *m_tool = nullptr;
    CZentrelViewBase *m_view = nullptr;
    zt::platform::Point m_click{};
};

} // namespace kvx
