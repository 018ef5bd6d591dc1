// Full screen in the program's own window on a chart: the frame and the chart's window
// maximised and put back as they were, a chart without page lines left untouched, the tool
// bars hidden and shown again, Escape to leave, and the mode commands disabled without a
// chart.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Undo/Doing.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Elements/ChartPageState.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"
#include "ZentrelClient/Frame/Ribbon/RibbonMinimize.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QToolBar>

namespace kvx::test::MainFrameModesTest {

class MainFrameModes : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        own = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(ShowPage(0), nullptr);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }
    QStringList UndoNames() const
    {
        QStringList names;
        XPtr<XIterator> steps;
        auto *project = dynamic_cast<CProject *>(document->GetModel().GetProject());
        if (!project || !project->GetUndoSteps(&steps) || !steps)
            return names;
        XPtr<XObj> step;
        while (steps->Next(step))
            if (auto *doing = dynamic_cast<XChDoing *>(step.Get()))
                names << (doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString());
        return names;
    }
    void Run(unsigned command)
    {
        EXPECT_TRUE(main->SendCommand(command)) << command;
        QCoreApplication::processEvents();
    }
    bool Checked(unsigned command) const { return main->CommandRoute().State(command).m_nCheck == 1; }
    bool Enabled(unsigned command) const { return main->CommandRoute().State(command).m_bEnabled; }

    CMainFrame *own = nullptr;
};

