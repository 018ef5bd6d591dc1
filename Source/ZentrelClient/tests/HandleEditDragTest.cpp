// The select tool's drags of elements on a designed organisation: a box pressed and moved past
// the drag distance leaves the view as chart data (alone when it was not selected, with the
// selection when Ctrl adds it; the press's offset from the box's corner in client pixels);
// Shift moves the box by an offset instead (never below 0, one step); floating objects move
// inside the chart in one step; the hover shows the handles' cursors on a selected box and the
// move cursor on another.

#include "Common/TestSupport/RecordingPrompter.h"
#include "HandleEditSupport.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "ZentrelClient/Clipboard/SelTrace.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <QtCore/QMimeData>

namespace kvx::test::HandleEditDragTest {

using handles::elementDrag;
using handles::handlePoint;
using handles::layoutOf;

/// What the drag of boxes handed over, caught instead of the toolkit's drag.
struct SCaughtDrag
{
    int drags = 0;
    std::unique_ptr<QMimeData> data;
    QPoint offset;
    std::set<CZTElement *> selected; ///< the boxes selected while the drag ran
};

class HandleEditDrag : public handles::CHandleEditTest
{
protected:
    void SetUp() override
    {
        CHandleEditTest::SetUp();
        previous = CSelectController::SetDragRunner(
            [this](QWidget *, std::unique_ptr<QMimeData> data, QPoint offset) {
                ++caught.drags;
                caught.data = std::move(data);
                caught.offset = offset;
                caught.selected = selectedBoxes(*view);
                return Qt::IgnoreAction;
            });
    }
    void TearDown() override
    {
        CSelectController::SetDragRunner(std::move(previous));
        CHandleEditTest::TearDown();
    }

    SCaughtDrag caught;
    CSelectController::DragRunner previous;
};

TEST_F(HandleEditDrag, ABoxDraggedOutCarriesItselfOrWithCtrlTheSelectionAndShiftNeverDrags)
{
    struct Row
    {
        const char *name;
        Qt::KeyboardModifiers keys;
        int drags;
        std::vector<std::size_t> carried; ///< the boxes selected while it ran
    };
    const Row rows[] = {
        {"an unselected box alone", Qt::NoModifier, 1, {3}},
        {"with Ctrl the selection and the box", Qt::ControlModifier, 1, {1, 2, 3}},
        {"with Shift no drag", Qt::ShiftModifier, 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        caught = {};
        SelectByClicks({1, 2});
        const QPoint from = Body(3);
        ASSERT_TRUE(elementDrag(*view, from, from + QPoint(0, 40), row.keys));
        ASSERT_EQ(caught.drags, row.drags);
        if (!row.drags)
            continue;
        EXPECT_EQ(caught.selected, Boxes(row.carried));
        ASSERT_NE(caught.data, nullptr);
        CSrvItemSpecInfo spec;
        ASSERT_TRUE(spec.ReadFromDataObject(caught.data.get()));
        EXPECT_TRUE(spec.IsDrag());
        EXPECT_TRUE(spec.HasBoxes());
        std::unique_ptr<CSelTrace> outline =
            CSelTrace::FromBytes(caught.data->data(CZentrelDocBase::m_cfSel));
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->Traces().size(), row.carried.size()) << "the outline of each box";
        // The press less the box's corner, both in the view's client pixels.
        const QRect box = selectDeviceRect(*view, Shown(3));
        EXPECT_NEAR(caught.offset.x(), from.x() - box.left(), 1.5);
        EXPECT_NEAR(caught.offset.y(), from.y() - box.top(), 1.5);
    }
}

TEST_F(HandleEditDrag, ShiftMovesABoxByAnOffsetThatNeverGoesBelowZero)
{
    CPosition *position = shown.at(2);
    const QPoint from = Body(2);
    const long steps = Steps();
    ASSERT_TRUE(elementDrag(*view, from, from + QPoint(60, 0), Qt::ShiftModifier));
    EXPECT_EQ(caught.drags, 0) << "no drag out of the view";
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kMoveBoxStep));
    XPropAuto<CPosLayoutProp> moved = layoutOf(position);
    ASSERT_TRUE(moved.m_members & CPosLayout::mOffset);
    EXPECT_GT(moved.m_offset.x, Pixels(20)) << "moved right";
    EXPECT_GE(moved.m_offset.y, 0.0);

    // Far to the left: the offset stops at 0.
    const QPoint again = Body(2);
    ASSERT_TRUE(elementDrag(*view, again, QPoint(4, again.y()), Qt::ShiftModifier));
    moved = layoutOf(position);
    EXPECT_EQ(moved.m_offset.x, 0.0);
    EXPECT_GE(moved.m_offset.y, 0.0);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_GT(layoutOf(position).m_offset.x, Pixels(20)) << "one Undo takes one move back";
}

