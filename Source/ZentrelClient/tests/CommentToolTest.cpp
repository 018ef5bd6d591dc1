// The comment tool as a user meets it in the chart window: a click on the comment marker of a
// selected box (or Edit Comment) opens the box's comment for typing on the chart, Undo while
// typing takes back the typing, the edit ends as one step "Change text" that one Undo reverts,
// a hidden comment shows while it is edited and hides again after (its box selected), and a
// double click on the marker of the comment being edited does nothing.

#include "SelectToolTestSupport.h"
#include "EditingToolsSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/XRichEdit.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/Controllers/CommentController.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/Handlers/CommentHandlers.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::CommentToolTest {

using namespace nmCommand;

class CommentTool : public CSelectToolTest
{
protected:
    void SetUp() override
    {
        CSelectToolTest::SetUp();
        if (HasFatalFailure())
            return;
        // The program's in-place editors, as its start installs them.
        m_factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
        CommentOn(1);
    }
    /// The `index`th box in sight given a comment with a text, made through the chart model
    /// as the user's Insert makes it; it becomes the comment the test works on.
    void CommentOn(std::size_t index)
    {
        commented = shown.at(index);
        XPtr<XObj> made;
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), commented);
        ASSERT_TRUE(node && org.Model().InsertComment(node->AsBox(), view->GetTessarin(), &made));
        XVariant value;
        value.SetText(QStringLiteral("Budget"));
        ASSERT_TRUE(org.Model().ChangeContents(value, made.Get(), 0, nullptr));
        comment = made;
        QApplication::processEvents();
    }
    void TearDown() override
    {
        view.reset();
        if (!m_factoryBefore)
            CZTEditorFactory::Uninstall();
    }
    CZTElement *Box() { return CControllerChart::FindBox(view.get(), commented); }
    CZTComment *Balloon()
    {
        return view->GetTessarin()->Finder().FindComment(CDrawing::Of(comment.Get()));
    }
    QString Text()
    {
        XVariant value;
        CDrawing *drawing = CDrawing::Of(comment.Get());
        return drawing && drawing->GetPlainText(value, nullptr) ? value.GetText().trimmed()
                                                                 : QString();
    }
    CCommentController *Tool()
    {
        return dynamic_cast<CCommentController *>(view->Viewport().GetController());
    }
    QWidget *Editor()
    {
        CCommentController *tool = Tool();
        return tool && tool->GetEditor() ? tool->GetEditor()->GetControl() : nullptr;
    }
    /// The box selected with a click, then a click on its comment marker.
    void ClickMarker()
    {
        selectClick(*view, Body(1));
        ASSERT_EQ(selectedBoxes(*view), std::set<CZTElement *>{Box()});
        const std::optional<QPoint> mark = selectPointOn(*view, Box(), htCommentMark);
        ASSERT_TRUE(mark.has_value()) << "the marker in sight";
        markAt = *mark;
        selectClick(*view, markAt);
        QApplication::processEvents();
    }
    /// The chart's comments shown or hidden, as the View tab's Show Comments does it.
    void ShowChartComments(bool show)
    {
        CZTModel &model = org.Model();
        CZTTransaction step(&model, QStringLiteral("Show Comments"));
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowComments);
        style.m_showComments = show ? 1 : 0;
        XCommand command(static_cast<XObj *>(org.project), &style);
        ASSERT_EQ(model.ExecuteCommand(CZTCommand(&command, nullptr, 8)), 0);
        step.End();
        QApplication::processEvents();
    }
    /// The edit ended by the select tool's return.
    void EndEdit()
    {
        view->OnToolSwitch(CT_SELECT, 1);
        QApplication::processEvents();
    }

    CPosition *commented = nullptr;
    XPtr<XObj> comment;
    QPoint markAt;

private:
    bool m_factoryBefore = true;
};

