// The chart tabs of a child frame: a page per chart of the project's first scenario in the
// scenario's order and the insert page last, following a chart a step of the chart model adds.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/tests/ChartFrameTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::ChartTabsTest {

/// The first hierarchy of the project's first scenario.
XPtr<XChHierarchy> firstHierarchy(XProject *project)
{
    XPtr<XChHierarchy> hierarchy;
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> scenarios;
    if (chartProject)
        chartProject->GetScenarios(&scenarios);
    XObj *item = nullptr;
    if (!scenarios || !scenarios->xiRestart() || !scenarios->xiGetNext(&item))
        return hierarchy;
    XPtr<XObj> scenario;
    scenario.Attach(item);
    XPtr<XIterator> hierarchies;
    if (auto *typed = dynamic_cast<XChScenario *>(item))
        typed->GetHierarchies(&hierarchies);
    if (hierarchies && hierarchies->xiRestart() && hierarchies->xiGetNext(&item)) {
        XPtr<XObj> held;
        held.Attach(item);
        hierarchy = dynamic_cast<XChHierarchy *>(item);
    }
    return hierarchy;
}

class ChartTabs : public CChartFrameFixture
{
protected:
    /// The pages as "chart" for a chart's page and "insert" for the insert page.
    std::vector<std::string> pages() const
    {
        std::vector<std::string> kinds;
        CZTChildTabWnd *tabs = frame->TabWnd();
        for (int page = 0; page < tabs->GetPageCount(); ++page) {
            if (tabs->IsInsertPage(page)) {
                EXPECT_EQ(tabs->PageToolTip(page), QStringLiteral("Insert Chart"));
                EXPECT_TRUE(tabs->PageText(page).isEmpty());
                kinds.push_back("insert");
            } else {
                EXPECT_NE(tabs->PageView(page), nullptr);
                // A page builds its chart when it is first shown.
                if (tabs->IsPageBuilt(page))
                    EXPECT_EQ(tabs->PageView(page)->GetXChart(), tabs->PageChart(page));
                else
                    EXPECT_EQ(tabs->PageView(page)->GetXChart(), nullptr);
                EXPECT_EQ(tabs->PageText(page),
                          CZTChildTabWnd::ChartDisplayName(tabs->PageChart(page)));
                kinds.push_back("chart");
            }
        }
        return kinds;
    }
};

TEST_F(ChartTabs, APagePerChartThenTheInsertPage)
{
    EXPECT_EQ(pages(), (std::vector<std::string>{"chart", "chart", "insert"}));
    int active = -1;
    frame->TabWnd()->GetActiveTab(active);
    EXPECT_EQ(active, 0);
    EXPECT_NE(frame->GetActiveView(), nullptr);
    // Only the page shown has laid out its chart; the second does when it is shown.
    CZTChildTabWnd *tabs = frame->TabWnd();
    EXPECT_TRUE(tabs->IsPageBuilt(0));
    EXPECT_FALSE(tabs->IsPageBuilt(1));
    ASSERT_TRUE(tabs->ActivateTab(1));
    EXPECT_TRUE(tabs->IsPageBuilt(1));
    EXPECT_EQ(tabs->PageView(1)->GetXChart(), tabs->PageChart(1));
    EXPECT_NE(tabs->PageChart(1), tabs->PageChart(0));
}

TEST_F(ChartTabs, AChartAddedByAStepGetsItsPageBeforeTheInsertPage)
{
    XPtr<XChHierarchy> hierarchy = firstHierarchy(document->GetProject());
    ASSERT_TRUE(hierarchy);
    XChart *first = frame->TabWnd()->PageChart(0);
    {
        CZTTransaction step(&document->GetModel(), QStringLiteral("Insert New Chart"));
        XPtr<XChart> third;
        XPtr<XChSubChart> main;
        ASSERT_NE(hierarchy->CreateChart(&third), -1);
        ASSERT_NE(third->AddSubChart(&main), -1);
        EXPECT_EQ(step.End(), 0);
    }
    EXPECT_TRUE(frame->SyncChartTabs(document.get()));
    EXPECT_EQ(pages(), (std::vector<std::string>{"chart", "chart", "chart", "insert"}));

    // The pages that were there keep their charts; a second synchronisation changes nothing.
    EXPECT_EQ(frame->TabWnd()->PageChart(0), first);
    EXPECT_FALSE(frame->TabWnd()->SyncWithScenario(nullptr));
    const std::vector<std::string> before = pages();
    frame->SyncChartTabs(document.get());
    EXPECT_EQ(pages(), before);
}

