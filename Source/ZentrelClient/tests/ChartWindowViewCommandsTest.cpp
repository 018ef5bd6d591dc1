// The chart window's view commands in the program's own window, through the window's actions as
// its ribbon and menus give them. A chart opened shows its first box active. Thumbnail shows the overview window and hides it again, its
// check following; Fit To Window is checked while the chart is fitted and Zoom In leaves the
// fit; on the master page the find commands and the box commands of Select are disabled while
// Select All stays. Stack (the View tab) maximises the chart's window.

#include "Panovex/Resources/CommandIds.h"
#include "ProgramFrameTestSupport.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QAction>
#include <QtTest/QTest>

namespace kvx::test::ChartWindowViewCommandsTest {

class ChartWindowViewCommands : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetTessarin(), nullptr);
    }
    QAction *Updated(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        main->Commands().UpdateAction(command);
        return main->Commands().FindAction(command);
    }
    bool Enabled(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->CommandRoute().State(command).m_bEnabled;
    }
    int Checked(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->CommandRoute().State(command).m_nCheck;
    }
    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        const bool sent = main->SendCommand(command);
        QCoreApplication::processEvents();
        return sent;
    }

    CZentrelView *view = nullptr;
};

TEST_F(ChartWindowViewCommands, AnOpenedChartShowsItsFirstBoxActive)
{
    IElementHost *chart = CControllerChart::Elements(view);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->GetRootGroupBox(), nullptr);
    CZTGroupBox *first = nullptr;
    for (CZTGroupBox *child : chart->GetRootGroupBox()->GetChildList())
        if (child && child->AsBox()) {
            first = child;
            break;
        }
    ASSERT_NE(first, nullptr);
    CZTSelection *selection = view->GetSelection();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetActiveElement(), static_cast<CZTElement *>(first));
    EXPECT_EQ(selection->GetCount(), 1);
}

TEST_F(ChartWindowViewCommands, ThumbnailShowsTheOverviewAndHidesItWithItsCheckFollowing)
{
    ASSERT_FALSE(view->IsOverviewShown());
    EXPECT_TRUE(Enabled(nmCommand::kThumbnail));
    EXPECT_EQ(Checked(nmCommand::kThumbnail), 0);
    ASSERT_TRUE(Press(nmCommand::kThumbnail));
    EXPECT_TRUE(view->IsOverviewShown());
    EXPECT_EQ(Checked(nmCommand::kThumbnail), 1);
    QAction *thumbnail = Updated(nmCommand::kThumbnail);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE(thumbnail->isChecked()) << "the ribbon's button shows it";
    ASSERT_TRUE(Press(nmCommand::kThumbnail));
    EXPECT_FALSE(view->IsOverviewShown());
    EXPECT_EQ(Checked(nmCommand::kThumbnail), 0);
    EXPECT_FALSE(Updated(nmCommand::kThumbnail)->isChecked());
}

TEST_F(ChartWindowViewCommands, FitToWindowIsCheckedWhileTheChartIsFittedAndZoomInLeavesIt)
{
    view->ZoomCommands().DoZoomToScale(1.0f, nullptr);
    ASSERT_EQ(Checked(nmCommand::kFitToWindow), 0);
    ASSERT_TRUE(Press(nmCommand::kFitToWindow));
    EXPECT_EQ(view->CZTZoomView::GetZoomMode(), unsigned(CZTZoomView::zmFit));
    EXPECT_EQ(Checked(nmCommand::kFitToWindow), 1);
    const float fitted = view->GetZoomLevel();
    // Pressed again while fitted it changes nothing.
    ASSERT_TRUE(Press(nmCommand::kFitToWindow));
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), fitted);
    ASSERT_TRUE(Press(nmCommand::kZoomIn));
    EXPECT_EQ(Checked(nmCommand::kFitToWindow), 0) << "a zoom step leaves the fit";
    const float zoomedIn = view->GetZoomLevel();
    EXPECT_GT(zoomedIn, fitted);
    ASSERT_TRUE(Press(nmCommand::kZoomOut));
    EXPECT_LT(view->GetZoomLevel(), zoomedIn);
    EXPECT_EQ(Checked(nmCommand::kFitToWindow), 0);
}

TEST_F(ChartWindowViewCommands, OnTheMasterPageTheFindAndBoxCommandsAreDisabled)
{
    const std::uint32_t boxCommands[] = {
        nmCommand::kFind, nmCommand::kReplace, nmCommand::kSelectAllAssistants,
        nmCommand::kSelectAllManagers, nmCommand::kSelectLowestLevel};
    for (const std::uint32_t command : boxCommands)
        EXPECT_TRUE(Enabled(command)) << command << " on the chart";
    ASSERT_TRUE(Press(nmCommand::kViewMasterPage));
    ASSERT_TRUE(view->GetMasterPageMode());
    for (const std::uint32_t command : boxCommands)
        EXPECT_FALSE(Enabled(command)) << command << " on the master page";
    EXPECT_TRUE(Enabled(nmCommand::kSelectAll));
}

TEST_F(ChartWindowViewCommands, StackMaximisesTheChartsWindow)
{
    frame->showNormal();
    QCoreApplication::processEvents();
    ASSERT_FALSE(frame->isMaximized());
    EXPECT_TRUE(Enabled(nmCommand::kWindowsStack));
    ASSERT_TRUE(Press(nmCommand::kWindowsStack));
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(main->MdiArea()->activeSubWindow(), frame);
}

} // namespace kvx::test::ChartWindowViewCommandsTest