TEST_F(CommentTool, TheMarkerOpensTheCommentUndoTakesBackTypingAndTheEditIsOneStep)
{
    const long steps = org.UndoCount();
    ClickMarker();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT)) << "the comment tool is current";
    ASSERT_NE(Editor(), nullptr) << "the comment is open for typing";
    EXPECT_TRUE(Tool()->IsEditing());
    EXPECT_EQ(Tool()->GetEditor()->GetEditElement(), Balloon());
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), Balloon()) << "the balloon is selected";
    EXPECT_FALSE(Tool()->ShowsSelection()) << "no selection marks while typing";
    EXPECT_EQ(Tool()->GetContextMenuId(), CCommentController::kContextMenu);

    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Editor(), QStringLiteral(" for May"));
    ASSERT_TRUE(viewCommandState(*view, kEditUndo).m_bEnabled);
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    EXPECT_EQ(view->GetCurrentTool(), int(CT_COMMENT)) << "Undo while typing keeps the editor";
    auto *rich = dynamic_cast<CXRichEdit *>(Editor());
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->toPlainText().trimmed(), QStringLiteral("Budget")) << "the typing went";
    EXPECT_EQ(org.UndoCount(), steps) << "no chart step was taken back";
    QTest::keyClicks(Editor(), QStringLiteral(" for June"));

    // Highlight all boxes selects the whole text while typing.
    ASSERT_TRUE(viewCommandState(*view, kSelectAll).m_bEnabled);
    ASSERT_TRUE(runViewCommand(*view, kSelectAll));
    EXPECT_EQ(rich->textCursor().selectedText().trimmed(), QStringLiteral("Budget for June"));

    // A click away ends the edit: the select tool returns with what the click hit.
    selectClick(*view, Body(3));
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(Text(), QStringLiteral("Budget for June"));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change text"));
    EXPECT_EQ(selectedBoxes(*view), std::set<CZTElement *>{Shown(3)});
    ASSERT_TRUE(runViewCommand(*view, kEditUndo));
    EXPECT_EQ(Text(), QStringLiteral("Budget")) << "one Undo takes the whole edit back";
}

TEST_F(CommentTool, AHiddenCommentShowsWhileEditedAndHidesAfterWithItsBoxSelected)
{
    struct Row
    {
        const char *name;
        bool chartHides;   ///< the chart's comments hidden (Show Comments off)
        bool userHides;    ///< this comment hidden by the user (Hide Comment)
        bool userShows;    ///< then shown by the user (Show Comment): forced shown
        bool visibleAfter; ///< the comment shows after the edit
    };
    const Row rows[] = {
        {"hidden by the user", false, true, false, false},
        {"hidden by the chart", true, false, false, false},
        {"hidden by the chart, forced shown by the user", true, false, true, true},
        {"shown", false, false, false, true},
    };
    // Each its own box (the first's comment is the fixture's): a forced state stays.
    constexpr std::size_t kBoxOf[] = {1, 0, 2, 3};
    std::size_t index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (const std::size_t box = kBoxOf[index++]; box != 1)
            CommentOn(box);
        ShowChartComments(!row.chartHides);
        view->SetActiveElement(Box(), true, true, true, true);
        if (row.userHides) {
            ASSERT_TRUE(runViewCommand(*view, kHideComment));
        }
        if (row.userShows) {
            ASSERT_TRUE(runViewCommand(*view, kShowComment));
        }
        view->SetActiveElement(Box(), true, true, true, true);
        ASSERT_NE(Balloon(), nullptr);
        ASSERT_EQ(nmHandler::CBaseCommentHandler::IsVisibleNow(*Balloon()), row.visibleAfter);
        ASSERT_TRUE(runViewCommand(*view, kEditComment));
        ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT));
        ASSERT_NE(Editor(), nullptr);
        EXPECT_TRUE(Editor()->isVisible() || !view->isVisible()) << "the editor shows";
        EXPECT_EQ(view->GetSelection()->GetActiveElement(), Balloon()) << "edited: selected";
        QTest::keyClicks(Editor(), QStringLiteral("x"));
        EndEdit();
        ASSERT_NE(Balloon(), nullptr);
        EXPECT_EQ(nmHandler::CBaseCommentHandler::IsVisibleNow(*Balloon()), row.visibleAfter);
        CZTElement *active = view->GetSelection()->GetActiveElement();
        EXPECT_EQ(active, row.visibleAfter ? static_cast<CZTElement *>(Balloon()) : Box())
            << "a comment that hides again leaves its box selected";
        EXPECT_EQ(view->IsSelected(Balloon()), row.visibleAfter);
    }
}

TEST_F(CommentTool, ADoubleClickOnTheMarkerOpensTheCommentOnceAndKeepsItOpen)
{
    selectClick(*view, Body(1));
    const std::optional<QPoint> mark = selectPointOn(*view, Box(), htCommentMark);
    ASSERT_TRUE(mark.has_value());
    // The double click's first click hands over; its second press reaches the comment tool.
    selectMouse(*view, QEvent::MouseButtonPress, *mark);
    selectMouse(*view, QEvent::MouseButtonRelease, *mark);
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT));
    CZTEditor *editor = Tool() ? Tool()->GetEditor() : nullptr;
    ASSERT_NE(editor, nullptr);
    selectMouse(*view, QEvent::MouseButtonDblClick, *mark);
    selectMouse(*view, QEvent::MouseButtonRelease, *mark);
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_COMMENT)) << "the marker's double click does nothing";
    ASSERT_NE(Tool(), nullptr);
    EXPECT_EQ(Tool()->GetEditor(), editor) << "the same editor stays open";
}

