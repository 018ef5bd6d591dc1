// What the main frame answers its ribbon's fields and buttons: the zoom and font-size fields'
// check of a typed text, the pop-up picker of a command, the Undo and Redo tips with the name
// of the step (and without it while a text is edited in place or with nothing to undo), and a
// zoom chosen in the zoom field applied to the active view.

#include "ModelTestSupport.h"
#include "ProgramFrameTestSupport.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"

#include <gtest/gtest.h>

namespace kvx::test::RibbonHooksTest {
namespace {

TEST(RibbonFields, TheZoomAndSizeFieldsTakeOnlyANumberAboveZeroOrNothing)
{
    struct SCase
    {
        const char *text;
        bool accepted;
    };
    const SCase cases[] = {
        {"", true},   {"5", true},   {"150", true},  {"75%", true},
        {"0", false}, {"-3", false}, {"abc", false}, {"%", false},
    };
    for (unsigned command :
         {CFrameToolbarHooks::kZoomScaleCommand, CFrameToolbarHooks::kFontSizeCommand}) {
        for (const SCase &c : cases) {
            SCOPED_TRACE(::testing::Message() << command << " \"" << c.text << '"');
            EXPECT_EQ(CFrameToolbarHooks::IsTextFieldAccepted(command, QLatin1String(c.text)),
                      c.accepted);
        }
    }
    // The font face field checks nothing.
    EXPECT_TRUE(CFrameToolbarHooks::IsTextFieldAccepted(CFrameToolbarHooks::kFontFaceCommand,
                                                        QStringLiteral("abc")));
}

TEST(RibbonPopups, EachPickerCommandOpensItsPopupAndOthersNone)
{
    struct SCase
    {
        unsigned command;
        int popup;
    };
    const SCase cases[] = {
        {471, 0},    {33266, 0}, {531, 1},   {32906, 2}, {32902, 3},  {32903, 4}, {293, 5},
        {32907, 6},  {33235, 7}, {33236, 8}, {32810, 9}, {205, 10},   {292, 11},  {32904, 12},
        {32905, 14}, {294, 15},  {937, 17},  {1201, -1}, {57603, -1}, {0, -1},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(CFrameToolbarHooks::PopupTypeById(c.command), c.popup) << c.command;
}

class RibbonUndoTips : public ::testing::Test
{
protected:
    QString tip(unsigned command, bool editing)
    {
        QString text = QStringLiteral("unchanged");
        EXPECT_TRUE(CFrameToolbarHooks::UndoRedoTipText(command, &org.Model(), editing, text));
        return text;
    }

    CModelTestApp app;
    COrgModel org{app, 20};
};

TEST_F(RibbonUndoTips, UndoAndRedoNameTheStepTheyWouldTake)
{
    ASSERT_TRUE(org.built);
    EXPECT_EQ(tip(CFrameToolbarHooks::kUndoCommand, false), QStringLiteral("Undo"))
        << "nothing to undo";
    EXPECT_EQ(tip(CFrameToolbarHooks::kRedoCommand, false), QStringLiteral("Redo"));

    // The user's change of a box's text, as the in-place editor ends it.
    {
        CZTEditStep step(org.project, EZTEditAction::ChangeText);
        XVariant value;
        value.SetText(QStringLiteral("Renamed"));
        ASSERT_EQ(step.Execute(XCommand::ForVariant(org.SurnameValue(org.Box(2)), value)), 0);
    }
    const QString undone = tip(CFrameToolbarHooks::kUndoCommand, false);
    EXPECT_EQ(undone, QStringLiteral("Undo ") + CZTEditActions::Name(EZTEditAction::ChangeText));
    EXPECT_EQ(tip(CFrameToolbarHooks::kUndoCommand, true), QStringLiteral("Undo"))
        << "while a text is edited in place";

    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(tip(CFrameToolbarHooks::kUndoCommand, false), QStringLiteral("Undo"));
    EXPECT_EQ(tip(CFrameToolbarHooks::kRedoCommand, false), QStringLiteral("Redo") + undone.mid(4));

    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(CFrameToolbarHooks::UndoRedoTipText(57603, &org.Model(), false, text));
    EXPECT_FALSE(CFrameToolbarHooks::UndoRedoTipText(33092, nullptr, false, text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
}

using RibbonFrameHooks = CProgramFrameFixture;

TEST_F(RibbonFrameHooks, TheFrameAnswersThroughTheActiveView)
{
    auto *mainFrame = dynamic_cast<CMainFrame *>(main);
    ASSERT_NE(mainFrame, nullptr);
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    QString text;
    ASSERT_TRUE(mainFrame->GetToolbarTipText(CFrameToolbarHooks::kUndoCommand, text));
    EXPECT_EQ(text, QStringLiteral("Undo")) << "a chart just opened has nothing to undo";
    EXPECT_EQ(mainFrame->GetPopupTypeById(471), 0);
    EXPECT_TRUE(
        mainFrame->OnTextFieldVerify(CFrameToolbarHooks::kZoomScaleCommand, QStringLiteral("150")));
    EXPECT_FALSE(
        mainFrame->OnTextFieldVerify(CFrameToolbarHooks::kZoomScaleCommand, QStringLiteral("0")));

    // The zoom field's value is the view's zoom (the chart window takes it as a queued call).
    mainFrame->OnToolbarValue(150, CFrameToolbarHooks::kZoomScaleCommand);
    QCoreApplication::processEvents();
    EXPECT_NEAR(view->GetZoomLevel(), 1.5, 1e-6);
    mainFrame->OnToolbarValue(50, CFrameToolbarHooks::kZoomScaleCommand);
    QCoreApplication::processEvents();
    EXPECT_NEAR(view->GetZoomLevel(), 0.5, 1e-6);
    // A value of another field leaves the zoom.
    mainFrame->OnToolbarValue(3, CFrameToolbarHooks::kShowLevelCommand);
    QCoreApplication::processEvents();
    EXPECT_NEAR(view->GetZoomLevel(), 0.5, 1e-6);
}

} // namespace
} // namespace kvx::test::RibbonHooksTest
