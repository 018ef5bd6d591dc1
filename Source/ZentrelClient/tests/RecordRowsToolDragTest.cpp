// The rows of a multi-record box dragged out of the rows tool as a user drags them: over the
// box's own rows and over other boxes the pointer shows the drop cursor of where they would
// go; dropped onto another multi-record box a row joins its records, onto a box of another
// view of the same chart it goes below that box, each in one step "Move boxes" that one Undo
// takes back, the rows tool ending; with Ctrl, or into another document's view, it is copied
// there ("Paste") and stays a row at home. A view whose rows tool is at work takes no drag
// from another view. The box's collapse button ends the tool with nothing selected.

#include "RecordRowsToolSupport.h"

#include "ModelChangeSupport.h"
#include "Tessarin/Elements/ChartViewLink.h"
#include "Tessarin/Elements/ElementHost.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Views/ViewInfo.h"
#include "ZentrelClient/Controllers/SelectController.h"

#include <gtest/gtest.h>

namespace kvx::test::RecordRowsToolDragTest {

using RecordRowsDrag = CRecordRowsTest;

namespace {

/// Whether `position` is kept as a record of a multi-record box.
bool isRecord(CPosition *position)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mMultiRecord);
    return position->GetProp(&layout, false) && (layout.m_options & poMultiRecord);
}

} // namespace

TEST_F(RecordRowsDrag, ThePointerShowsWhereTheRowsWouldGo)
{
    EnterRow(members[2]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    // A plain box in sight, not one of the records.
    std::size_t plain = 0;
    while (plain < shown.size() &&
           (std::find(members.begin(), members.end(), shown[plain]) != members.end() ||
            CSelectControllerBoxes::IsMultiRecord(Shown(plain))))
        ++plain;
    ASSERT_LT(plain, shown.size());
    const QPoint onPlain = Body(plain);
    CDPoint plainAt(onPlain.x(), onPlain.y());
    view->DPtoABS(plainAt);
    const int plainAction =
        CZTBoxDropRules(*dynamic_cast<CZTBox *>(Shown(plain))).GetDropAction(plainAt, false);
    ASSERT_NE(plainAction, CZTBoxDropRules::daNone);
    const std::map<int, unsigned> moveCursors = {{1, 1057}, {2, 1055}, {3, 1053},
                                                 {4, 1050}, {5, 1048}, {6, 775}};
    const std::map<int, unsigned> copyCursors = {{1, 1056}, {2, 1054}, {3, 1052},
                                                 {4, 1051}, {5, 1049}, {6, 774}};
    struct Row
    {
        const char *name;
        QPoint at;
        Qt::KeyboardModifiers held;
        Qt::DropAction effect;
        std::set<unsigned> cursors; ///< the pictures that may show (none: nothing dropped)
    };
    const Row table[] = {
        {"the upper half of another row: above it", RowPoint(members[1], true), Qt::NoModifier,
         Qt::MoveAction, {1050}},
        {"the lower half of another row: below it", RowPoint(members[1], false), Qt::NoModifier,
         Qt::MoveAction, {1048}},
        {"the row dragged itself: nowhere", RowPoint(members[2]), Qt::NoModifier,
         Qt::IgnoreAction, {}},
        {"Shift over the box: among its records", RowPoint(members[0]), Qt::ShiftModifier,
         Qt::MoveAction, {1057, 1055, 1053, 1050, 1048}},
        {"another box: where its rules put them", onPlain, Qt::NoModifier, Qt::MoveAction,
         {moveCursors.at(plainAction)}},
        {"another box with Ctrl: a copy", onPlain, Qt::ControlModifier, Qt::CopyAction,
         {copyCursors.at(plainAction)}},
        {"empty space: nowhere", EmptySpace(), Qt::NoModifier, Qt::IgnoreAction, {}},
    };
    const long steps = org.UndoCount();
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        Qt::DropAction effect = Qt::IgnoreAction;
        unsigned shownCursor = 0;
        bool highlighted = false;
        CRowsDrag::Runner old = CRowsDrag::SetRunner([&](QWidget *, std::unique_ptr<QMimeData> data,
                                                         QPoint) {
            effect = Over(*view, data.get(), row.at, row.held, &shownCursor);
            highlighted = !CControllerChart::Elements(view.get())->ViewLink().GetHighlightRect().IsEmpty();
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(view->viewport(), &leave);
            return Qt::IgnoreAction;
        });
        ASSERT_TRUE(handles::elementDrag(*view, RowPoint(members[2]), row.at, Qt::NoModifier));
        CRowsDrag::SetRunner(std::move(old));
        EXPECT_EQ(effect, row.effect);
        if (row.cursors.empty()) {
            EXPECT_EQ(shownCursor, 0u);
            EXPECT_FALSE(highlighted);
        } else {
            EXPECT_EQ(row.cursors.count(shownCursor), 1u) << "cursor " << shownCursor;
            EXPECT_TRUE(highlighted) << "the box they would go to is highlighted";
        }
        EXPECT_TRUE(CControllerChart::Elements(view.get())->ViewLink().GetHighlightRect().IsEmpty())
            << "the highlight goes with the drag";
        EXPECT_EQ(org.UndoCount(), steps) << "nothing dropped, nothing changed";
        ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
        ASSERT_EQ(selectedBoxes(*view), Rows({members[2]}));
    }
}

