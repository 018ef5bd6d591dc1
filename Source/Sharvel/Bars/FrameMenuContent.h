#pragma once
// IFrameMenuContent: what the menus the frame fills when they open read from the program's
// state: whether a chart view is active, the levels of its chart, the charts of its project
// scenario by scenario and the project's expression groups listed in the groups control.

#include <QtCore/QString>

#include <vector>

class QMenu;

namespace kvx {
class XChart;
}

namespace kvx::nmZTUI {

struct CMenuChart
{
    /// Empty when the chart has no name.
    QString m_strName;
    int m_nNumber = -1;
    XChart *m_pChart = nullptr;
};

struct CMenuScenario
{
    std::vector<CMenuChart> m_charts;
};

struct CMenuGroup
{
    QString m_strName;
    int m_nKey = -1;
};

class IFrameMenuContent
{
public:
    virtual bool HasActiveView() = 0;
    /// The number of levels of the active view's chart and how many of them show; false
    /// without an active view.
    virtual bool GetLevels(int &count, int &visible) = 0;
    /// The scenarios of the active project with their charts; `currentNumber` the number of
    /// the current chart (-1 without one).
    virtual void GetChartsByScenario(std::vector<CMenuScenario> &scenarios, int &currentNumber) = 0;
    /// The groups listed in the groups control, in the project's order; `currentKey` the
    /// current chart's group (-1 without one).
    virtual void GetGroups(std::vector<CMenuGroup> &groups, int &currentKey) = 0;
    /// The popup goes to the active view when the frame fills nothing of it: whether the view
    /// changed it.
    virtual bool PassToView(QMenu *popup) = 0;

protected:
    ~IFrameMenuContent() = default;
};

} // namespace kvx::nmZTUI
