#pragma once
// CSubchartsEdit: the application's answer to the sub-charts panel (ISubchartsEdit). A rename
// runs on the chart model of the active chart, which must be the sub-chart's own; once it went
// through, the chart windows' titles are renewed. The panel's buttons post their commands to
// the main window.

#include "Panovex/Panels/ISubchartsEdit.h"

#include <functional>

namespace kvx {

class CMainFrameBase;
class IChartModelFinder;

class CSubchartsEdit final : public ISubchartsEdit
{
public:
    /// `frame` answers the main window (null without one); `titlesChanged` renews the chart
    /// windows' titles.
    CSubchartsEdit(IChartModelFinder &models, std::function<CMainFrameBase *()> frame,
                   std::function<void()> titlesChanged)
        : m_models(models)
        , m_frame(std::move(frame))
        , m_titlesChanged(std::move(titlesChanged))
    {}

    bool RenameSubchart(XChSubChart *subChart, const QString &name) override;
    bool CanCreateOrgUnitChart() override { return true; }
    void InsertNewChart() override;
    void CreateSubcharts() override;

private:
    IChartModelFinder &m_models;
    std::function<CMainFrameBase *()> m_frame;
    std::function<void()> m_titlesChanged;
};

} // namespace kvx