TEST_F(RecordRowsDrag, ARowDroppedOntoAnotherMultiRecordBoxJoinsItsRecordsInOneStep)
{
    const std::vector<CPosition *> others = Leaves(2, members.front(), true);
    ASSERT_EQ(others.size(), 2u);
    ASSERT_TRUE(MakeRecords(others));
    CZTBox *otherHead = HeadOf(others.front());
    ASSERT_NE(otherHead, nullptr);
    ASSERT_TRUE(otherHead->IsMultiRecord());
    ASSERT_NE(otherHead, Head());
    XChPosition *otherManager = ManagerOf(others.front());
    XChPosition *ownManager = ManagerOf(members[1]);
    ASSERT_NE(otherManager, ownManager);
    EnterRow(members[1]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    // Into the other box's inner part, above its lowest quarter.
    otherHead = HeadOf(others.front());
    CDRect rect = otherHead->GetRect(false);
    view->ABStoDP(rect);
    const QPoint into(int((rect.left + rect.right) / 2), int(rect.top + (rect.bottom - rect.top) / 3));
    ASSERT_TRUE(view->viewport()->rect().contains(into)) << "the other box in sight";
    const long steps = org.UndoCount();
    ASSERT_TRUE(Drag(RowPoint(members[1]), into));
    EXPECT_EQ(cursor, 775u) << "the pointer said: into the box";
    EXPECT_EQ(dropped, Qt::MoveAction);
    EXPECT_EQ(ManagerOf(members[1]), otherManager) << "the row went to the other box";
    EXPECT_EQ(HeadOf(members[1]), HeadOf(others.front())) << "among its records";
    EXPECT_TRUE(isRecord(members[1]));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QStringLiteral("Move boxes"));
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT)) << "the rows left: the tool ended";
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(ManagerOf(members[1]), ownManager);
    EXPECT_EQ(HeadOf(members[1]), Head()) << "one Undo puts the row back among its own";
    EXPECT_EQ(Order(), members);
}

