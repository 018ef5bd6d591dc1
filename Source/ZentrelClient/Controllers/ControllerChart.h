#pragma once
// CControllerChart: the faces of the chart a view shows that the tools use (its elements, its
// painting state, its hit test), reached without the chart's full class. Each answers none or
// false without a chart.

namespace kvx {

class CChartHitTest;
class CHitTestInfo;
class CZTGroupBox;
class CZTView;
class IElementHost;
class XChPosition;
struct CDPoint;

class CControllerChart
{
public:
    static IElementHost *Elements(const CZTView *view);
    /// Whether the view shows a chart that is laid out and has its model chart.
    static bool IsValid(const CZTView *view);
    /// The chart's hit test at a chart point, as the view sees it.
    static bool HitTest(CZTView *view, const CDPoint &at, CHitTestInfo &info);
    /// The box showing `position`, record boxes included; none.
    static CZTGroupBox *FindBox(const CZTView *view, XChPosition *position);
};

} // namespace kvx
