// The chart tabs of a child frame: a page per chart of the project's first scenario in the
// scenario's order and the insert page last, following a chart a step of the chart model adds.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"
#include "Sharvel/App/ZentrelBaseApp.h"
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

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::ChartTabsTest {

class CTabsTestHost final : public CZentrelBaseApp, public IDocumentHost
{
public:
    CChartAppImpl *HostServices() override { return this; }
    XProject *GetPendingProject() const override { return nullptr; }
    int GetNewChartMode() const override { return 1; }
    const CParamParser *GetRunningCommandLine() const override { return nullptr; }
    QMainWindow *HostMainWindow() const override { return nullptr; }
    void BringHostToFront() override {}
    void AddToRecentFileList(const QString &) override {}
    void SetExitCode(unsigned) override {}
    void OnDocumentsChanged() override {}
};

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

class ChartTabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("two-charts.ztx"));
        XPtr<CProject> project = CProject::MakeProject(&host);
        project->Attach();
        {
            COrgGenerator generator(*project, 8);
            ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
            ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                       path.toStdWString().c_str(), ftCurrentChart, false),
                      0);
        }
        project->ClearHistory(true, true);
        project->Detach();
        document = std::make_unique<CZentrelDoc>(&host);
        ASSERT_TRUE(document->OnOpenDocument(path.toStdWString().c_str()));
        frame = std::make_unique<CChildFrame>(document.get());
        frame->SetChartModel(&document->GetModel());
        document->AddFrame(frame.get());
        document->RebuildFrameTabs(frame.get());
    }
    void TearDown() override
    {
        if (document) {
            document->RemoveFrame(frame.get());
            frame.reset();
            document->OnCloseDocument();
        }
    }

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

    QTemporaryDir folder;
    CTabsTestHost host;
    std::unique_ptr<CZentrelDoc> document;
    std::unique_ptr<CChildFrame> frame;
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

} // namespace kvx::test::ChartTabsTest