TEST_F(HandleEditDrag, FloatingObjectsMoveInsideTheChartInOneStep)
{
    CZTFreeObj *first = NewObject(CDrawing::typeFreeText, FreeSpot(0.5, 0.3));
    ASSERT_NE(first, nullptr);
    const CDRect spot = Placed(0);
    CZTFreeObj *second =
        NewObject(CDrawing::typeBox, {spot.left + 0.7, spot.top, spot.left + 1.1, spot.top + 0.3});
    ASSERT_NE(second, nullptr);
    selectClick(*view, selectDeviceRect(*view, Object(0)).center());
    selectClick(*view, selectDeviceRect(*view, Object(1)).center(), Qt::ShiftModifier);
    ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 2);
    const CDRect before0 = Placed(0), before1 = Placed(1);
    const long steps = Steps();
    const QPoint from = selectDeviceRect(*view, Object(0)).center();
    ASSERT_TRUE(elementDrag(*view, from, from + QPoint(30, 24)));
    EXPECT_EQ(caught.drags, 0);
    ASSERT_EQ(Steps(), steps + 1) << "both in one step";
    EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kMoveFloatingStep));
    for (std::size_t index : {0u, 1u}) {
        const CDRect was = index ? before1 : before0;
        EXPECT_NEAR(Placed(index).left - was.left, Pixels(30), Pixels(3)) << index;
        EXPECT_NEAR(Placed(index).top - was.top, Pixels(24), Pixels(3)) << index;
    }
    // Far past the chart's left edge: the selection stops at it.
    ASSERT_TRUE(
        elementDrag(*view, selectDeviceRect(*view, Object(0)).center(), QPoint(2, from.y())));
    EXPECT_GE(std::min(Placed(0).left, Placed(1).left), -1e-6) << "kept in the chart";
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_NEAR(Placed(0).left - before0.left, Pixels(30), Pixels(3));
}

TEST_F(HandleEditDrag, TheHoverShowsTheHandlesOnASelectedBoxAndTheMoveCursorOnAnother)
{
    SelectByClicks({1});
    CSelectController *tool = selectTool(*view);
    ASSERT_NE(tool, nullptr);
    struct Row
    {
        const char *name;
        QPoint at;
        bool sets;
        Qt::CursorShape shape;
    };
    const Row rows[] = {
        {"the bottom-right handle", handlePoint(*view, Shown(1), 5), true, Qt::SizeFDiagCursor},
        {"the right handle", handlePoint(*view, Shown(1), 4), true, Qt::SizeHorCursor},
        {"the bottom handle", handlePoint(*view, Shown(1), 6), true, Qt::SizeVerCursor},
        {"another box", Body(2), true, Qt::SizeAllCursor},
        {"empty chart space", EmptySpace(), false, Qt::ArrowCursor},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        view->viewport()->setCursor(Qt::ArrowCursor);
        EXPECT_EQ(tool->UpdateHoverCursor(row.at, Qt::NoModifier), row.sets);
        EXPECT_EQ(view->viewport()->cursor().shape(), row.shape);
    }
}

TEST(HandleEditReadOnly, AReadOnlyChartShowsNoMoveCursorAndItsHandlesResizeNothing)
{
    CModelTestApp app;
    zt::test::RecordingPrompter prompter;
    QTemporaryDir folder;
    const std::wstring path = folder.filePath(QStringLiteral("held.ztx")).toStdWString();
    {
        CDesignedOrg org(app, 12);
        ASSERT_TRUE(org.built);
        ASSERT_TRUE(org.document.OnSaveDocument(path.c_str()));
    }
    // Held by another document: this one opens it read-only.
    CModelTestDocument holder;
    ASSERT_TRUE(holder.OnOpenDocument(path.c_str()));
    CModelTestDocument reader;
    prompter.Script({zt::platform::IDYES});
    ASSERT_TRUE(reader.OnOpenDocument(path.c_str()));
    ASSERT_TRUE(reader.model.IsReadOnly());
    auto view = std::make_unique<CZentrelView>(&reader.model);
    view->resize(1000, 700);
    view->OnInitialUpdate();
    view->SetInitXSubChart(view->GetInitXSubChart());
    view->OnInitialUpdate();
    view->show();
    QApplication::processEvents();
    ASSERT_NE(view->GetTessarin(), nullptr);
    CSelectController *tool = selectTool(*view);
    ASSERT_NE(tool, nullptr);
    CZTElement *box = nullptr;
    std::optional<QPoint> body;
    std::vector<CZTGroupBox *> nodes;
    CControllerChart::Elements(view.get())
        ->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &nodes);
    for (CZTGroupBox *node : nodes)
        if (view->viewport()->rect().adjusted(8, 8, -8, -8).contains(selectDeviceRect(*view, node)))
            if ((body = selectPointOn(*view, node, 0))) {
                box = node;
                break;
            }
    ASSERT_TRUE(box && body);
    selectClick(*view, *body);
    ASSERT_TRUE(view->IsSelected(box)) << "a read-only chart still selects";

    view->viewport()->setCursor(Qt::ArrowCursor);
    EXPECT_FALSE(tool->UpdateHoverCursor(*body, Qt::NoModifier));
    EXPECT_FALSE(tool->UpdateHoverCursor(handles::handlePoint(*view, box, 5), Qt::NoModifier));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor) << "no move or resize cursor";

    const long steps = reader.model.GetProject()
                           ? undoCount(*dynamic_cast<CProject *>(reader.model.GetProject()))
                           : -1;
    const QPoint from = handles::handlePoint(*view, box, 5);
    handles::trackedDrag(*view, from, from + QPoint(40, 30));
    EXPECT_EQ(undoCount(*dynamic_cast<CProject *>(reader.model.GetProject())), steps);
    EXPECT_FALSE(reader.model.IsModified());
}

} // namespace kvx::test::HandleEditDragTest
