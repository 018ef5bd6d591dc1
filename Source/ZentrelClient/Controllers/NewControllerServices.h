#pragma once
// CNewControllerServices: what the default mouse handling of the editing tools
// (CToolDefaults: a box's expand and collapse buttons, its sub-chart buttons) asks of a
// creation tool, answered through the tool's own services. It lives with its tool.

#include "TessarinEdit/Tools/ToolServices.h"

namespace kvx {

class CZTController;

class CNewControllerServices final : public IToolServices
{
public:
    explicit CNewControllerServices(CZTController &tool)
        : m_tool(tool)
    {}

    CZTView *GetView() override;
    IElementHost *GetChartHost() override;
    bool HitTest(zt::platform::Point point, CHitTestInfo &info) override;
    void ReturnToSelect() override;
    bool RequestEditTool(EEditTool tool, CZTElement *target, const CDPoint &point, int mode,
                         bool force) override;
    bool IsFullScreen() override { return false; }
    void LeaveFullScreen() override {}
    bool IsMasterPageMode() override;
    void LeaveMasterPageMode() override {}
    void Delete(bool ask) override;
    void ViewKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void RefreshCursor() override {}
    void OpenSubChartOf(CZTBox &box) override;
    /// Where the click that may open a sub-chart lies (client pixels).
    void SetClickPoint(zt::platform::Point point) { m_click = point; }

private:
    CZTController &m_tool;
    zt::platform::Point m_click{};
};

} // namespace kvx
