// Escape as the editing tools take it in the program's own window: with a tool current in the
// chart view, master page mode ends through the main window's Normal command and the select
// tool comes back; in the normal view Escape only brings the select tool back and nothing of
// the chart changes. In full screen the main window's key takes Escape before the view: it
// leaves full screen and brings the select tool back too.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>

namespace kvx::test::ToolEscapeFrameTest {

class ToolEscapeFrame : public CProgramFrameFixture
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
        view = own->ActiveChartView();
        ASSERT_NE(view, nullptr);
    }
    void Run(unsigned command)
    {
        EXPECT_TRUE(main->SendCommand(command)) << command;
        QCoreApplication::processEvents();
    }
    /// Escape pressed while the chart view has the keys: the tool's key.
    void EscapeInTheView()
    {
        view->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
        QCoreApplication::processEvents();
    }

    /// Escape as the window system hands it over: the window's keys are matched first.
    void EscapeAsTyped()
    {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    bool FullScreen() { return main->CommandRoute().State(nmCommand::kViewFullScreen).m_nCheck != 0; }

    CMainFrame *own = nullptr;
    CZentrelView *view = nullptr;
};

TEST_F(ToolEscapeFrame, EscapeInAToolLeavesTheMasterPageAndReturnsToSelect)
{
    for (const bool masterPage : {false, true}) {
        SCOPED_TRACE(masterPage);
        if (masterPage)
            Run(nmCommand::kViewMasterPage);
        ASSERT_EQ(view->GetMasterPageMode(), masterPage);
        // The zoom-rectangle tool, which has no key of its own.
        Run(nmCommand::kZoomRectangle);
        ASSERT_EQ(view->GetCurrentTool(), CT_ZOOM_RECT);
        EscapeInTheView();
        EXPECT_EQ(view->GetCurrentTool(), CT_SELECT);
        EXPECT_FALSE(view->GetMasterPageMode());
        EXPECT_EQ(main->CommandRoute().State(nmCommand::kViewNormal).m_nCheck, 1);
    }
    EXPECT_FALSE(document->IsModified()) << "only ways of looking changed";
}

TEST_F(ToolEscapeFrame, EscapeInFullScreenWithAToolLeavesFullScreenAndReturnsToSelect)
{
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    struct Case
    {
        const char *name;
        unsigned tool;   ///< the tool's command; 0 the select tool stays
        int type;
    };
    const Case cases[] = {
        {"the zoom rectangle", nmCommand::kZoomRectangle, CT_ZOOM_RECT},
        {"the move-chart tool", nmCommand::kMoveChart, CT_MOVE_CHART},
        {"the select tool", 0, CT_SELECT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Run(nmCommand::kViewFullScreen);
        ASSERT_TRUE(FullScreen());
        if (c.tool)
            Run(c.tool);
        ASSERT_EQ(view->GetCurrentTool(), c.type);
        EscapeAsTyped();
        EXPECT_FALSE(FullScreen()) << "full screen left";
        EXPECT_EQ(view->GetCurrentTool(), CT_SELECT);
        EXPECT_EQ(main->CommandRoute().State(nmCommand::kViewNormal).m_nCheck, 1);
    }
    EXPECT_FALSE(document->IsModified()) << "only ways of looking changed";
}

} // namespace kvx::test::ToolEscapeFrameTest
