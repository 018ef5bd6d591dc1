// The select tool's keys on a chart window of a designed organisation: a character typed on a
// selected box starts editing its first text field with that character (the viewport's pending
// edit target and the text editor asked for), a space or a key with Ctrl does nothing special,
// a text object takes the character and a date object passes it on; the arrows move a selected
// floating object by 5 pixels times the key's repeat count in one undo step, kept in the chart,
// Ctrl or Shift with an arrow moving nothing; the arrows travel between boxes.

#include "SelectToolTestSupport.h"

#include "Tessarin/Chart/ChartFinder.h"

#include <gtest/gtest.h>

namespace kvx::test::SelectToolKeysTest {

class SelectToolKeys : public CSelectToolTest
{
protected:
    /// A floating object of drawing `kind` at `rect` (chart units), made as the tools make it,
    /// then selected by a click on it.
    CZTFreeObj *NewObject(int kind, const CDRect &rect)
    {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = kind;
        style.m_rect = rect;
        CXPropList defaults;
        defaults.AddTail(&style);
        if (!org.Model().InsertFloatingObject(&defaults, subChart.Get(), nullptr, 0))
            return nullptr;
        drawing = static_cast<XObj *>(org.Model().GetLastFloatingObject());
        QApplication::processEvents();
        CZTFreeObj *object = Object();
        if (!object)
            return nullptr;
        const QPoint at = selectDeviceRect(*view, object).center();
        EXPECT_EQ(selectHitAt(*view, at).element, object) << "the object under its click";
        selectClick(*view, at);
        return Object();
    }
    CZTFreeObj *Object()
    {
        CDataUnknown *data = drawing ? drawing->AsDataUnknown() : nullptr;
        return data ? view->GetTessarin()->Finder().FindFreeObj(data->AsDrawing()) : nullptr;
    }
    /// `pixels` of the window in chart units at the view's zoom (unrounded).
    double Pixels(int pixels)
    {
        CDRect unit(0, 0, 1, 1);
        view->ABStoDP(unit);
        return pixels / unit.Width();
    }

