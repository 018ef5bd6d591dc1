#pragma once
// COrgUnitChartCreation: an org-unit chart of the active chart's sub-charts (CreateOrgUnitChart).
// The user chooses the levels and the headcount in the org-unit dialog (Ask); the chart is
// built in a fresh project on the worker of the progress dialog (COrgUnitChartBuilder), which
// touches only that project; the project then opens as a new untitled chart on a queued call
// of the application's opener, fitted to its window. An abort in the progress dialog drops
// the project: no document opens and the active chart is unchanged.

#include "Smorvale/Model/XPtr.h"

#include <functional>

namespace kvx {

class CZTView;
class XChartApp;
class XChSubChart;
class XProject;

class COrgUnitChartCreation
{
public:
    /// What a creation came to.
    enum class EResult : int {
        Queued,    ///< built; the new document opens on the queued call
        NoChart,   ///< no active chart view with a top sub-chart: nothing made
        NoProject, ///< no fresh project, or its fields could not be made
        Aborted,   ///< the user aborted the progress dialog: the project was dropped
        Declined,  ///< the user cancelled the org-unit dialog
    };
    /// Opens `project` as a new untitled chart document; answers its view (may be null).
    using Opener = std::function<CZTView *(XProject *project)>;

    /// Projects are made with `services`; `open` is the application's.
    COrgUnitChartCreation(XChartApp *services, Opener open)
        : m_pServices(services)
        , m_open(std::move(open))
    {}

    /// The org-unit dialog for `view`'s chart, then the creation with its answers.
    EResult Ask(CZTView *view);
    /// The org-unit chart of `view`'s chart, `depth` levels of sub-charts below its top,
    /// with a headcount when asked.
    EResult CreateOrgUnitChart(CZTView *view, int depth, bool headcount);

private:
    static XPtr<XChSubChart> TopSubChart(CZTView *view);

    XChartApp *m_pServices;
    Opener m_open;
};

} // namespace kvx
