#include "Panovex/Tree/PostedRebuild.h"

#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QTimer>

namespace kvx {

void CPostedRebuild::Post(QObject *context, bool withChart, XChart *chart,
                          std::function<void()> run)
{
    if (withChart) {
        m_withChart = true;
        m_chart = XPtr<XChart>(chart);
    }
    if (m_posted)
        return;
    m_posted = true;
    QTimer::singleShot(0, context, std::move(run));
}

bool CPostedRebuild::Take(XPtr<XChart> &chart)
{
    m_posted = false;
    const bool withChart = m_withChart;
    chart = m_chart;
    m_withChart = false;
    m_chart.Release();
    return withChart;
}

void CPostedRebuild::Forget(XProject *project)
{
    auto *element = m_chart ? dynamic_cast<XObject *>(static_cast<XObj *>(m_chart.Get())) : nullptr;
    if (element && element->GetProject() == project) {
        m_chart.Release();
        m_withChart = false;
    }
}

} // namespace kvx
