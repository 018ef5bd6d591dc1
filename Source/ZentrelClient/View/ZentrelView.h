#pragma once
// CZentrelView: the main program's chart window, showing one sub-chart of a chart document.
// Unlike the chart views of the libraries, which each build and own a drawable chart, every
// view of a document shows the one editable chart (CZTEditChart) its chart model keeps for the
// sub-chart: views of the same sub-chart share it, and the last of them to let it go has the
// model delete it. A view that is not the page shown of its tab container paints nothing.
// The editing controller and its viewport come with the editing tools: until then the view
// routes nothing to a controller.
//
// Its commands (ZentrelViewCommands.cpp): at its own level of the route the print command (a
// layout change made while printing is one undo step); in its handler keeper
// (CViewHandlerKeeper) the zoom and overview commands.

#include "Sharvel/View/ZentrelViewBase.h"
#include "ZentrelClient/Model/IZTModelView.h"

#include <cstdint>

namespace kvx {

class CZTEditChart;
class CZTModel;
class IChartViewHost;
class ISelectionChange;
class XChSubChart;
class XProject;
class XUpdator;

class CZentrelView : public CZentrelViewBase, public IZTModelView
{
public:
    /// The smallest zoom a view allows once it has had its first update (1 percent).
    static constexpr float kZoomFloor = 0.01f;
    /// What the remembered identifiers hold before they are first noted.
    static constexpr std::int32_t kNotNoted = -1;

    /// A view of the document of `model` (not owned; null for a view without document).
    explicit CZentrelView(CZTModel *model = nullptr, QWidget *parent = nullptr);
    /// Lets the shared chart go, in the order a closing chart window keeps (see OnDestroy).
    ~CZentrelView() override;

    /// The chart model of the view's document; null without one.
    CZTModel *GetModel() override { return m_pModel; }

    /// The sub-chart the next initial update shows (not owned); the tab container sets it.
    void SetInitXSubChart(XChSubChart *subChart) { m_pInitSubChart = subChart; }
    XChSubChart *GetPendingInitXSubChart() const { return m_pInitSubChart; }
    /// The sub-chart a first update shows: none without a model or project; else the pending
    /// one; else the one the model asks the next view to show; else the project's first.
    XChSubChart *GetInitXSubChart() const override;

    /// The first update. Without a pending sub-chart it goes on only for an embedded document
    /// whose chart does not hold this view yet. The chart is built, the zoom may go down to
    /// kZoomFloor, the pending sub-chart is cleared.
    void OnInitialUpdate() override;
    /// Shows the model's shared editable chart of `subChart`, made (on `position` and
    /// `attributes`) when the model has none yet. A sub-chart marked for layout optimisation is
    /// optimised as one undo step; opening a sub-chart never marks the document modified.
    /// The holding frame's title is refreshed.
    void CreateTessarin(XChSubChart *subChart, XChPosition *position,
                        const CTessarinAttr *attributes) override;
    /// The shared chart the view shows; null when it shows none.
    CZTEditChart *GetEditChart() const { return m_pEditChart; }

    // ---- what the document passes on of the application's notifications ----
    // The view's shared chart hears them through the model; the view itself keeps nothing of
    // its own in step with them yet.
    virtual void OnItemsChanged(XUpdator *updator) { (void)updator; }
    virtual void OnSelectionChanged(ISelectionChange *change, CZTView *view)
    {
        (void)change, (void)view;
    }
    virtual void OnDocumentOpened(XProject *project) { (void)project; }
    virtual void OnDocumentClosed(XProject *project) { (void)project; }

    /// The main view's keeper: the zoom and overview commands (CViewHandlerKeeper).
    std::shared_ptr<nmHandler::CHandlerKeeper> DoCreateHandler() override;
    /// Prints the chart through the print dialog (the extended view's print command); a
    /// layout change made while printing is one undo step. False when nothing printed.
    bool PrintFromCommand();

    /// Whether the view is the page shown of its tab container (always outside one).
    bool IsActiveTabPage() const override;
    /// Closes any in-place editor first.
    void ZoomFit() override;
    /// In master-page mode a box, a connector segment or an auxiliary line never becomes
    /// active: the selection is only emptied (with `clearOthers`). Otherwise as the base.
    void SetActiveElement(CZTElement *element, bool clearOthers, bool notify, bool selectionFlag,
                          bool setFocus) override;

    // The identifiers of what the view shows, and those noted before a reload of the project
    /// The shown sub-chart's identifier; 1 without a sub-chart.
    std::int32_t GetSubChartId() const;
    /// The identifier of the chart holding the shown sub-chart; 0 without one.
    std::int32_t GetChartId() const;
    /// The identifier of the shown chart's hierarchy; 0 without one.
    std::int32_t GetHierarchyId() const;
    /// The identifier of the view's scenario; 0 without one.
    std::int32_t GetScenarioId();
    /// Notes the four identifiers (before the project is reloaded).
    void RememberIds();
    std::int32_t RememberedSubChartId() const { return m_nSubChartId; }
    std::int32_t RememberedChartId() const { return m_nChartId; }
    std::int32_t RememberedHierarchyId() const { return m_nHierarchyId; }
    std::int32_t RememberedScenarioId() const { return m_nScenarioId; }

protected:
    void paintEvent(QPaintEvent *event) override;
    /// The rulers of the tab window that holds the view follow it.
    void UpdateGridRulers() override;
    void OnPanScrollGridRulers(int dx, int dy) override;
    /// The content moved (a scroll bar, a pan): the rulers move with it.
    void scrollContentsBy(int dx, int dy) override;
    /// The window goes: the view deactivates, the in-place editor closes, the view releases
    /// its data and then leaves its shared chart. Runs once.
    void OnDestroy();

private:
    /// The tab window holding the view, when it serves chart views; null otherwise.
    IChartViewHost *Host() const;
    /// Leaves the shared chart shown, when the model still lists it.
    void LeaveEditChart();
    /// Registers the view's own commands in its table.
    void RegisterViewCommands();

    CZTModel *m_pModel = nullptr;
    CZTEditChart *m_pEditChart = nullptr;
    std::int32_t m_nSubChartId = kNotNoted;
    std::int32_t m_nChartId = kNotNoted;
    std::int32_t m_nHierarchyId = kNotNoted;
    std::int32_t m_nScenarioId = kNotNoted;
    XChSubChart *m_pInitSubChart = nullptr;
    bool m_bDestroyed = false;
};

} // namespace kvx
