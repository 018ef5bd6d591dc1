#pragma once
// What the Sub-charts palette's tests share: the profile tests' designed organisation in an
// active chart view, with sub-charts broken off by the engine's own command (one below the
// top's first box, one inside it below that box's first box, one below the top's second box),
// a navigation and a sub-chart editing that record what the palette asks (the editing renames
// through the engine's command when it answers yes), and the palette made as the main window
// makes it, shown and following the view.

#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/App/Navigation.h"
#include "Panovex/Panels/ISubchartsEdit.h"
#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "ExtViewTestSupport.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "Smorvale/Model/XIterator.h"

#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::subcharts_support {

/// The application of the tests: the full application's host kind (0) unless told otherwise,
/// the active view the test shows.
class CSubChartsTestApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    IChartView *GetActiveZTView() override { return active; }
    int GetHostKind() const override { return hostKind; }
    CZTView *active = nullptr;
    int hostKind = 0;
};

/// One step of `project` as the document's edit session runs it: opened, `edit` done,
/// finished, and its changes told to the application's observers.
inline void runStep(CSubChartsTestApp &app, CProject &project, const std::function<void()> &edit)
{
    project.OpenStep(0, 0, true);
    edit();
    if (XUpdator *updator = project.FinishStep()) {
        if (updator->HasChanges() && updator->GetStatus() == 0)
            app.NotifyItemsChanged(updator);
        updator->Reset();
    }
}

/// A designed organisation of `boxes` boxes in a view the application shows as its active one.
struct CSubChartChart
{
    CSubChartsTestApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> top;
    std::unique_ptr<CZTView> view;

    explicit CSubChartChart(int boxes, int hostKind)
    {
        app.hostKind = hostKind;
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart = Chart(0);
        if (!chart || !chart->GetChartSubChart(&top))
            return;
        view = std::make_unique<CZTView>();
        view->resize(800, 600);
        view->show();
        view->OnInitialUpdate();
        view->Init(top.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        app.active = view.get();
    }
    ~CSubChartChart()
    {
        app.active = nullptr;
        view.reset();
        top.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CSubChartChart(const CSubChartChart &) = delete;
    CSubChartChart &operator=(const CSubChartChart &) = delete;

    bool Ready() const { return view != nullptr; }
    XChart *Chart(std::size_t at) const
    {
        return at < generator->Charts().size()
                   ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts()[at]))
                   : nullptr;
    }
};

/// The navigation of the tests: every move asked is kept, the asked sub-chart becomes the
/// shown one.
class CRecordingNavigation final : public INavigation
{
public:
    bool navigateSubchart(XChSubChart *subChart, XChPosition *) override
    {
        moves.push_back(subChart);
        shown = subChart;
        return true;
    }
    XChSubChart *getActiveSubchart() override { return shown; }
    bool printSubcharts(std::vector<XChSubChart *> &subCharts) override
    {
        printed.push_back(subCharts);
        return true;
    }
    bool printSubchart(XChSubChart *subChart) override
    {
        printedAlone.push_back(subChart);
        return true;
    }
    std::vector<XChSubChart *> moves;
    std::vector<XChSubChart *> printedAlone;
    std::vector<std::vector<XChSubChart *>> printed;
    XChSubChart *shown = nullptr;
};

/// The sub-chart editing of the tests: renames kept, carried out by the engine's command
/// when `answer` is yes.
class CRecordingSubchartsEdit final : public ISubchartsEdit
{
public:
    CRecordingSubchartsEdit(CSubChartsTestApp &app, CProject &project)
        : m_app(app)
        , m_project(project)
    {}
    bool RenameSubchart(XChSubChart *subChart, const QString &name) override
    {
        renames.emplace_back(subChart, name);
        if (!answer)
            return false;
        XVariant text;
        text.SetText(name);
        int code = -1;
        runStep(m_app, m_project, [&] {
            code = m_project.ExecuteCommand(XCommand(static_cast<XObj *>(subChart), text));
        });
        return code == 0;
    }
    bool CanCreateOrgUnitChart() override { return false; }
    void InsertNewChart() override { ++newCharts; }
    void CreateSubcharts() override { ++wizards; }
    bool ReconnectSubcharts(const std::vector<XChSubChart *> &subCharts) override
    {
        reconnects.push_back(subCharts);
        return true;
    }

    std::vector<std::pair<XChSubChart *, QString>> renames;
    std::vector<std::vector<XChSubChart *>> reconnects;
    int newCharts = 0;
    int wizards = 0;
    bool answer = true;

private:
    CSubChartsTestApp &m_app;
    CProject &m_project;
};

