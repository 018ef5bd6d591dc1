// New Window in the program's own window: a second window on the chart of the active view,
// showing the view's chart and sub-chart through the same shared chart; a second New Window from
// another view opens on that view's chart; closing one of the windows leaves the chart open in
// the other, the last one closes it; disabled without a chart.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XChPosition.h"
#include "TessarinEdit/View/ZTView.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "ZentrelClient/Document/ZTDocTemplate.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QMdiSubWindow>

namespace kvx::test::MainFrameNewWindowTest {

class MainFrameNewWindow : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        own = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(own, nullptr);
    }
    /// The window New Window opened: the active one after the command.
    CChildFrame *NewWindow()
    {
        EXPECT_TRUE(main->CommandRoute().State(nmCommand::kWindowNew).m_bEnabled);
        const std::vector<CChildFrame *> before = document->CollectChildFrames();
        EXPECT_TRUE(main->SendCommand(nmCommand::kWindowNew));
        QCoreApplication::processEvents();
        const std::vector<CChildFrame *> after = document->CollectChildFrames();
        EXPECT_EQ(after.size(), before.size() + 1);
        auto *active = dynamic_cast<CChildFrame *>(main->MdiArea()->activeSubWindow());
        EXPECT_TRUE(active && std::find(before.begin(), before.end(), active) == before.end())
            << "the new window is the active one";
        return active;
    }

    CMainFrame *own = nullptr;
};

TEST_F(MainFrameNewWindow, ASecondWindowShowsTheViewsSubChartThroughTheSameSharedChart)
{
    // The user splits the second chart at a box and goes into the new sub-chart.
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(1));
    ASSERT_NE(view, nullptr);
    CZTBoxList boxes;
    view->GetTessarin()->GetBoxList(&boxes, 0);
    XPtr<XChSubChart> split;
    // The first box below the top that takes a break.
    for (auto at = boxes.GetHeadPosition(); at && !split;) {
        CZTElement *box = boxes.GetNext(at);
        auto *position = dynamic_cast<XChPosition *>(box ? box->GetXObj() : nullptr);
        if (position && box != boxes.GetHead())
            split = document->GetModel().InsertSubChartBreak(position, 0, nullptr, true);
    }
    ASSERT_TRUE(split);
    ASSERT_NE(view->NavigateSubchart(split.Get(), nullptr), nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->GetXSubChart(), split.Get());

    CChildFrame *second = NewWindow();
    ASSERT_NE(second, nullptr);
    auto *shown = dynamic_cast<CZentrelView *>(second->GetActiveView());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, view);
    EXPECT_EQ(shown->GetXChart(), view->GetXChart()) << "the view's chart";
    EXPECT_EQ(shown->GetXSubChart(), split.Get()) << "the view's sub-chart";
    EXPECT_EQ(shown->GetEditChart(), view->GetEditChart()) << "one shared chart";
    EXPECT_EQ(second->GetDocument(), frame->GetDocument());

    // From the first window's view of the first chart, the next New Window opens on it.
    main->MdiArea()->setActiveSubWindow(frame);
    auto *first = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(first, nullptr);
    CChildFrame *third = NewWindow();
    ASSERT_NE(third, nullptr);
    auto *again = dynamic_cast<CZentrelView *>(third->GetActiveView());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetXChart(), first->GetXChart());
    EXPECT_EQ(again->GetXSubChart(), first->GetXSubChart());
}

TEST_F(MainFrameNewWindow, ClosingOneOfTheWindowsLeavesTheChartOpenInTheOther)
{
    ASSERT_NE(ShowPage(0), nullptr);
    // A change of the chart: closing its last window would ask to save it.
    ASSERT_TRUE(main->SendCommand(nmCommand::kShowRuler));
    ASSERT_TRUE(document->IsModified());
    CChildFrame *second = NewWindow();
    ASSERT_NE(second, nullptr);
    second->close();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.Prompts().empty()) << "no question for a window of several";
    const std::vector<CZentrelDoc *> open = app->GetDocTemplate()->GetDocuments();
    ASSERT_NE(std::find(open.begin(), open.end(), document), open.end()) << "the chart stays open";
    EXPECT_EQ(document->CollectChildFrames(), std::vector<CChildFrame *>{frame});
    EXPECT_TRUE(document->IsModified());
    EXPECT_NE(frame->GetActiveView(), nullptr) << "the first window still shows the chart";
}

TEST_F(MainFrameNewWindow, NewWindowIsDisabledWithoutAChart)
{
    app->CloseAllDocuments();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kWindowNew).m_bEnabled);
    main->SendCommand(nmCommand::kWindowNew);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->MdiArea()->subWindowList().size(), 0);
}

} // namespace kvx::test::MainFrameNewWindowTest
