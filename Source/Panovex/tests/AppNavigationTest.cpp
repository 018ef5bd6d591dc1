// The application object's moves between sub-charts in the active view of a generated chart
// given a sub-chart: to a sub-chart, to a box (selected there), never to a sub-chart of
// another project or without an active view; the overview goes along at its old corner, and
// a closed one stays closed. A list of sub-charts is printed by a print view the program's
// factory makes as a child of the main window and deletes afterwards; an empty list or no
// view prints nothing.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/ChartView/ZTExtViewPrintFactory.h"
#include "Panovex/Printing/PrintDlgEx.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTSECPanWnd.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::AppNavigationTest {

class CNavigationApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    CZTView *getActiveZTView() override { return active; }
    void *getMainWnd() override { return mainWindow; }
    CZTView *active = nullptr;
    QWidget *mainWindow = nullptr;
};

/// What the print views made were asked, and whether each is gone.
struct SPrintLog
{
    std::vector<QWidget *> parents;
    std::vector<std::vector<XChSubChart *>> printed;
    std::vector<int> directs;
    int alive = 0;
};

class CRecordingPrintView final : public ISubchartPrintView
{
public:
    CRecordingPrintView(SPrintLog &log, bool succeeds)
        : m_log(log)
        , m_succeeds(succeeds)
    {
        ++m_log.alive;
    }
    ~CRecordingPrintView() override { --m_log.alive; }
    CRecordingPrintView(const CRecordingPrintView &) = delete;
    CRecordingPrintView &operator=(const CRecordingPrintView &) = delete;
    bool DoPrintSubcharts(std::vector<XChSubChart *> &subCharts, int direct) override
    {
        m_log.printed.push_back(subCharts);
        m_log.directs.push_back(direct);
        return m_succeeds;
    }

private:
    SPrintLog &m_log;
    bool m_succeeds;
};

/// Makes recording print views, or none with `makesNone`.
class CRecordingPrintFactory final : public ISubchartPrintViewFactory
{
public:
    std::unique_ptr<ISubchartPrintView> CreatePrintView(QWidget *parent) override
    {
        log.parents.push_back(parent);
        if (makesNone)
            return nullptr;
        return std::make_unique<CRecordingPrintView>(log, printSucceeds);
    }
    SPrintLog log;
    bool makesNone = false;
    bool printSucceeds = true;
};

/// A generated organisation of the application's project, a box below the top opening a
/// sub-chart of its subordinates, the whole shown by an active view.
struct CNavigationChart
{
    CNavigationApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> top;
    XPtr<XChSubChart> linked;
    CPosition *opening = nullptr;
    std::unique_ptr<CZTView> view;

    CNavigationChart()
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 30);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&top))
            return;
        for (CPosition *position : generator->Boxes())
            if (!opening && position != generator->Boxes().front() &&
                position->GetKind() == zpkBox && XChPosition::ChildrenOf(position).size() >= 2)
                opening = position;
        if (!opening)
            return;
        {
            CDoingScope step(project.Get());
            if (!opening->CreateSubChart(&linked, true))
                return;
        }
        view = std::make_unique<CZTView>();
        view->resize(600, 400);
        view->show();
        view->OnInitialUpdate();
        view->Init(top.Get());
        app.active = view.get();
    }
    ~CNavigationChart()
    {
        view.reset();
        linked.Release();
        top.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    bool Ready() const { return view && linked && opening; }
    XChPosition *Selected() const
    {
        CZTBox *box = view->GetSelection()->GetActiveBox();
        return box ? box->GetRecord() : nullptr;
    }
};

TEST(AppNavigation, ToASubChartAndToABoxThatIsSelectedThere)
{
    CNavigationChart c;
    ASSERT_TRUE(c.Ready());
    EXPECT_EQ(c.app.getActiveSubchart(), c.top.Get());

    ASSERT_TRUE(c.app.navigateSubchart(c.linked.Get(), nullptr));
    EXPECT_EQ(c.view->GetXSubChart(), c.linked.Get());
    EXPECT_EQ(c.app.getActiveSubchart(), c.linked.Get());

    // A box of the top sub-chart: its own sub-chart is shown and the box selected.
    XChPosition *topBox = c.generator->Boxes().front();
    ASSERT_TRUE(c.app.navigateSubchart(nullptr, topBox));
    EXPECT_EQ(c.view->GetXSubChart(), c.top.Get());
    EXPECT_EQ(c.Selected(), topBox);

    EXPECT_FALSE(c.app.navigateSubchart(nullptr, nullptr)) << "nowhere to go";
    EXPECT_EQ(c.view->GetXSubChart(), c.top.Get());
}

