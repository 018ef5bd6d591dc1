// The right click of the tools that move by dragging, in the program's own window: the
// move-chart tool shows no menu; the free-form tool shows none over a box in its branch's
// place, and over a box it placed freely its own menu, whose Snap To Chart puts the box back
// in one step "Snap to chart", and whose Connect sides and Flip Connecting Lines change how
// the reporting line reaches it, one step each. The select tool's right click on a comment alone shows the
// comment's menu; on a comment selected with a box, the menu of several elements; on a box,
// a free text or a picture alone, the menu of its kind, whose Edit Text edits the free text.

#include "HandleEditSupport.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"
#include "ZentrelClient/Controllers/SelectController.h"
#include "ZentrelClient/Model/ConnectionRouting.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>

namespace kvx::test::HandleEditMenuTest {

class HandleEditMenu : public CProgramFrameFixture
{
protected:
    std::size_t Steps() const { return undoNames(document->GetModel().GetProject()).size(); }
    /// Whether a line of the chart ends on the left (else the top) edge of `position`'s box.
    static bool LineEndsOnEdge(CZentrelView &view, XChPosition *position, bool left)
    {
        auto *box = dynamic_cast<CZTContentBox *>(CControllerChart::FindBox(&view, position));
        if (!box)
            return false;
        struct SWalk
        {
            CDRect rect;
            bool left;
            bool found = false;
        } walk{box->GetRect(false), left};
        CControllerChart::Elements(&view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto &state = *static_cast<SWalk *>(data);
                const CDRect &r = state.rect;
                const double near = 0.02 * std::max(r.right - r.left, r.bottom - r.top);
                for (int i = 0; i < node->SegmentCount(); ++i)
                    for (const CDPoint end :
                         {node->SegmentAt(i)->GetStart(), node->SegmentAt(i)->GetEnd()}) {
                        const bool onLeft = std::abs(end.x - r.left) <= near &&
                                            end.y > r.top + near && end.y < r.bottom - near;
                        const bool onTop = std::abs(end.y - r.top) <= near &&
                                           end.x > r.left + near && end.x < r.right - near;
                        state.found = state.found || (state.left ? onLeft : onTop);
                    }
            },
            7, &walk);
        return walk.found;
    }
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

TEST_F(HandleEditMenu, TheFreeFormMenusConnectSidesReplaceTheSideAndKeepTheFlipOneStepEach)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CZTContentBox *box = BoxInSight(*view);
    ASSERT_NE(box, nullptr);
    XChPosition *position = box->GetRecord();
    const QPoint at = selectDeviceRect(*view, box).center();
    ASSERT_TRUE(main->SendCommand(nmCommand::kMoveFreeForm));
    QApplication::processEvents();
    ASSERT_TRUE(handles::trackedDrag(*view, at, at + QPoint(30, 40)));
    std::uint32_t routing = 0xFFFF;
    ASSERT_TRUE(CConnectionRouting::Read(position, routing)) << "placed freely";
    EXPECT_EQ(routing, 0u);