    XObj *drawing = nullptr;
};

TEST_F(SelectToolKeys, ACharacterTypedOnASelectedBoxStartsEditingItsFirstTextField)
{
    CZTElement *box = Shown(1);
    selectClick(*view, selectDeviceRect(*view, box).center());
    ASSERT_EQ(selectedBoxes(*view), std::set<CZTElement *>{box});
    CTextEditorInfo &target = view->Viewport().EditorInfo();
    struct Row
    {
        const char *name;
        int key;
        QString text;
        Qt::KeyboardModifiers keys;
        bool edits;
    };
    const Row rows[] = {
        {"a space does nothing special", Qt::Key_Space, QStringLiteral(" "), {}, false},
        {"a key with Ctrl neither", Qt::Key_K, QStringLiteral("\x0b"), Qt::ControlModifier,
         false},
        {"a key that types nothing neither", Qt::Key_F5, QString(), {}, false},
        {"a letter starts editing with it", Qt::Key_K, QStringLiteral("K"), Qt::ShiftModifier,
         true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(target.HasTarget());
        selectKey(*view, row.key, row.text, row.keys);
        EXPECT_EQ(target.HasTarget(), row.edits);
        EXPECT_EQ(view->PendingToolSwitch(), row.edits ? int(CT_TEXT_EDIT) : -1);
    }
    CZTElement *field = CSelectControllerBoxes::FirstTextField(box);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(target.Object(), field->GetXObj()) << "the box's first text field";
    EXPECT_EQ(target.A(), int(u'K')) << "the character travels with the start";
    EXPECT_EQ(target.B() & 0xFFFF, 1) << "typed once";
    EXPECT_EQ(target.Mode(), 2);
    // The text editor's start is its own tool's; whatever it makes of it, a tool is current.
    QApplication::processEvents();
    EXPECT_NE(view->Viewport().GetController(), nullptr);
}

TEST_F(SelectToolKeys, ATextObjectTakesTheCharacterAndADateObjectPassesItOn)
{
    struct Row
    {
        const char *name;
        int kind;
        bool edits;
    };
    const Row rows[] = {
        {"a date object", CDrawing::typeDate, false},
        {"a shape", CDrawing::typeBox, false},
        {"a free text", CDrawing::typeFreeText, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        view->Viewport().EditorInfo().Clear();
        CZTFreeObj *object = NewObject(row.kind, FreeSpot(0.3, 0.2));
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(view->GetSelection()->GetActiveElement(), object) << "selected by its click";
        selectKey(*view, Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(view->Viewport().EditorInfo().HasTarget(), row.edits);
        if (row.edits) {
            EXPECT_EQ(view->Viewport().EditorInfo().Object(), drawing);
        }
        QApplication::processEvents();
    }
}

TEST_F(SelectToolKeys, ArrowsMoveASelectedFloatingObjectByFivePixelsARepeatInOneStep)
{
    const CDRect spot = FreeSpot(0.3, 0.2);
    CZTFreeObj *object = NewObject(CDrawing::typeBox, spot);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(view->GetSelection()->GetActiveElement(), object);
    const double zoom = view->GetZoomLevel();
    struct Row
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers keys;
        int repeat;
        int dx, dy; ///< pixels
    };
    const Row rows[] = {
        {"right, repeated 3 times: 15 pixels", Qt::Key_Right, {}, 3, 15, 0},
        {"down once: 5 pixels", Qt::Key_Down, {}, 1, 0, 5},
        {"Ctrl and an arrow move nothing", Qt::Key_Left, Qt::ControlModifier, 1, 0, 0},
        {"Shift and an arrow neither", Qt::Key_Up, Qt::ShiftModifier, 2, 0, 0},
        {"left twice: 10 pixels back", Qt::Key_Left, {}, 2, -10, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        object = Object();
        ASSERT_NE(object, nullptr);
        const CDRect before = PlaceOf(*view->GetTessarin(), *object);
        const long steps = undoCount(*org.project);
        selectKey(*view, row.key, {}, row.keys, row.repeat);
        object = Object();
        ASSERT_NE(object, nullptr);
        const CDRect after = PlaceOf(*view->GetTessarin(), *object);
        // The window's pixels in chart units, to the logical pixel the conversion rounds to.
        EXPECT_NEAR(after.left - before.left, Pixels(row.dx), Pixels(2) / zoom);
        EXPECT_NEAR(after.top - before.top, Pixels(row.dy), Pixels(2) / zoom);
        EXPECT_NEAR(after.Width(), before.Width(), 1e-9) << "moved, not resized";
        EXPECT_EQ(undoCount(*org.project), steps + (row.dx || row.dy ? 1 : 0)) << "one step";
        if (row.dx || row.dy) {
            EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change object placement"));
        }
        EXPECT_EQ(view->GetSelection()->GetActiveElement(), object) << "still selected";
    }
    // Far to the left: the object stops at the chart's edge.
    selectKey(*view, Qt::Key_Left, {}, {}, 1000);
    object = Object();
    ASSERT_NE(object, nullptr);
    const CDRect stopped = PlaceOf(*view->GetTessarin(), *object);
    EXPECT_GE(stopped.left, -1e-9) << "kept in the chart";
    EXPECT_LT(stopped.left, spot.left);
    ASSERT_TRUE(org.Model().Undo());
    object = Object();
    ASSERT_NE(object, nullptr);
    EXPECT_GT(PlaceOf(*view->GetTessarin(), *object).left, stopped.left) << "one step undone";
}

TEST_F(SelectToolKeys, ArrowsTravelFromABoxToItsNeighbours)
{
    CPosition *top = org.generator->Boxes().front();
    const std::vector<CPosition *> children = ChildrenOf(top);
    ASSERT_GE(children.size(), 2u);
    CZTElement *first = CControllerChart::FindBox(view.get(), children[0]);
    CZTElement *second = CControllerChart::FindBox(view.get(), children[1]);
    ASSERT_TRUE(first && second);
    selectClick(*view, selectDeviceRect(*view, first).center());
    ASSERT_EQ(view->GetSelection()->GetActiveElement(), first);
    selectKey(*view, Qt::Key_Up);
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), CControllerChart::FindBox(view.get(), top))
        << "up to the manager";
    EXPECT_EQ(selectedBoxes(*view).size(), 1u);
    selectKey(*view, Qt::Key_Down);
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), first) << "down to the first child";
    selectKey(*view, Qt::Key_Right, {}, Qt::ControlModifier);
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), second) << "along the level";
    EXPECT_EQ(selectedBoxes(*view), (std::set<CZTElement *>{first, second})) << "Ctrl adds";
}

} // namespace kvx::test::SelectToolKeysTest