TEST_F(RecordRowsDrag, ARowDraggedIntoAnotherViewMovesThereOrIsCopiedWithCtrlOrToAnotherChart)
{
    CDesignedOrg otherOrg{app, 12};
    ASSERT_TRUE(otherOrg.built);
    std::unique_ptr<CZentrelView> sameChart = openToolView(org.Model(), org.FirstSubChart().Get());
    std::unique_ptr<CZentrelView> otherChart =
        openToolView(otherOrg.Model(), otherOrg.FirstSubChart().Get());
    struct Case
    {
        const char *name;
        bool same;
        Qt::KeyboardModifiers held;
        Qt::DropAction done;
    };
    const Case cases[] = {
        {"another view of the chart: moved below the box", true, Qt::NoModifier, Qt::MoveAction},
        {"with Ctrl: a copy below it", true, Qt::ControlModifier, Qt::CopyAction},
        {"another document's view: a copy below it", false, Qt::NoModifier, Qt::CopyAction},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDesignedOrg &there = c.same ? org : otherOrg;
        CZentrelView &into = c.same ? *sameChart : *otherChart;
        // A box there with no subordinates, in sight, not one of the records.
        CPosition *target = nullptr;
        for (CPosition *box : there.generator->Boxes())
            if (std::find(members.begin(), members.end(), box) == members.end() &&
                XChPosition::ChildrenOf(box).empty() && ManagerOf(box) &&
                ManagerOf(box) != ManagerOf(members.front())) {
                target = box;
                break;
            }
        ASSERT_NE(target, nullptr);
        CZTGroupBox *node = CControllerChart::FindBox(&into, target);
        ASSERT_NE(node, nullptr);
        into.Scrolling().ScrollToBox(node->AsBox(), false, false);
        QApplication::processEvents();
        node = CControllerChart::FindBox(&into, target);
        CDRect rect = node->AsBox()->GetRect(false);
        into.ABStoDP(rect);
        const QPoint onto(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
        EnterRow(members[1]);
        ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
        const long steps = org.UndoCount(), thereSteps = there.UndoCount();
        ASSERT_TRUE(Drag(RowPoint(members[1]), onto, c.held, &into));
        EXPECT_EQ(dropped, c.done);
        const std::vector<XPtr<XChPosition>> below = XChPosition::ChildrenOf(target);
        ASSERT_EQ(below.size(), 1u) << "one box below the target";
        EXPECT_FALSE(isRecord(dynamic_cast<CPosition *>(below.front().Get())))
            << "a box of its own there, no record";
        EXPECT_EQ(there.UndoCount(), thereSteps + 1) << "one step";
        if (c.done == Qt::MoveAction) {
            EXPECT_EQ(below.front().Get(), static_cast<XChPosition *>(members[1]));
            EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QStringLiteral("Move boxes"));
            EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
        } else {
            EXPECT_NE(below.front().Get(), static_cast<XChPosition *>(members[1]));
            EXPECT_EQ(modelchanges::NewestUndoName(*there.project), QStringLiteral("Paste"));
            EXPECT_EQ(HeadOf(members[1]), Head()) << "the row stays at home";
            if (!c.same) {
                EXPECT_EQ(org.UndoCount(), steps) << "and its chart makes no step";
            }
        }
        ASSERT_TRUE(there.Model().Undo());
        QApplication::processEvents();
        EXPECT_TRUE(XChPosition::ChildrenOf(target).empty()) << "one Undo takes it back";
        EXPECT_EQ(Order(), members);
        selectClick(*view, EmptySpace());
        QApplication::processEvents();
    }
}

