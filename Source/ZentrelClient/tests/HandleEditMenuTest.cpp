// The right click of the tools that move by dragging, in the program's own window: the
// move-chart tool shows no menu; the free-form tool shows none over a box in its branch's
// place, and over a box it placed freely its own menu, whose Snap To Chart puts the box back
// in one step "Snap to chart". The select tool's right click on a comment alone shows the
// comment's menu; on a comment selected with a box, the menu of several elements.

#include "HandleEditSupport.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "ProgramFrameTestSupport.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>

namespace kvx::test::HandleEditMenuTest {

class HandleEditMenu : public CProgramFrameFixture
{
protected:
    std::vector<CZTContextMenuPopup *> ShownMenus() const
    {
        std::vector<CZTContextMenuPopup *> shown;
        for (CZTContextMenuPopup *menu : main->findChildren<CZTContextMenuPopup *>())
            if (menu->isVisible())
                shown.push_back(menu);
        return shown;
    }
    /// A right click at `at` as the window system sends it: the press, the menu request.
    void RightClick(CZentrelView &view, QPoint at)
    {
        selectMouse(view, QEvent::MouseButtonPress, at, Qt::NoModifier, Qt::RightButton);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &request);
        selectMouse(view, QEvent::MouseButtonRelease, at, Qt::NoModifier, Qt::RightButton);
        QApplication::processEvents();
    }
    /// The centre of a box wholly in sight that is not the top box; none.
    CZTContentBox *BoxInSight(CZentrelView &view)
    {
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(&view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
        for (CZTGroupBox *node : boxes) {
            auto *box = dynamic_cast<CZTContentBox *>(node);
            if (box && node->GetParent() &&
                view.viewport()
                    ->rect()
                    .adjusted(40, 40, -40, -40)
                    .contains(selectDeviceRect(view, box)))
                return box;
        }
        return nullptr;
    }
};

TEST_F(HandleEditMenu, TheMoveChartToolShowsNoMenuAndTheFreeFormToolOnlyOverAFreeBox)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CZTContentBox *box = BoxInSight(*view);
    ASSERT_NE(box, nullptr);
    XChPosition *position = box->GetRecord();
    const QPoint at = selectDeviceRect(*view, box).center();

    ASSERT_TRUE(main->SendCommand(nmCommand::kMoveChart));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), CT_MOVE_CHART);
    RightClick(*view, at);
    EXPECT_TRUE(ShownMenus().empty()) << "the move-chart tool shows no menu";

    ASSERT_TRUE(main->SendCommand(nmCommand::kMoveFreeForm));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), CT_FREE_FORM);
    RightClick(*view, at);
    EXPECT_TRUE(ShownMenus().empty()) << "a box in its branch's place";

    // The box placed freely by a drag of the tool, then its menu.
    ASSERT_TRUE(handles::trackedDrag(*view, at, at + QPoint(30, 40)));
    auto *moved = dynamic_cast<CZTContentBox *>(CControllerChart::FindBox(view, position));
    ASSERT_TRUE(moved && moved->IsFreeForm());
    const QPoint now = selectDeviceRect(*view, moved).center();
    RightClick(*view, now);
    const std::vector<CZTContextMenuPopup *> shown = ShownMenus();
    ASSERT_EQ(shown.size(), 1u) << "the free-form tool's menu";
    QAction *snap = nullptr;
    for (QAction *action : shown.front()->actions())
        if (CZTContextMenuPopup::commandOf(action) == nmCommand::kSnapToChart)
            snap = action;
    ASSERT_NE(snap, nullptr);
    ASSERT_TRUE(snap->isEnabled());
    snap->trigger();
    shown.front()->close();
    QApplication::processEvents();
    EXPECT_EQ(handles::newestStep(document->GetModel().GetProject()),
              QStringLiteral("Snap to chart"));
    auto *back = dynamic_cast<CZTContentBox *>(CControllerChart::FindBox(view, position));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsFreeForm()) << "back in its branch";
}

TEST_F(HandleEditMenu, ACommentAloneHasItsOwnMenuAndWithABoxTheMenuOfSeveralElements)
{
    EXPECT_EQ(CSelectController::kCommentMenuId, nmContextMenu::kComment);
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    XPtr<XObj> made;
    ASSERT_TRUE(document->GetModel().InsertComment(view->Scrolling().FindTopMostBox(),
                                                   view->GetTessarin(), &made));
    QApplication::processEvents();
    // The top box, as a user selects it, and the chart that draws the new comment.
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectTopBox));
    CZTElement *box = view->GetSelection()->GetActiveElement();
    ASSERT_NE(box, nullptr);
    CZTComment *comment = box->GetChart()->Finder().FindComment(dynamic_cast<CDrawing *>(made.Get()));
    ASSERT_NE(comment, nullptr) << "the view draws the new comment";
    ASSERT_EQ(view->GetCurrentTool(), CT_SELECT);
    // Scrolled into sight, as a user brings it there.
    const QRect drawn = selectDeviceRect(*view, comment);
    const zt::platform::Rect wanted{drawn.left(), drawn.top(), drawn.right(), drawn.bottom()};
    view->Scrolling().EnsureVisible(wanted, nullptr);
    QApplication::processEvents();
    // A point the comment answers (not the box it points at).
    QPoint onComment(-1, -1);
    const QRect shown = selectDeviceRect(*view, comment).intersected(view->viewport()->rect());
    for (int y = shown.top() + 2; y < shown.bottom() - 1 && onComment.x() < 0; y += 2)
        for (int x = shown.left() + 2; x < shown.right() - 1 && onComment.x() < 0; x += 2)
            if (selectHitAt(*view, {x, y}).element == comment)
                onComment = {x, y};
    ASSERT_GE(onComment.x(), 0) << "no point of the comment in sight";

    struct Case
    {
        const char *name;
        bool withBox;                ///< the box selected first, the comment added
        std::uint32_t title;         ///< the menu's title
        std::vector<std::uint32_t> allowed; ///< every command the menu may hold
    };
    const Case cases[] = {
        {"the comment alone", false, nmContextMenuText::kCommentTitle,
         {nmCommand::kEditCopy, nmCommand::kFontFace, nmCommand::kBoxProperties}},
        {"the comment and its box", true, nmContextMenuText::kSelectTitle, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearSelection(false, true, false);
        if (c.withBox) {
            view->SetActiveElement(box, true, false, true, false);
            view->GetSelection()->AddElement(comment);
        }
        RightClick(*view, onComment);
        CZTSelection *selection = view->GetSelection();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->GetCount(), c.withBox ? 2 : 1);
        EXPECT_TRUE(selection->IsElementSelected(zteComment)) << "the right click selects it";
        const std::vector<CZTContextMenuPopup *> shown = ShownMenus();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front()->title(), nmContextMenuText::text(c.title));
        for (QAction *action : shown.front()->actions()) {
            const std::uint32_t id = CZTContextMenuPopup::commandOf(action);
            if (!c.allowed.empty() && !action->isSeparator()) {
                EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), id), c.allowed.end())
                    << id;
            }
        }
        shown.front()->close();
        QApplication::processEvents();
    }
}

} // namespace kvx::test::HandleEditMenuTest
