#pragma once
// The navigation request of a link to a place in a chart file, and the navigator that moves a
// view to the position the request names. LinkNavigation finds the position; the navigator
// (the caller's) shows it.

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace kvx {
class XChart;
class XChPosition;
class XProject;
} // namespace kvx

namespace kvx::nmNavigate {

class INavigatePosition
{
public:
    /// Moves to `position` of `chart`; answers whether it did.
    virtual bool NavigatePosition(XChPosition *position, XChart *chart) = 0;
    /// A second operation of the navigator that link navigation does not call.
    virtual bool NavigateNothing() { return false; }

protected:
    ~INavigatePosition() = default;
};

/// One field value that identifies the position: the field definition and the text its
/// value shows.
struct CNavigateCondition
{
    std::int32_t fieldDefId = -1;
    QString expected;
};

struct CNavigateInfo
{
    /// The chart to look in; empty: any chart.
    QString m_strChart;
    /// The sub-chart to look in; empty: any sub-chart.
    QString m_strSubChart;
    /// The field values that identify the position; none: the sub-chart's top box.
    std::vector<CNavigateCondition> m_conditions;
    /// The project searched; none: nothing is found.
    XProject *m_pProject = nullptr;
    /// What moves to a found position; none: nothing is navigated.
    INavigatePosition *m_pNavigator = nullptr;
};

} // namespace kvx::nmNavigate