TEST_F(CommentTool, ADoubleClickOnTheBalloonOpensItAndEscapeStoresTheTextAsOneStep)
{
    const long steps = org.UndoCount();
    ASSERT_NE(Balloon(), nullptr);
    const QRect balloon = selectDeviceRect(*view, Balloon());
    // A point where the balloon itself is hit (it may lie partly over a box).
    QPoint at(-1, -1);
    for (int y = balloon.top() + 2; y < balloon.bottom() - 1 && at.x() < 0; y += 2)
        for (int x = balloon.left() + 2; x < balloon.right() - 1 && at.x() < 0; x += 2)
            if (selectHitAt(*view, {x, y}).element == Balloon())
                at = QPoint(x, y);
    ASSERT_GE(at.x(), 0) << "the balloon can be hit";
    selectMouse(*view, QEvent::MouseButtonPress, at);
    selectMouse(*view, QEvent::MouseButtonRelease, at);
    selectMouse(*view, QEvent::MouseButtonDblClick, at);
    selectMouse(*view, QEvent::MouseButtonRelease, at);
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT)) << "the balloon opens for typing";
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Tool()->GetEditor()->GetEditElement(), Balloon());
    QTest::keyClick(Editor(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(Editor(), QStringLiteral("New "));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT)) << "Escape ends the edit";
    EXPECT_EQ(Text(), QStringLiteral("New Budget"));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change text"));
}

TEST_F(CommentTool, AnotherEditorOpeningEndsTheEditAsOneStep)
{
    const long steps = org.UndoCount();
    ClickMarker();
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Editor(), QStringLiteral(" now"));
    ASSERT_TRUE(g_fnForceCloseActiveEditor()) << "the comment editor gives way";
    EXPECT_EQ(Text(), QStringLiteral("Budget now")) << "written before the other edit begins";
    EXPECT_EQ(org.UndoCount(), steps + 1);
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT)) << "the select tool returns";
}

TEST_F(CommentTool, TheFontSheetFormatsTheSelectedTextInTheOneStep)
{
    const long steps = org.UndoCount();
    ClickMarker();
    ASSERT_NE(Editor(), nullptr);
    CCommentController *tool = Tool();
    EXPECT_EQ(tool->GetSheetTitle(), QStringLiteral("Comment Font Properties"));
    ASSERT_TRUE(runViewCommand(*view, kSelectAll));
    XPropAuto<CTextStyleProp> bold(CTextStyle::mWeight);
    bold.m_font.lfWeight = 700;
    EXPECT_TRUE(tool->SetXProp(&bold));
    EXPECT_EQ(org.UndoCount(), steps) << "nothing is written while typing";
    EndEdit();
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change text"));
}

TEST_F(CommentTool, EditCommentScrollsToACommentOutsideTheWindowFirst)
{
    view->OnZoomBox(200);
    QApplication::processEvents();
    view->SetActiveElement(Box(), true, true, true, true);
    // The user scrolls away: the box stays selected, its comment far outside the window.
    QScrollBar *across = view->horizontalScrollBar();
    QScrollBar *down = view->verticalScrollBar();
    across->setValue(across->value() < across->maximum() / 2 ? across->maximum() : 0);
    down->setValue(down->value() < down->maximum() / 2 ? down->maximum() : 0);
    QApplication::processEvents();
    const auto inWindow = [this] {
        CDRect rect = Balloon()->GetDrawRect();
        view->ABStoDP(rect);
        return view->viewport()->rect().contains(QPoint(int(rect.left), int(rect.top))) &&
               view->viewport()->rect().contains(QPoint(int(rect.right), int(rect.bottom)));
    };
    ASSERT_NE(Balloon(), nullptr);
    ASSERT_FALSE(inWindow()) << "the chart is larger than the window";
    ASSERT_TRUE(runViewCommand(*view, kEditComment));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT));
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_TRUE(inWindow()) << "scrolled to the comment before it opened";
    EXPECT_NE(Editor(), nullptr);
}

TEST_F(CommentTool, TheFocusTheViewGetsWhileEditingGoesOnToTheEditor)
{
    view->show();
    view->activateWindow();
    QApplication::processEvents();
    ClickMarker();
    ASSERT_NE(Editor(), nullptr);
    if (!view->isActiveWindow())
        GTEST_SKIP() << "no active window on this platform";
    // The user clicks into another widget of the window and then back onto the view.
    view->viewport()->setFocus();
    view->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(Editor()->hasFocus()) << "the editor has the keys";
}

TEST(CommentToolMenu, TheEditorMenuHoldsTheClipboardUndoRedoAndTheFont)
{
    const SContextMenuTable *menu = findContextMenuTable(CCommentController::kContextMenu);
    ASSERT_NE(menu, nullptr);
    std::vector<std::uint32_t> items;
    for (const SContextMenuItem &item : menu->items)
        items.push_back(item.command);
    EXPECT_EQ(items, (std::vector<std::uint32_t>{kEditCut, kEditCopy, kEditPaste, 0, kQuickUndo,
                                                 kQuickRedo, 0, 0, kFontFace}));
}

} // namespace kvx::test::CommentToolTest
