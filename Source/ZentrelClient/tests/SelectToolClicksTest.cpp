// The select tool's clicks as a user makes them on a chart window of a designed organisation:
// the click table (empty space, Shift and Ctrl, a box alone or added or taken out, a press that
// becomes a drag), the rubber band, the right click before the menu, the double click on a
// box's group, and the second click into a selected box handed over to a narrower tool (the
// picture-field tool takes over for its picture; a click into its text asks for none).

#include "SelectToolTestSupport.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"

#include <gtest/gtest.h>

namespace kvx::test::SelectToolClicksTest {

class SelectToolClicks : public CSelectToolTest
{};

TEST_F(SelectToolClicks, TheClickTableSelectsAsTheKeysHeldSay)
{
    const auto click = [this](std::size_t box, Qt::KeyboardModifiers keys) {
        return [this, box, keys] { selectClick(*view, Body(box), keys); };
    };
    const auto clickEmpty = [this](Qt::KeyboardModifiers keys) {
        return [this, keys] { selectClick(*view, EmptySpace(), keys); };
    };
    const auto bandAroundNothing = [this](Qt::KeyboardModifiers keys) {
        return [this, keys] {
            const QPoint from = EmptySpace();
            EXPECT_TRUE(selectBand(*view, from, from + QPoint(26, 26), keys));
        };
    };
    const auto bandAround = [this](std::size_t box, Qt::KeyboardModifiers keys) {
        return [this, box, keys] {
            const QRect rect = selectDeviceRect(*view, Shown(box)).adjusted(-4, -4, 4, 4);
            EXPECT_TRUE(selectBand(*view, rect.topLeft(), rect.bottomRight(), keys));
        };
    };
    const auto dragFrom = [this](std::size_t box, Qt::KeyboardModifiers keys) {
        return [this, box, keys] {
            const QPoint at = Body(box);
            selectMouse(*view, QEvent::MouseButtonPress, at, keys);
            selectMouse(*view, QEvent::MouseMove, at + QPoint(12, 6), keys);
            EXPECT_TRUE(selectTool(*view)->DragStarted()) << "past the drag distance";
            selectMouse(*view, QEvent::MouseButtonRelease, at + QPoint(12, 6), keys);
        };
    };
    struct Row
    {
        const char *name;
        std::vector<std::size_t> before;
        std::function<void()> action;
        std::vector<std::size_t> after;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Row rows[] = {
        {"a click on empty space clears", {0, 1}, clickEmpty(none), {}},
        {"with Shift it keeps the selection", {0, 1}, clickEmpty(Qt::ShiftModifier), {0, 1}},
        {"with Ctrl too", {0}, clickEmpty(Qt::ControlModifier), {0}},
        {"a band around nothing clears", {0}, bandAroundNothing(none), {}},
        {"unless Shift is held", {0}, bandAroundNothing(Qt::ShiftModifier), {0}},
        {"or Ctrl", {0}, bandAroundNothing(Qt::ControlModifier), {0}},
        {"a band around a box selects it alone", {2}, bandAround(0, none), {0}},
        {"with Shift it is added", {2}, bandAround(0, Qt::ShiftModifier), {0, 2}},
        {"a click on another box makes it the only one", {0}, click(1, none), {1}},
        {"Shift adds it", {0}, click(1, Qt::ShiftModifier), {0, 1}},
        {"Ctrl adds it", {0}, click(1, Qt::ControlModifier), {0, 1}},
        {"Ctrl takes a selected box out", {0, 1}, click(0, Qt::ControlModifier), {1}},
        {"a click on a selected box makes it the only one", {0, 1}, click(0, none), {0}},
        {"a press on a box that becomes a drag selects it", {0}, dragFrom(1, none), {1}},
        {"a Ctrl press on a selected box that becomes a drag keeps it",
         {0, 1},
         dragFrom(0, Qt::ControlModifier),
         {0, 1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SelectByClicks(row.before);
        ASSERT_EQ(selectedBoxes(*view), Boxes(row.before)) << "the clicks before";
        row.action();
        EXPECT_EQ(selectedBoxes(*view), Boxes(row.after));
        EXPECT_EQ(Tool(), CT_SELECT);
        EXPECT_FALSE(selectTool(*view)->IsPressPending()) << "every press resolved";
    }
}

TEST_F(SelectToolClicks, APressOutsideTheChartChangesNothing)
{
    // The chart made small in the window, so that the window shows space beside it.
    view->SetZoomLevel(0.1f);
    view->UpdateScrollSize(false);
    QApplication::processEvents();
    zt::platform::Rect area;
    ASSERT_TRUE(selectTool(*view)->GetChartDeviceRect(area, false, true));
    const QPoint beside(area.right + 10, (area.top + area.bottom) / 2);
    const QPoint below((area.left + area.right) / 2, area.bottom + 10);
    const QPoint outside = view->viewport()->rect().contains(beside) ? beside : below;
    SCOPED_TRACE(testing::Message() << "chart " << area.left << "," << area.top << " - "
                                    << area.right << "," << area.bottom);
    ASSERT_TRUE(view->viewport()->rect().contains(outside)) << "space beside the chart";
    CZTGroupBox *box = CControllerChart::FindBox(view.get(), org.generator->Boxes().front());
    ASSERT_NE(box, nullptr);
    selectClick(*view, selectDeviceRect(*view, box).center());
    ASSERT_EQ(selectedBoxes(*view), std::set<CZTElement *>{box});
    for (Qt::KeyboardModifiers keys : {Qt::NoModifier, Qt::ShiftModifier}) {
        selectClick(*view, outside, keys);
        EXPECT_EQ(selectedBoxes(*view), std::set<CZTElement *>{box});
        EXPECT_FALSE(selectTool(*view)->IsPressPending());
    }
}

TEST_F(SelectToolClicks, ARightClickSelectsWhatItHitsBeforeTheMenu)
{
    struct Row
    {
        const char *name;
        std::vector<std::size_t> before;
        std::size_t clicked;
        Qt::KeyboardModifiers keys;
        std::vector<std::size_t> after;
    };
    const Row rows[] = {
        {"an unselected box with another selected becomes the only one", {0}, 1, {}, {1}},
        {"with Ctrl it is added", {0}, 1, Qt::ControlModifier, {0, 1}},
        {"a selected box keeps the others", {0, 1}, 0, {}, {0, 1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SelectByClicks(row.before);
        const QPoint at = selectDeviceRect(*view, Shown(row.clicked)).center();
        selectMouse(*view, QEvent::MouseButtonPress, at, row.keys, Qt::RightButton);
        selectMouse(*view, QEvent::MouseButtonRelease, at, row.keys, Qt::RightButton);
        EXPECT_EQ(selectedBoxes(*view), Boxes(row.after));
        EXPECT_EQ(view->GetSelection()->GetActiveElement(), Shown(row.clicked));
    }
}

TEST_F(SelectToolClicks, ADoubleClickOnABoxSelectsItsGroup)
{
    // The top box's subordinates: the group of each of them.
    CPosition *top = org.generator->Boxes().front();
    std::set<CZTElement *> peers;
    CPosition *clicked = nullptr;
    for (CPosition *child : ChildrenOf(top)) {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), child);
        ASSERT_NE(node, nullptr);
        peers.insert(node);
        if (!clicked && std::find(shown.begin(), shown.end(), child) != shown.end())
            clicked = child;
    }
    ASSERT_NE(clicked, nullptr) << "a subordinate of the top box in sight";
    ASSERT_GE(peers.size(), 2u);
    selectClick(*view, EmptySpace());
    CZTElement *box = CControllerChart::FindBox(view.get(), clicked);
    const QPoint at = selectDeviceRect(*view, box).center();
    selectMouse(*view, QEvent::MouseButtonPress, at);
    selectMouse(*view, QEvent::MouseButtonRelease, at);
    selectMouse(*view, QEvent::MouseButtonDblClick, at);
    selectMouse(*view, QEvent::MouseButtonRelease, at);
    const std::set<CZTElement *> selected = selectedBoxes(*view);
    for (CZTElement *peer : peers)
        EXPECT_TRUE(selected.count(peer)) << "every subordinate of the same manager";
    for (CZTElement *element : selected) {
        auto *node = dynamic_cast<CZTGroupBox *>(element);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(CSelectControllerBoxes::BoxOf(element) && node->GetParentBox(true) ==
                                                                   CControllerChart::FindBox(
                                                                       view.get(), top))
            << "nothing but the group";
    }
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), box);
    // A double click on empty space clears.
    const QPoint empty = EmptySpace();
    selectMouse(*view, QEvent::MouseButtonPress, empty);
    selectMouse(*view, QEvent::MouseButtonRelease, empty);
    selectMouse(*view, QEvent::MouseButtonDblClick, empty);
    selectMouse(*view, QEvent::MouseButtonRelease, empty);
    EXPECT_TRUE(selectedBoxes(*view).empty());
}

TEST_F(SelectToolClicks, ASecondClickIntoASelectedBoxHandsOverToTheNarrowerTool)
{
    // No in-place editors in this process while it runs, whatever an earlier test left.
    const bool factoryBefore = CZTEditorFactory::IsInstalled();
    CZTEditorFactory::Uninstall();
    struct SRestore
    {
        bool installed;
        ~SRestore()
        {
            if (installed)
                CZTEditorFactory::Install();
        }
    } restore{factoryBefore};
    // A box showing a picture, one with a comment (made as the user's command makes it).
    CPosition *pictured = nullptr;
    for (CPosition *position : shown) {
        CZTElement *box = CControllerChart::FindBox(view.get(), position);
        if (CSelectControllerBoxes::HasPictureField(box) && selectPointOn(*view, box, htPicture)) {
            pictured = position;
            break;
        }
    }
    ASSERT_NE(pictured, nullptr) << "a box with a picture in sight";
    CPosition *commented = shown.at(0) == pictured ? shown.at(1) : shown.at(0);
    {
        auto *node = CControllerChart::FindBox(view.get(), commented);
        ASSERT_TRUE(org.Model().InsertComment(node->AsBox(), view->GetTessarin(), nullptr));
        QApplication::processEvents();
    }
    struct Row
    {
        const char *name;
        std::function<CZTElement *()> box;
        int part;
        /// A narrower tool was asked for, and took over (the picture-field tool) or gave way
        /// (the comment tool finds no in-place editors installed here).
        bool handedOver;
        bool editing;    ///< the text editor was asked for
    };
    const Row rows[] = {
        {"the picture asks for the picture field tool",
         [&] { return CControllerChart::FindBox(view.get(), pictured); },
         htPicture, true, false},
        {"the comment mark asks for the comment tool",
         [&] { return CControllerChart::FindBox(view.get(), commented); }, htCommentMark, true,
         false},
        {"the text asks for nothing (a typed character starts editing)",
         [&] { return CControllerChart::FindBox(view.get(), commented); }, htText, false, false},
        {"the body changes nothing",
         [&] { return CControllerChart::FindBox(view.get(), commented); }, 0, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        view->Viewport().EditorInfo().Clear();
        QApplication::processEvents();
        CZTElement *box = row.box();
        ASSERT_NE(box, nullptr);
        // The first click selects.
        selectClick(*view, selectDeviceRect(*view, box).center());
        ASSERT_EQ(selectedBoxes(*view), std::set<CZTElement *>{box});
        const std::optional<QPoint> at = selectPointOn(*view, box, row.part);
        ASSERT_TRUE(at.has_value()) << "the part in sight";
        XPtr<CZTController> before(view->Viewport().GetController());
        selectClick(*view, *at);
        EXPECT_EQ(view->Viewport().GetController() != before.Get(), row.handedOver)
            << "a tool asked for replaces the select controller";
        if (row.part == htPicture) {
            // The picture-field tool takes over with the box's picture field selected.
            EXPECT_EQ(Tool(), CT_PICTURE_FIELD);
            CZTElement *active = view->GetSelection()->GetActiveElement();
            EXPECT_TRUE(active && active->GetType() == zteField &&
                        static_cast<CZTField *>(active)->IsPicture());
            view->OnToolSwitch(CT_SELECT, 1);
            QApplication::processEvents();
            EXPECT_EQ(selectedBoxes(*view), std::set<CZTElement *>{row.box()})
                << "leaving it selects the box again";
            ASSERT_NE(selectTool(*view), nullptr);
            continue;
        }
        EXPECT_EQ(Tool(), CT_SELECT) << "refused: the select tool stays";
        EXPECT_EQ(view->PendingToolSwitch(), row.editing ? int(CT_TEXT_EDIT) : -1);
        EXPECT_EQ(view->Viewport().EditorInfo().HasTarget(), row.editing);
        if (row.editing) {
            CDPoint point(at->x(), at->y());
            view->DPtoABS(point);
            CZTElement *field = CSelectControllerBoxes::FieldOrLabelAt(box, point);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(view->Viewport().EditorInfo().Object(), field->GetXObj())
                << "the field under the click";
        }
        if (row.part == htCommentMark) {
            // The comment tool selected the box's comment before it found no editor to open.
            CZTElement *active = view->GetSelection()->GetActiveElement();
            EXPECT_TRUE(active && active->GetType() == zteComment) << "its comment is selected";
        } else {
            EXPECT_EQ(selectedBoxes(*view), std::set<CZTElement *>{box}) << "the box stays selected";
        }
        QApplication::processEvents();
        EXPECT_EQ(Tool(), CT_SELECT);
        ASSERT_NE(selectTool(*view), nullptr) << "a select controller is current again";
    }
}

} // namespace kvx::test::SelectToolClicksTest