/// The charts of the project's first scenario, in its order.
std::vector<XChart *> scenarioCharts(XProject *project)
{
    std::vector<XChart *> charts;
    auto *chartProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> scenarios;
    if (chartProject)
        chartProject->GetScenarios(&scenarios);
    XObj *item = nullptr;
    if (!scenarios || !scenarios->xiRestart() || !scenarios->xiGetNext(&item))
        return charts;
    XPtr<XObj> scenario;
    scenario.Attach(item);
    XPtr<XIterator> items;
    if (auto *typed = dynamic_cast<XChScenario *>(item))
        typed->GetCharts(&items);
    if (!items)
        return charts;
    for (items->xiRestart(); items->xiGetNext(&item);) {
        XPtr<XObj> held;
        held.Attach(item);
        charts.push_back(dynamic_cast<XChart *>(item));
    }
    return charts;
}

TEST_F(ChartTabs, ChartsReorderedByAStepMoveTheirPages)
{
    CZTChildTabWnd *tabs = frame->TabWnd();
    XChart *first = tabs->PageChart(0);
    XChart *second = tabs->PageChart(1);
    CZTView *secondView = tabs->PageView(1);
    ASSERT_TRUE(first && second && secondView);
    // The second chart put at the front (a move without reference), as one step.
    XCommand move(ckMoveAfter, nullptr, second);
    ASSERT_EQ(document->GetModel().ExecuteCommand(CZTCommand(&move, nullptr, 6)), 0);
    ASSERT_EQ(scenarioCharts(document->GetProject()), (std::vector<XChart *>{second, first}));

    EXPECT_TRUE(frame->SyncChartTabs(document.get()));
    EXPECT_EQ(pages(), (std::vector<std::string>{"chart", "chart", "insert"}));
    EXPECT_EQ(tabs->PageChart(0), second);
    EXPECT_EQ(tabs->PageChart(1), first);
    EXPECT_EQ(tabs->PageView(0), secondView) << "the page moved, it was not made again";
    EXPECT_EQ(tabs->GetPage(0), secondView);
}

TEST_F(ChartTabs, DraggingATabStoresTheOrderAsOneStep)
{
    CZTChildTabWnd *tabs = frame->TabWnd();
    XChart *first = tabs->PageChart(0);
    XChart *second = tabs->PageChart(1);
    ASSERT_TRUE(first && second);
    auto undoCount = [this] {
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        XPtr<XIterator> steps;
        return project && project->GetUndoSteps(&steps) && steps ? long(steps->Count()) : 0L;
    };
    const long before = undoCount();
    QTabBar *bar = tabs->GetTabRow()->GetTabBar();
    bar->moveTab(0, 1); // what a drag of the first tab onto the second does
    EXPECT_EQ(tabs->PageChart(0), second);
    EXPECT_EQ(tabs->PageChart(1), first);
    EXPECT_EQ(pages(), (std::vector<std::string>{"chart", "chart", "insert"}));
    EXPECT_EQ(undoCount(), before + 1) << "one step";
    {
        auto *project = dynamic_cast<XChProject *>(document->GetProject());
        XPtr<XIterator> steps;
        XPtr<XObj> newest;
        ASSERT_TRUE(project && project->GetUndoSteps(&steps) && steps && steps->Next(newest));
        auto *doing = dynamic_cast<XChDoing *>(newest.Get());
        ASSERT_TRUE(doing && doing->GetName());
        EXPECT_EQ(QString::fromUtf16(doing->GetName()), QStringLiteral("Store chart tab order"));
    }
    EXPECT_EQ(scenarioCharts(document->GetProject()), (std::vector<XChart *>{second, first}));

    // A drag past the insert page leaves it last.
    bar->moveTab(0, 2);
    EXPECT_TRUE(tabs->IsInsertPage(2));
    EXPECT_EQ(scenarioCharts(document->GetProject()), (std::vector<XChart *>{first, second}));

    // Undone, the charts and then the pages are back in their order.
    ASSERT_TRUE(document->GetModel().Undo());
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(scenarioCharts(document->GetProject()), (std::vector<XChart *>{first, second}));
    frame->SyncChartTabs(document.get());
    EXPECT_EQ(tabs->PageChart(0), first);
    EXPECT_EQ(tabs->PageChart(1), second);
}