TEST_F(RecordRowsDrag, AViewWhoseRowsToolIsAtWorkTakesNoBoxFromAnotherView)
{
    std::unique_ptr<CZentrelView> second = openToolView(org.Model(), org.FirstSubChart().Get());
    EnterRow(members[1]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    // A box of the second view dragged by its select tool onto a box of the rows' view.
    CPosition *dragged = nullptr;
    for (CPosition *box : shown)
        if (std::find(members.begin(), members.end(), box) == members.end() &&
            ManagerOf(box)) {
            dragged = box;
            break;
        }
    ASSERT_NE(dragged, nullptr);
    CZTGroupBox *node = CControllerChart::FindBox(second.get(), dragged);
    ASSERT_NE(node, nullptr);
    second->SetActiveElement(node, true, true, true, false);
    QApplication::processEvents();
    const QPoint from = selectDeviceRect(*second, CControllerChart::FindBox(second.get(), dragged)).center();
    const QPoint onto = RowPoint(members[2]);
    Qt::DropAction done = Qt::MoveAction;
    int drags = 0;
    CSelectController::DragRunner old = CSelectController::SetDragRunner(
        [&](QWidget *, std::unique_ptr<QMimeData> data, QPoint) {
            ++drags;
            done = DropAt(*view, data.get(), onto, Qt::NoModifier);
            return done;
        });
    const long steps = org.UndoCount();
    handles::elementDrag(*second, from, from + QPoint(0, 40));
    CSelectController::SetDragRunner(std::move(old));
    ASSERT_EQ(drags, 1);
    EXPECT_EQ(done, Qt::IgnoreAction) << "refused";
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    EXPECT_EQ(Order(), members);
}

TEST_F(RecordRowsDrag, TheBoxsCollapseButtonFoldsItsBranchAndEndsTheToolWithNothingSelected)
{
    // A subordinate below the head's own record gives the box a collapse button.
    XPtr<XChPosition> added;
    ASSERT_TRUE(org.Model().InsertPosition(CZTModel::ikSubordinate, members.front(), &added, 0,
                                           false));
    QApplication::processEvents();
    EnterRow(members[1]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    CZTBox *head = Head();
    ASSERT_TRUE(head->HasChilds());
    ASSERT_FALSE(head->IsCollapsed());
    const CViewInfo unit(*view);
    CDRect symbol = head->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse);
    view->ABStoDP(symbol);
    const QPoint at(int((symbol.left + symbol.right) / 2), int((symbol.top + symbol.bottom) / 2));
    ASSERT_EQ(selectHitAt(*view, at).code, htCollapse) << "the button in sight";
    const long steps = org.UndoCount();
    selectClick(*view, at);
    QApplication::processEvents();
    EXPECT_TRUE(Head()->IsCollapsed()) << "the branch folded";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT)) << "the rows tool ended";
    EXPECT_TRUE(selectedBoxes(*view).empty()) << "nothing selected";
    EXPECT_FALSE(Head()->IsSubboxMode());
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_FALSE(Head()->IsCollapsed()) << "one Undo unfolds it";
}

TEST_F(RecordRowsDrag, ACopyIsNotOfferedBesideABoxThatOpensASubChartForItWouldGoBelowIt)
{
    // A manager in sight, not the records' own, its branch broken off onto a sub-chart.
    std::size_t manager = 0;
    while (manager < shown.size() &&
           (std::find(members.begin(), members.end(), shown[manager]) != members.end() ||
            shown[manager]->Children().empty() ||
            static_cast<XChPosition *>(shown[manager]) == ManagerOf(members.front()) ||
            CSelectControllerBoxes::IsMultiRecord(Shown(manager))))
        ++manager;
    ASSERT_LT(manager, shown.size());
    ASSERT_TRUE(org.Model().InsertSubChartBreak(static_cast<XChPosition *>(shown[manager]), 0,
                                                nullptr, true));
    QApplication::processEvents();
    auto *box = dynamic_cast<CZTBox *>(Shown(manager));
    ASSERT_NE(box, nullptr);
    const CZTBoxDropRules rules(*box);
    ASSERT_FALSE(rules.IsInsertAsChildEnable()) << "it opens a sub-chart";
    // A point in the box's leading band, where a move would stand beside it.
    const QRect rect = selectDeviceRect(*view, Shown(manager));
    const QPoint beside(rect.left() + 2, rect.center().y());
    CDPoint at(beside.x(), beside.y());
    view->DPtoABS(at);
    const int action = rules.GetDropAction(at, false);
    ASSERT_NE(action, CZTBoxDropRules::daNone);
    ASSERT_NE(action, CZTBoxDropRules::daChild);

    EnterRow(members[2]);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_MRB_CHILD_BOX));
    const long steps = org.UndoCount();
    Qt::DropAction effect = Qt::MoveAction;
    unsigned cursor = 0;
    CRowsDrag::Runner old =
        CRowsDrag::SetRunner([&](QWidget *, std::unique_ptr<QMimeData> data, QPoint) {
            effect = Over(*view, data.get(), beside, Qt::ControlModifier, &cursor);
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(view->viewport(), &leave);
            return Qt::IgnoreAction;
        });
    ASSERT_TRUE(handles::elementDrag(*view, RowPoint(members[2]), beside, Qt::NoModifier));
    CRowsDrag::SetRunner(std::move(old));
    EXPECT_EQ(effect, Qt::IgnoreAction) << "a copy would be pasted below the box";
    EXPECT_EQ(cursor, 0u);
    EXPECT_EQ(org.UndoCount(), steps);
}

} // namespace kvx::test::RecordRowsToolDragTest