TEST_F(MainFrameModes, FullScreenMaximisesAndLeavingPutsTheFrameBackAsItWas)
{
    // A tool bar the frame shows, and one of the bars full screen leaves alone.
    auto *tools = new QToolBar(QStringLiteral("Tools"), main);
    main->addToolBar(tools);
    auto *kept = new QToolBar(QStringLiteral("Kept"), main);
    kept->setObjectName(QStringLiteral("59397"));
    main->addToolBar(kept);
    struct Case
    {
        bool maximisedBefore;
        unsigned enter;
        bool byEscape;
    };
    for (const Case c : {Case{false, nmCommand::kViewFullScreen, true},
                         Case{true, nmCommand::kViewFullScreen, false},
                         Case{false, nmCommand::kViewFullScreen, false}}) {
        SCOPED_TRACE(c.maximisedBefore);
        if (c.maximisedBefore)
            main->showMaximized();
        else
            main->showNormal();
        QCoreApplication::processEvents();
        ASSERT_EQ(main->isMaximized(), c.maximisedBefore);
        EXPECT_TRUE(Enabled(c.enter));
        EXPECT_TRUE(Checked(nmCommand::kViewNormal));
        Run(c.enter);
        EXPECT_TRUE(own->IsFullScreen());
        EXPECT_TRUE(main->isMaximized());
        EXPECT_TRUE(frame->isMaximized()) << "the chart's window is maximised";
        EXPECT_TRUE(tools->isHidden());
        EXPECT_FALSE(kept->isHidden());
        EXPECT_TRUE(Checked(nmCommand::kViewFullScreen));
        EXPECT_FALSE(Checked(nmCommand::kViewNormal));
        if (c.enter == nmCommand::kViewFullScreen) {
            Run(nmCommand::kViewFullScreen);
            EXPECT_TRUE(own->IsFullScreen()) << "a second time changes nothing";
        }
        if (c.byEscape) {
            main->activateWindow();
            QTest::keyClick(main, Qt::Key_Escape);
        } else {
            Run(nmCommand::kViewNormal);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(own->IsFullScreen());
        EXPECT_EQ(main->isMaximized(), c.maximisedBefore);
        EXPECT_FALSE(tools->isHidden());
        EXPECT_TRUE(Checked(nmCommand::kViewNormal));
    }
}

TEST_F(MainFrameModes, AChartWithoutPageLinesIsNotTouched)
{
    const QStringList before = UndoNames();
    Run(nmCommand::kViewFullScreen);
    ASSERT_TRUE(own->IsFullScreen());
    Run(nmCommand::kViewNormal);
    ASSERT_FALSE(own->IsFullScreen());
    EXPECT_EQ(UndoNames(), before) << "no page lines step, no change";
    EXPECT_FALSE(document->IsModified());
}

TEST_F(MainFrameModes, FullScreenMinimisesTheRibbonAndGivesItBackAsTheUserHadIt)
{
    CRibbonMinimize &ribbon = own->Bars().RibbonMinimize();
    ASSERT_NE(ribbon.Bar(), nullptr);
    for (const bool minimisedBefore : {false, true}) {
        SCOPED_TRACE(minimisedBefore);
        ribbon.SetMinimized(minimisedBefore);
        Run(nmCommand::kViewFullScreen);
        ASSERT_TRUE(own->IsFullScreen());
        EXPECT_TRUE(ribbon.IsMinimized());
        Run(nmCommand::kViewNormal);
        ASSERT_FALSE(own->IsFullScreen());
        EXPECT_EQ(ribbon.IsMinimized(), minimisedBefore);
    }
}

TEST_F(MainFrameModes, TheWindowClosedInFullScreenLeavesTheUsersRibbonForTheNextStart)
{
    CRibbonMinimize &ribbon = own->Bars().RibbonMinimize();
    ASSERT_FALSE(ribbon.IsMinimized());
    Run(nmCommand::kViewFullScreen);
    ASSERT_TRUE(ribbon.IsMinimized());
    main->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(CRibbonMinimize::TakeStored()) << "the ribbon was whole before full screen";
}

TEST_F(MainFrameModes, MasterPageShowsTheMasterPageUntilNormalViewOrEscape)
{
    CZentrelView *view = own->ActiveChartView();
    ASSERT_NE(view, nullptr);
    const QStringList before = UndoNames();
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape);
        EXPECT_TRUE(Enabled(nmCommand::kViewMasterPage));
        EXPECT_FALSE(Checked(nmCommand::kViewMasterPage));
        Run(nmCommand::kViewMasterPage);
        EXPECT_TRUE(view->GetMasterPageMode());
        EXPECT_TRUE(Checked(nmCommand::kViewMasterPage));
        EXPECT_FALSE(Checked(nmCommand::kViewNormal));
        EXPECT_FALSE(own->IsFullScreen());
        Run(nmCommand::kViewMasterPage);
        EXPECT_TRUE(view->GetMasterPageMode()) << "a second time changes nothing";
        if (byEscape) {
            main->activateWindow();
            QTest::keyClick(main, Qt::Key_Escape);
            QCoreApplication::processEvents();
        } else {
            Run(nmCommand::kViewNormal);
        }
        EXPECT_FALSE(view->GetMasterPageMode());
        EXPECT_TRUE(Checked(nmCommand::kViewNormal));
    }
    Run(nmCommand::kViewNormal);
    EXPECT_FALSE(view->GetMasterPageMode()) << "Normal view in the normal view does nothing";
    EXPECT_EQ(UndoNames(), before) << "the master page is a way of looking, no change";
    EXPECT_FALSE(document->IsModified());
}

// The chart shown is laid out for the page it shows: the master page once it is switched on,
// the chart again after; a chart of another tab, laid out before the switch, is laid out again
// when its tab comes up.
TEST_F(MainFrameModes, EachChartIsLaidOutForThePageItShowsInEveryTab)
{
    auto *second = dynamic_cast<CZentrelView *>(ShowPage(1));
    ASSERT_NE(second, nullptr);
    auto *first = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(first, nullptr);
    const auto laidOutForMasterPage = [](CZentrelView *view) {
        IElementHost *chart = CControllerChart::Elements(view);
        return chart && chart->PageState().GetLayoutMPMode();
    };
    ASSERT_TRUE(first->GetTessarin() && second->GetTessarin());
    ASSERT_FALSE(laidOutForMasterPage(first));
    ASSERT_FALSE(laidOutForMasterPage(second));
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master);
        Run(master ? nmCommand::kViewMasterPage : nmCommand::kViewNormal);
        ASSERT_EQ(first->GetMasterPageMode(), master);
        EXPECT_EQ(laidOutForMasterPage(first), master);
        ASSERT_EQ(ShowPage(1), second);
        EXPECT_EQ(second->GetMasterPageMode(), master) << "the chart file's page";
        EXPECT_EQ(laidOutForMasterPage(second), master);
        ASSERT_EQ(ShowPage(0), first);
    }
}