/// The children of `position` in their order.
inline std::vector<CPosition *> childBoxes(CPosition *position)
{
    std::vector<CPosition *> children;
    XPtr<XIterator> list;
    if (position && position->GetChildren(&list) && list) {
        list->xiRestart();
        for (XPtr<XObj> each; list->Next(each);)
            if (CPosition *child = CPosition::Of(each.Get()))
                children.push_back(child);
    }
    return children;
}

/// The organisation with its three sub-charts and the palette over it.
struct CSubChartBoard
{
    CSubChartChart chart;
    bool wanted;
    CRecordingNavigation navigation;
    std::unique_ptr<CRecordingSubchartsEdit> edit;
    std::unique_ptr<CChartsViewCtrl> palette;
    XChSubChart *first = nullptr;  ///< below the top's first box
    XChSubChart *inner = nullptr;  ///< inside `first`
    XChSubChart *second = nullptr; ///< below the top's second box

    explicit CSubChartBoard(bool makeSubCharts = true, bool checkBoxes = true, int hostKind = 0)
        : chart(16, hostKind)
        , wanted(makeSubCharts)
    {
        if (!chart.Ready())
            return;
        edit = std::make_unique<CRecordingSubchartsEdit>(chart.app, *chart.project);
        chart.app.Services().Register<INavigation>(&navigation);
        // A read-only host offers no sub-chart editing.
        if (hostKind == 0)
            chart.app.Services().Register<ISubchartsEdit>(edit.get());
        navigation.shown = chart.top.Get();
        if (makeSubCharts) {
            // Two boxes right below the top box, the first with a box below it.
            std::vector<CPosition *> boxes = chart.generator->Boxes();
            CPosition *head = boxes.empty() ? nullptr : boxes.front();
            std::vector<CPosition *> tops;
            for (CPosition *box : boxes)
                if (box->ParentBoxSkippingGroup() == head)
                    tops.push_back(box);
            std::stable_partition(tops.begin(), tops.end(), [&](CPosition *top) {
                return std::any_of(boxes.begin(), boxes.end(), [top](CPosition *box) {
                    return box->ParentBoxSkippingGroup() == top;
                });
            });
            if (tops.size() < 2)
                return;
            CPosition *below = nullptr;
            for (CPosition *box : boxes)
                if (!below && box->ParentBoxSkippingGroup() == tops[0])
                    below = box;
            if (!below)
                return;
            first = Break(tops[0]);
            inner = Break(below);
            second = Break(tops[1]);
        }
        palette = std::make_unique<CChartsViewCtrl>(nullptr, true, checkBoxes);
        palette->Create(&chart.app, QRect(0, 0, 320, 480), nullptr);
        palette->show();
        palette->NotifyHideShow(0);
        palette->OnSelectionChanged(chart.view.get(), chart.view.get());
    }
    ~CSubChartBoard()
    {
        palette.reset();
        if (edit) {
            chart.app.Services().Unregister<ISubchartsEdit>(edit.get());
            chart.app.Services().Unregister<INavigation>(&navigation);
        }
    }
    CSubChartBoard(const CSubChartBoard &) = delete;
    CSubChartBoard &operator=(const CSubChartBoard &) = delete;

    bool Ready() const { return palette && (!wanted || (first && inner && second)); }
    SECTreeCtrlEnter &Tree() const { return *palette->Tree(); }
    XChSubChart *Break(CPosition *box)
    {
        XPtr<XChSubChart> made;
        runStep(chart.app, *chart.project, [&] { box->CreateSubChart(&made, true); });
        return made.Get(); // the chart keeps it
    }
    QTreeWidgetItem *Node(XChSubChart *subChart) const
    {
        for (QTreeWidgetItem *item : Tree().PreOrder())
            if (SECTreeCtrlEnter::SubChartOf(item) == subChart)
                return item;
        return nullptr;
    }
    /// A click of the left button at `point` of the tree's viewport, the queued call run.
    void Click(const QPoint &point) const
    {
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }
    QPoint LabelPoint(XChSubChart *subChart) const
    {
        const QRect row = Tree().visualItemRect(Node(subChart));
        const QRect box = Tree().CheckBoxRect(Node(subChart));
        return {box.right() + 12, row.center().y()};
    }
    QPoint BoxPoint(XChSubChart *subChart) const
    {
        return Tree().CheckBoxRect(Node(subChart)).center();
    }
    /// The sub-charts the palette lists, a node before its children.
    std::vector<XChSubChart *> Listed() const
    {
        std::vector<XChSubChart *> listed;
        for (QTreeWidgetItem *item : Tree().PreOrder())
            listed.push_back(SECTreeCtrlEnter::SubChartOf(item));
        return listed;
    }
};

} // namespace kvx::test::subcharts_support
