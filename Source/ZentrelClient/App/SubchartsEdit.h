#pragma once
// CSubchartsEdit: the application's answer to the sub-charts panel (ISubchartsEdit). A rename
// runs on the chart model of the active chart, which must be the sub-chart's own; once it went
// through, the chart windows' titles are renewed. The panel's buttons post their commands to
// the main window; its reconnect joins sub-charts back in one step on the active chart's
// document, and its org-unit chart is made by the program (SetOrgUnitChart).

#include "Panovex/Panels/ISubchartsEdit.h"

#include <functional>

namespace kvx {

class CMainFrameBase;
class CZentrelViewBase;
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
    /// Whether the program makes org-unit charts (SetOrgUnitChart).
    bool CanCreateOrgUnitChart() override { return bool(m_orgUnitChart); }
    void InsertNewChart() override;
    void CreateSubcharts() override;
    /// The active chart document's split of `subChart` (CDocumentSubCharts::SplitChart);
    /// false for a sub-chart of another project than the active chart's.
    bool SplitSubchart(XChSubChart *subChart) override;
    /// One step "Reconnect sub-chart(s)" on the active chart's document: each sub-chart (the
    /// inner ones first) joined back into the one it hangs from; false (no step) when none
    /// was, or one belongs to another chart than the active one.
    bool ReconnectSubcharts(const std::vector<XChSubChart *> &subCharts) override;
    bool CreateOrgUnitChart(const QString &name, int levelIndex, bool headcounts) override;
    /// How the program makes an org-unit chart of the active chart (level index, headcounts);
    /// its answer is whether one was made.
    void SetOrgUnitChart(std::function<bool(int, bool)> make) { m_orgUnitChart = std::move(make); }
    /// The person a search result names placed below `box` through the active chart view's
    /// drop of search results (CSearchResultDrop); false without a view of the box's chart.
    bool DropSearchResult(const QMimeData *data, XChPosition *box, bool copy) override;
    /// The chart view the user works in (null without one).
    void SetActiveView(std::function<CZentrelViewBase *()> view) { m_activeView = std::move(view); }

private:
    IChartModelFinder &m_models;
    std::function<CMainFrameBase *()> m_frame;
    std::function<void()> m_titlesChanged;
    std::function<bool(int, bool)> m_orgUnitChart;
    std::function<CZentrelViewBase *()> m_activeView;
};

} // namespace kvx