TEST_F(ChartTabs, TheRulersFollowTheProjectsRulerFlag)
{
    CZTChildTabWnd *tabs = frame->TabWnd();
    EXPECT_FALSE(tabs->RulersShown()) << "a chart without the flag";
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show ? "flag set" : "flag cleared");
        // The flag as the program's options set it: one step on the project's style.
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowRuler);
        style.m_showRuler = show ? 1 : 0;
        XProject *project = document->GetProject();
        XCommand command(dynamic_cast<XObj *>(project), &style);
        ASSERT_EQ(document->GetModel().ExecuteCommand(CZTCommand(&command, nullptr, 0)), 0);
        frame->UpdateRulers(project);
        EXPECT_EQ(tabs->RulersShown(), show);
    }
}

TEST_F(ChartTabs, ChoosingTheInsertPageKeepsTheChartShownAndAsksForANewChart)
{
    CZTChildTabWnd *tabs = frame->TabWnd();
    int asked = 0;
    tabs->SetInsertChartRequest([&asked] { ++asked; });
    ASSERT_TRUE(tabs->ActivateTab(1));
    ASSERT_TRUE(tabs->IsInsertPage(2));
    ASSERT_TRUE(tabs->ActivateTab(2));
    QCoreApplication::processEvents();
    int active = -1;
    tabs->GetActiveTab(active);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(asked, 1);
}

TEST_F(ChartTabs, AChartsTabOffersTheChartCommandsAndTheInsertTabNone)
{
    CZTChildTabWnd *tabs = frame->TabWnd();
    frame->resize(640, 480);
    frame->show();
    QTabBar *bar = tabs->GetTabRow()->GetTabBar();
    ASSERT_TRUE(tabs->IsInsertPage(2));
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        std::unique_ptr<CZTContextMenuPopup> menu(
            tabs->MakeTabContextMenu(bar->tabRect(tab).center()));
        if (tabs->IsInsertPage(tab)) {
            EXPECT_EQ(menu, nullptr) << "the insert tab has no menu";
            continue;
        }
        ASSERT_NE(menu, nullptr);
        std::vector<std::uint32_t> commands;
        QStringList texts;
        for (QAction *action : menu->actions()) {
            commands.push_back(CZTContextMenuPopup::commandOf(action));
            texts << action->text();
            EXPECT_FALSE(action->isEnabled()) << "without a main window nobody carries it out";
        }
        EXPECT_EQ(commands, (std::vector<std::uint32_t>{32933, 32949, 33065}));
        EXPECT_EQ(texts,
                  (QStringList{QStringLiteral("New Chart..."), QStringLiteral("Delete Chart"),
                               QStringLiteral("Rename Chart...")}));
    }
    EXPECT_EQ(tabs->MakeTabContextMenu(QPoint(-20, -20)), nullptr) << "off the tabs";

    // In a main window the items are the window's actions: its route carries them out.
    {
        CMainFrameBase main(&host);
        main.MdiArea()->addSubWindow(frame.get());
        std::unique_ptr<CZTContextMenuPopup> menu(
            tabs->MakeTabContextMenu(bar->tabRect(1).center()));
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 3);
        for (QAction *action : menu->actions())
            EXPECT_EQ(action, main.CommandAction(CZTContextMenuPopup::commandOf(action)));
        // Delete Chart reaches the chart's view, which asks first (Cancel keeps the chart).
        zt::test::RecordingPrompter prompter;
        prompter.Script({zt::platform::IDCANCEL});
        menu->actions().at(1)->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(prompter.Prompts().size(), 1u);
        EXPECT_EQ(prompter.Prompts()[0].buttons, zt::platform::MB_OKCANCEL);
        EXPECT_FALSE(tabs->IsInsertPage(1)) << "both charts are kept";
        main.MdiArea()->removeSubWindow(frame.get());
        frame->setParent(nullptr);
        frame->show();
    }

    // The strip's own requests: nothing on the insert tab, the menu on a chart's tab.
    auto request = [bar](int tab) {
        const QPoint at = bar->tabRect(tab).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QCoreApplication::sendEvent(bar, &event);
    };
    request(2);
    EXPECT_TRUE(tabs->findChildren<CZTContextMenuPopup *>().isEmpty());
    request(0);
    const QList<CZTContextMenuPopup *> shown = tabs->findChildren<CZTContextMenuPopup *>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front()->isVisible());
    delete shown.front();
}

TEST_F(ChartTabs, AChartShownLaterRefreshesTheFramesTitle)
{
    document->SetTitle(QStringLiteral("Board of directors"));
    ASSERT_NE(frame->windowTitle(), QStringLiteral("Board of directors"));
    CZTChildTabWnd *tabs = frame->TabWnd();
    ASSERT_FALSE(tabs->IsPageBuilt(1));
    ASSERT_TRUE(tabs->ActivateTab(1)); // the page builds its chart now
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Board of directors"));
}

} // namespace kvx::test::ChartTabsTest