    // The item of the free-form menu's Connect sub-menu or of the menu itself.
    const auto item = [](QMenu &menu, std::uint32_t id) -> QAction * {
        for (QAction *action : menu.actions()) {
            if (QMenu *sub = action->menu()) {
                for (QAction *inner : sub->actions())
                    if (CZTContextMenuPopup::commandOf(inner) == id)
                        return inner;
            } else if (CZTContextMenuPopup::commandOf(action) == id) {
                return action;
            }
        }
        return nullptr;
    };
    // The menu over the box, an item picked: the checks it showed.
    const auto pick = [&](std::uint32_t id, std::vector<std::uint32_t> *checked = nullptr) {
        auto *moved = dynamic_cast<CZTContentBox *>(CControllerChart::FindBox(view, position));
        ASSERT_TRUE(moved && moved->IsFreeForm());
        RightClick(*view, selectDeviceRect(*view, moved).center());
        const std::vector<CZTContextMenuPopup *> shown = ShownMenus();
        ASSERT_EQ(shown.size(), 1u);
        if (checked)
            for (const std::uint32_t each :
                 {nmCommand::kConnectLeft, nmCommand::kConnectRight, nmCommand::kConnectTop,
                  nmCommand::kConnectBottom, nmCommand::kFlipConnectingLines}) {
                QAction *action = item(*shown.front(), each);
                ASSERT_NE(action, nullptr) << each;
                EXPECT_TRUE(action->isEnabled()) << each;
                if (action->isChecked())
                    checked->push_back(each);
            }
        QAction *action = item(*shown.front(), id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
        shown.front()->close();
        QApplication::processEvents();
    };

    const std::size_t before = Steps();
    // Top, then the flip: both bits. Left then replaces top and keeps the flip.
    pick(nmCommand::kConnectTop);
    ASSERT_FALSE(HasFatalFailure());
    pick(nmCommand::kFlipConnectingLines);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(CConnectionRouting::Read(position, routing));
    EXPECT_EQ(routing, CConnectionRouting::kTop | CConnectionRouting::kFlip);
    EXPECT_TRUE(LineEndsOnEdge(*view, position, false)) << "the line comes in at the top";
    EXPECT_FALSE(LineEndsOnEdge(*view, position, true));
    std::vector<std::uint32_t> checked;
    pick(nmCommand::kConnectLeft, &checked);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(checked, (std::vector<std::uint32_t>{nmCommand::kConnectTop,
                                                   nmCommand::kFlipConnectingLines}));
    ASSERT_TRUE(CConnectionRouting::Read(position, routing));
    EXPECT_EQ(routing, CConnectionRouting::kLeft | CConnectionRouting::kFlip)
        << "left replaces top, the flip kept";
    EXPECT_TRUE(LineEndsOnEdge(*view, position, true)) << "the chart laid out again";
    EXPECT_FALSE(LineEndsOnEdge(*view, position, false));
    EXPECT_EQ(Steps(), before + 3) << "one step each";
    EXPECT_EQ(handles::newestStep(document->GetModel().GetProject()),
              QStringLiteral("Change properties"));
    // One Undo gives the top back.
    ASSERT_TRUE(document->GetModel().Undo());
    ASSERT_TRUE(CConnectionRouting::Read(position, routing));
    EXPECT_EQ(routing, CConnectionRouting::kTop | CConnectionRouting::kFlip);

    // With another tool nothing is offered, and a posted command changes nothing.
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectTool));
    QApplication::processEvents();
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kConnectLeft).m_bEnabled);
    const std::size_t steps = Steps();
    view->OnCommand(nmCommand::kConnectLeft);
    EXPECT_EQ(Steps(), steps);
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

