#pragma once
// INavigation: the application's moves between sub-charts and their printing. A program
// without views has nowhere to go: its answers are false and none.

#include <vector>

namespace kvx {

class ISelectionChange;
class XChPosition;
class XChSubChart;

class INavigation
{
public:
    /// Shows `subChart` (at `position` when given); false when it cannot be shown.
    virtual bool navigateSubchart(XChSubChart *subChart, XChPosition *position)
    {
        (void)subChart, (void)position;
        return false;
    }
    /// Opens a link inside the application; false when it does not handle it.
    virtual bool navigateURL(const char16_t *url)
    {
        (void)url;
        return false;
    }
    virtual ISelectionChange *getNavISelChange() { return nullptr; }
    /// The sub-chart the user works in; none without views.
    virtual XChSubChart *getActiveSubchart() { return nullptr; }
    virtual bool printSubchart(XChSubChart *subChart)
    {
        (void)subChart;
        return false;
    }
    virtual bool printSubcharts(std::vector<XChSubChart *> &subCharts)
    {
        (void)subCharts;
        return false;
    }

protected:
    ~INavigation() = default;
};

} // namespace kvx