TEST(AppNavigation, NeverToASubChartOfAnotherProjectOrWithoutAView)
{
    CNavigationChart c;
    ASSERT_TRUE(c.Ready());
    CNavigationChart other;
    ASSERT_TRUE(other.Ready());
    EXPECT_FALSE(c.app.navigateSubchart(other.linked.Get(), nullptr));
    EXPECT_EQ(c.view->GetXSubChart(), c.top.Get()) << "nothing changed";

    c.app.active = nullptr;
    EXPECT_FALSE(c.app.navigateSubchart(c.linked.Get(), nullptr));
    EXPECT_EQ(c.app.getActiveSubchart(), nullptr);
}

TEST(AppNavigation, TheOverviewGoesAlongAtItsCornerAndAClosedOneStaysClosed)
{
    CNavigationChart c;
    ASSERT_TRUE(c.Ready());
    ASSERT_TRUE(c.app.navigateSubchart(c.linked.Get(), nullptr));
    EXPECT_FALSE(c.view->IsOverviewShown()) << "a closed overview stays closed";

    c.view->DoOverviewWindow(QPoint(900, 40));
    ASSERT_TRUE(c.view->IsOverviewShown());
    QApplication::processEvents();
    const QPoint corner = c.view->GetOverview()->geometry().topRight();
    ASSERT_TRUE(c.app.navigateSubchart(c.top.Get(), nullptr));
    ASSERT_TRUE(c.view->IsOverviewShown()) << "the overview goes along";
    QApplication::processEvents();
    EXPECT_EQ(c.view->GetOverview()->geometry().topRight(), corner);
    c.view->HideOverviewWnd();
}

TEST(AppSubchartPrinting, APrintViewOfTheMainWindowPrintsTheListAndGoes)
{
    CNavigationChart c;
    ASSERT_TRUE(c.Ready());
    QWidget main;
    c.app.mainWindow = &main;
    CRecordingPrintFactory factory;
    EXPECT_EQ(c.app.SetSubchartPrintViewFactory(&factory), nullptr);
    std::vector<XChSubChart *> list{c.top.Get(), c.linked.Get()};

    // The answer is true once a view printed, whatever its printing answered.
    for (bool succeeds : {true, false}) {
        factory.printSucceeds = succeeds;
        EXPECT_TRUE(c.app.printSubcharts(list));
    }
    ASSERT_EQ(factory.log.printed.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(factory.log.parents[i], &main);
        EXPECT_EQ(factory.log.printed[i], list);
        EXPECT_EQ(factory.log.directs[i], 0) << "the print dialog, not straight to the printer";
    }
    EXPECT_EQ(factory.log.alive, 0) << "each view is deleted after printing";
    EXPECT_EQ(c.app.SetSubchartPrintViewFactory(nullptr), &factory);
}

TEST(AppSubchartPrinting, NothingIsPrintedWithoutAListAFactoryOrAView)
{
    CNavigationChart c;
    ASSERT_TRUE(c.Ready());
    std::vector<XChSubChart *> none;
    std::vector<XChSubChart *> list{c.top.Get()};
    EXPECT_FALSE(c.app.printSubcharts(list)) << "no factory named";

    CRecordingPrintFactory factory;
    c.app.SetSubchartPrintViewFactory(&factory);
    EXPECT_FALSE(c.app.printSubcharts(none));
    EXPECT_TRUE(factory.log.parents.empty()) << "an empty list makes no view";

    factory.makesNone = true;
    EXPECT_FALSE(c.app.printSubcharts(list));
    EXPECT_EQ(factory.log.parents.size(), 1u);
    EXPECT_TRUE(factory.log.printed.empty());
    c.app.SetSubchartPrintViewFactory(nullptr);
}

// The program's factory: the extended view's printing, reached through the application object,
// shows the print dialog for the list and leaves no view behind.
TEST(AppSubchartPrinting, TheExtendedViewsPrintingIsThePrintViewOfTheProgram)
{
    CNavigationChart c;
    ASSERT_TRUE(c.Ready());
    QWidget main;
    c.app.mainWindow = &main;
    CZTExtViewPrintFactory factory;
    c.app.SetSubchartPrintViewFactory(&factory);
    zt::test::RecordingPrompter prompter;
    bool printDialog = false;
    bool hiddenChild = false;
    prompter.OnModal([&](QDialog &dialog) {
        printDialog = dynamic_cast<CPrintDlgEx *>(&dialog) != nullptr;
        const auto views = main.findChildren<CZTExtView *>();
        hiddenChild = views.size() == 1 && !views.front()->isVisible();
        dialog.reject();
    });
    std::vector<XChSubChart *> list{c.top.Get(), c.linked.Get()};
    EXPECT_TRUE(c.app.printSubcharts(list)) << "a view was made and asked";
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_TRUE(printDialog) << "the list goes through the print dialog";
    EXPECT_TRUE(hiddenChild) << "the print view is a hidden child of the main window";
    EXPECT_TRUE(main.findChildren<CZTExtView *>().isEmpty()) << "and goes after printing";
    c.app.SetSubchartPrintViewFactory(nullptr);
}

} // namespace kvx::test::AppNavigationTest