TEST(HandleEditMenuKinds, OneElementOfAKindChoosesItsMenuAndAnyMixTheViewsMenu)
{
    struct Row
    {
        std::uint64_t kind;
        unsigned menu;
    };
    const Row rows[] = {
        {CZTSelection::amComment, nmContextMenu::kComment},
        {CZTSelection::amLineLabel, nmContextMenu::kLineLabel},
        {CZTSelection::amBox, nmContextMenu::kBox},
        {CZTSelection::amFreeText, nmContextMenu::kFreeText},
        {CZTSelection::amText, nmContextMenu::kFreeText},
        {CZTSelection::amPicture, nmContextMenu::kFreePicture},
        {CZTSelection::amLegend, nmContextMenu::kLegend},
        {0, 0},
        {CZTSelection::amLine, 0},
        {CZTSelection::amDate, 0},
        {CZTSelection::amBox | CZTSelection::amComment, 0},
        {CZTSelection::amFreeText | CZTSelection::amText, 0},
        {CZTSelection::amOther, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(CSelectController::MenuOfKind(row.kind), row.menu);
        if (row.menu) {
            EXPECT_NE(findContextMenuTable(row.menu), nullptr) << "the menu has its table";
        }
    }
}

TEST_F(HandleEditMenu, ABoxAFreeTextOrAPictureAloneShowsTheMenuOfItsKind)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CZTContentBox *box = BoxInSight(*view);
    ASSERT_NE(box, nullptr);
    const QPoint onBox = selectDeviceRect(*view, box).center();
    // Floating objects made as the creation tools make them, left of the box, in sight.
    const auto place = [&](int kind, QPoint corner) -> CDrawing * {
        CDPoint from(corner.x(), corner.y()), to(corner.x() + 70, corner.y() + 40);
        view->DPtoABS(from);
        view->DPtoABS(to);
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = kind;
        style.m_rect = {from.x, from.y, to.x, to.y};
        CXPropList defaults;
        defaults.AddTail(&style);
        if (!document->GetModel().InsertFloatingObject(&defaults, view->GetXSubChart(), nullptr, 0))
            return nullptr;
        auto *made = dynamic_cast<CDrawing *>(
            static_cast<XObj *>(document->GetModel().GetLastFloatingObject()));
        QApplication::processEvents();
        return made;
    };
    // The element of a drawing as the chart shows it now (a step makes the elements anew).
    const auto shownOf = [&](CDrawing *drawing) -> CZTElement * {
        return drawing ? view->GetTessarin()->Finder().FindFreeObj(drawing) : nullptr;
    };
    // A corner of chart space in sight with nothing within 80 by 50 pixels of it.
    const auto emptyCorner = [&]() {
        const QRect port = view->viewport()->rect().adjusted(4, 4, -90, -60);
        for (int y = port.top(); y < port.bottom(); y += 8)
            for (int x = port.left(); x < port.right(); x += 8) {
                bool empty = true;
                for (int dy = 0; dy <= 50 && empty; dy += 5)
                    for (int dx = 0; dx <= 80 && empty; dx += 5)
                        empty = !selectHitAt(*view, {x + dx, y + dy}).element;
                if (empty)
                    return QPoint(x, y);
            }
        return QPoint(-1, -1);
    };
    QPoint corner = emptyCorner();
    ASSERT_GE(corner.x(), 0) << "no empty space in sight";
    CDrawing *text = place(CDrawing::typeFreeText, corner);
    ASSERT_NE(shownOf(text), nullptr);
    const QPoint onText = selectDeviceRect(*view, shownOf(text)).center();
    corner = emptyCorner();
    ASSERT_GE(corner.x(), 0) << "no empty space in sight";
    CDrawing *picture = place(CDrawing::typePicture, corner);
    ASSERT_NE(shownOf(picture), nullptr);
    const QPoint onPicture = selectDeviceRect(*view, shownOf(picture)).center();
    ASSERT_EQ(selectHitAt(*view, onText).element, shownOf(text));
    ASSERT_EQ(selectHitAt(*view, onPicture).element, shownOf(picture));

    struct Case
    {
        const char *name;
        QPoint at;
        std::uint32_t menu;
        std::uint32_t title;
        std::vector<std::uint32_t> holds; ///< commands that can be done now and show
    };
    const Case cases[] = {
        {"a box", onBox, nmContextMenu::kBox, nmContextMenuText::kBoxTitle,
         {nmCommand::kEditCopy, nmCommand::kBoxProperties}},
        {"a free text", onText, nmContextMenu::kFreeText, nmContextMenuText::kFreeTextTitle,
         {nmCommand::kEditCopy, nmCommand::kEditText}},
        {"a picture", onPicture, nmContextMenu::kFreePicture,
         nmContextMenuText::kFreePictureTitle, {nmCommand::kEditCopy}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        selectClick(*view, c.at);
        ASSERT_EQ(view->GetSelection()->GetCount(), 1);
        RightClick(*view, c.at);
        const std::vector<CZTContextMenuPopup *> shown = ShownMenus();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front()->title(), nmContextMenuText::text(c.title));
        // What the menu may hold: its table's commands, each one that can be done now.
        const SContextMenuTable *table = findContextMenuTable(c.menu);
        ASSERT_NE(table, nullptr);
        std::vector<std::uint32_t> allowed;
        std::vector<const SContextMenuItem *> items;
        for (const SContextMenuItem &item : table->items)
            items.push_back(&item);
        for (std::size_t at = 0; at < items.size(); ++at) {
            allowed.push_back(items[at]->command);
            for (const SContextMenuItem &inner : items[at]->popup)
                items.push_back(&inner);
        }
        std::vector<std::uint32_t> found;
        for (QAction *action : shown.front()->actions()) {
            if (action->isSeparator() || action->menu())
                continue;
            const std::uint32_t id = CZTContextMenuPopup::commandOf(action);
            found.push_back(id);
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), id), allowed.end()) << id;
            EXPECT_TRUE(action->isEnabled()) << id;
        }
        for (std::uint32_t id : c.holds)
            EXPECT_NE(std::find(found.begin(), found.end(), id), found.end()) << id;
        shown.front()->close();
        QApplication::processEvents();
    }

    // Edit Text on the free text's menu opens its text for typing.
    selectClick(*view, onText);
    RightClick(*view, onText);
    const std::vector<CZTContextMenuPopup *> shown = ShownMenus();
    ASSERT_EQ(shown.size(), 1u);
    QAction *edit = nullptr;
    for (QAction *action : shown.front()->actions())
        if (CZTContextMenuPopup::commandOf(action) == nmCommand::kEditText)
            edit = action;
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    shown.front()->close();
    for (int turn = 0; turn < 50 && view->GetCurrentTool() != CT_TEXT_EDIT; ++turn)
        QTest::qWait(5);
    EXPECT_EQ(view->GetCurrentTool(), CT_TEXT_EDIT);
}

} // namespace kvx::test::HandleEditMenuTest