// A second window on the same chart shares its drawing: the master page switched in the first
// window lays that drawing out again under both windows: the second's selection is taken
// over to the rebuilt elements (the ones it held are gone), and the second window paints.
TEST_F(MainFrameModes, TheMasterPageSwitchRebuildsTheDrawingUnderEveryWindowOfTheChart)
{
    CZentrelView *first = own->ActiveChartView();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(main->SendCommand(nmCommand::kWindowNew));
    QCoreApplication::processEvents();
    CZentrelView *second = own->ActiveChartView();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_EQ(second->GetEditChart(), first->GetEditChart()) << "one shared drawing";
    IElementHost *chart = CControllerChart::Elements(second);
    ASSERT_NE(chart, nullptr);
    CZTGroupBox *box = nullptr;
    for (CZTGroupBox *child : chart->GetRootGroupBox()->GetChildList())
        if (!box && child && child->AsBox())
            box = child;
    ASSERT_NE(box, nullptr);
    second->SetActiveElement(box, true, true, true, true);
    ASSERT_EQ(second->GetSelection()->GetCount(), 1);

    main->MdiArea()->setActiveSubWindow(frame);
    QCoreApplication::processEvents();
    ASSERT_EQ(own->ActiveChartView(), first);
    Run(nmCommand::kViewMasterPage);
    ASSERT_TRUE(first->GetMasterPageMode());
    EXPECT_TRUE(CControllerChart::Elements(second)->PageState().GetLayoutMPMode());
    for (CZTElement *element : second->GetSelection()->GetSelectionList())
        EXPECT_NE(element->GetXObj(), nullptr) << "each element still drawn";
    second->viewport()->repaint();
    Run(nmCommand::kViewNormal);
    EXPECT_FALSE(CControllerChart::Elements(second)->PageState().GetLayoutMPMode());
}

TEST_F(MainFrameModes, MasterPageFromFullScreenLeavesItFirstAndFullScreenLeavesTheMasterPage)
{
    CZentrelView *view = own->ActiveChartView();
    ASSERT_NE(view, nullptr);
    const QString section = QString::fromLatin1(CMainFrameBase::kWorkspaceSection);
    const QString entry = QString::fromLatin1(CMainFrameBase::kBarStateEntry);
    Run(nmCommand::kViewFullScreen);
    ASSERT_TRUE(own->IsFullScreen());
    zt::platform::deleteProfileEntry(section, entry);
    Run(nmCommand::kViewMasterPage);
    EXPECT_FALSE(own->IsFullScreen());
    EXPECT_TRUE(view->GetMasterPageMode());
    QByteArray saved;
    EXPECT_TRUE(zt::platform::getProfileBinary(section, entry, saved))
        << "the normal workspace saved on the way";
    Run(nmCommand::kViewFullScreen);
    EXPECT_TRUE(own->IsFullScreen());
    EXPECT_FALSE(view->GetMasterPageMode()) << "full screen shows the chart";
    EXPECT_TRUE(Checked(nmCommand::kViewFullScreen));
    EXPECT_FALSE(Checked(nmCommand::kViewMasterPage));
    Run(nmCommand::kViewNormal);
    EXPECT_FALSE(own->IsFullScreen());
}

TEST_F(MainFrameModes, TheModeCommandsAreDisabledWithoutAChart)
{
    app->CloseAllDocuments();
    QCoreApplication::processEvents();
    for (unsigned command :
         {nmCommand::kViewNormal, nmCommand::kViewFullScreen, nmCommand::kViewMasterPage}) {
        EXPECT_FALSE(Enabled(command)) << command;
        main->SendCommand(command);
    }
    EXPECT_FALSE(own->IsFullScreen());
}

} // namespace kvx::test::MainFrameModesTest
