#pragma once
// CZTChildTabWnd: the tab page container of a chart document's child frame: one page per chart
// of the project's first scenario, in the scenario's order, each a chart view on that chart,
// and a last page with no text and the tool tip "Insert Chart". A page's text is its chart's
// name, and follows a rename at the next synchronisation; the pages move when the charts are
// put in another order, and a tab the user drags stores the new order as one undo step.
//
// Rulers along the top and the left edge take 16 pixels each while they are shown; they paint
// the scale of the active page's view and follow its zoom and scroll position. A right click
// on a chart's tab offers the chart commands (new, delete, rename): the main window's actions of
// them, which show its states and carry them out through it; the insert tab has no menu.

#include "Panovex/Tabs/ZTTabPageContainer.h"
#include "Smorvale/Model/XPtr.h"
#include "ZentrelClient/View/IChartViewHost.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CChartGridRuler;
class CZTContextMenuPopup;
class XChart;
class XChScenario;
class XChSubChart;
class CZTView;

class CZTChildTabWnd : public nmZTUI::View::CZTTabPageContainer, public IChartViewHost
{
public:
    /// The thickness of a ruler, in pixels.
    static constexpr int kRulerThickness = 16;
    /// Makes the chart view of a page (the parent given); the page gives it its sub-chart.
    using ChartViewFactory = std::function<CZTView *(QWidget *parent)>;

    explicit CZTChildTabWnd(QWidget *parent = nullptr);
    ~CZTChildTabWnd() override;

    void SetViewFactory(ChartViewFactory factory) { m_factory = std::move(factory); }
    /// What choosing the insert page asks for (a new chart); the page itself is never shown.
    void SetInsertChartRequest(std::function<void()> request)
    {
        m_insertRequest = std::move(request);
    }
    /// What the container asks when the user shows another chart page (not while the pages
    /// are being built).
    void SetPageShownRequest(std::function<void()> request)
    {
        m_pageShownRequest = std::move(request);
    }
    /// What a view asks when it shows another chart (the frame refreshes its title).
    void SetFrameTitleRequest(std::function<void()> request)
    {
        m_titleRequest = std::move(request);
    }

    /// Brings the pages in step with the scenario's charts: a page for every chart that has
    /// none (its first sub-chart shown), each page moved to its chart's place, each page's
    /// text its chart's name, the insert page last. Answers whether something changed; false while
    /// busy or without scenario.
    bool SyncWithScenario(XChScenario *scenario);

    /// The chart page `index` shows; null for the insert page and outside the pages.
    XChart *PageChart(int index) const;
    /// The chart view of page `index`; null for the insert page and outside the pages.
    CZTView *PageView(int index) const;
    /// Whether page `index` has built its chart yet: a page builds it when it is first shown,
    /// so that opening a file with many charts lays out only the one shown.
    bool IsPageBuilt(int index) const;
    /// Whether page `index` is the insert page.
    bool IsInsertPage(int index) const;
    /// The text and the tool tip of page `index`.
    QString PageText(int index) const;
    QString PageToolTip(int index) const;

    /// Shows or hides the rulers; the layout follows.
    void ShowRulers(bool show);
    bool RulersShown() const { return m_bRulersShown; }
    /// Makes the three ruler windows that do not exist yet.
    void CreateRulers();
    /// The ruler of `kind` (CChartGridRuler::EKind); null before CreateRulers.
    CChartGridRuler *Ruler(int kind) const;

    // IChartViewHost
    void UpdateGridRulers() override;
    void ScrollGridRulers(int dx, int dy) override;
    void UpdateFrameTitle() override;

    /// The context menu of the tab under `stripPoint` (a point of the tab strip): "New
    /// Chart...", "Delete Chart" and "Rename Chart...", the main window's actions of the
    /// commands (without a main window they show disabled). Null without pages, off the tabs
    /// and on the insert tab. The caller shows it (it deletes itself when it closes) or deletes
    /// it.
    CZTContextMenuPopup *MakeTabContextMenu(QPoint stripPoint);

    /// The display name of a chart: its name, or "--invalid name--" without one.
    static QString ChartDisplayName(XChart *chart);

    /// Stores the order of the pages as the order of the scenario's charts: one undo step
    /// "Store chart tab order" through the chart model of the pages' views. False without
    /// model or with fewer than two chart pages.
    bool StoreChartTabOrder();

protected:
    QRect GetViewRecalcRect(const QRect &rest) const override;
    /// A dragged tab: the pages follow, the insert page stays last and the order is stored.
    void OnTabMoved(int from, int to) override;
    void CustomRecalcLayout(const QRect &rest) override;
    /// The tab strip: a context menu on a chart's tab; right clicks on the insert tab do
    /// nothing.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Page
    {
        XPtr<XChart> chart;
        CZTView *view = nullptr;
        /// The sub-chart the view shows once it is first shown; null after.
        XPtr<XChSubChart> pending;
    };
    /// Builds the chart of page `index` when it has not yet.
    void BuildPage(int index);
    int PageOfChart(XChart *chart) const;
    bool AddChartPage(XChart *chart);
    void AddInsertPage();

    /// The insert page was chosen: the page shown before comes back and a new chart is asked.
    void OnInsertPageChosen();

    ChartViewFactory m_factory;
    std::function<void()> m_insertRequest;
    std::function<void()> m_titleRequest;
    std::function<void()> m_pageShownRequest;
    int m_nLastChartPage = -1;
    std::vector<Page> m_pages;
    bool m_bHasInsertPage = false;
    CChartGridRuler *m_rulers[3] = {nullptr, nullptr, nullptr};
    bool m_bRulersShown = false;
    bool m_bBusy = false;
};

} // namespace kvx
