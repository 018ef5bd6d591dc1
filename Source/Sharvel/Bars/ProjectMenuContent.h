#pragma once
// CProjectMenuContent: the content of the frame's filled menus read from a project and its
// current chart: the charts scenario by scenario (a chart's number is its id), the
// expression groups the groups control lists (those whose style includes them) with the
// current chart's own group current, and the levels of the shown chart. Where the project,
// the chart and the levels come from is the derived class's: CViewMenuContent takes them from
// the application's active chart view.

#include "Sharvel/Bars/FrameMenuContent.h"

namespace kvx {
class CZentrelBaseApp;
class XProject;
} // namespace kvx

namespace kvx::nmZTUI {

class CProjectMenuContent : public IFrameMenuContent
{
public:
    virtual ~CProjectMenuContent() = default;

    void GetChartsByScenario(std::vector<CMenuScenario> &scenarios, int &currentNumber) override;
    void GetGroups(std::vector<CMenuGroup> &groups, int &currentKey) override;

protected:
    /// The project shown; none without one.
    virtual XProject *Project() = 0;
    /// The project's current chart; none without one.
    virtual XChart *CurrentChart() = 0;
};

class CViewMenuContent : public CProjectMenuContent
{
public:
    /// `app` may be none: then no view is ever active.
    explicit CViewMenuContent(CZentrelBaseApp *app);

    bool HasActiveView() override;
    /// The levels of the view's sub-chart and the deepest level its tree shows.
    bool GetLevels(int &count, int &visible) override;
    /// The view keeps its own context menus: nothing to change here.
    bool PassToView(QMenu *) override { return false; }

protected:
    XProject *Project() override;
    XChart *CurrentChart() override;

private:
    CZentrelBaseApp *m_pApp;
};

} // namespace kvx::nmZTUI
