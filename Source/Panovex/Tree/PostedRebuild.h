#pragma once
// CPostedRebuild: the one rebuild a tree panel asks for at the next turn of the event loop,
// however many notices ask for it meanwhile; a notice that names a chart makes it a rebuild
// over that chart. A closed document's chart is let go before the rebuild runs.

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XPtr.h"

#include <functional>

class QObject;

namespace kvx {

class XProject;

class CPostedRebuild
{
public:
    /// Asks for the rebuild; `run` runs once at the next turn of `context`'s event loop (not
    /// when `context` is gone by then). With `withChart` the rebuild is over `chart`.
    void Post(QObject *context, bool withChart, XChart *chart, std::function<void()> run);
    /// What the rebuild is asked to do, taken once it runs: whether it is over a chart, and
    /// that chart.
    bool Take(XPtr<XChart> &chart);
    /// Forgets a chart of `project` asked for (its document closed).
    void Forget(XProject *project);

private:
    bool m_posted = false;
    bool m_withChart = false;
    XPtr<XChart> m_chart;
};

} // namespace kvx
