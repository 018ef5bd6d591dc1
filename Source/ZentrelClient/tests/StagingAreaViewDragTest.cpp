// Boxes dragged out of the chart view with the mouse, in the program's own main window, as the
// select tool starts the drag (a press on a box, a move past the drag distance): the drag's data
// released on the staging area takes the box there with its branch, released on a row of the
// tree panel moves it below that row's position, each in one step that one Undo takes back; a
// drop onto the dragged box's own row is refused and changes nothing. The toolkit's drag is
// stood in for by a runner that hands the data to the target as the toolkit's drop does.

#include "HandleEditSupport.h"
#include "StagingAreaProgramFixture.h"
#include "TreeRowDrop.h"

#include "Panovex/Staging/ItemBase.h"
#include "ZentrelClient/Controllers/SelectController.h"

#include <functional>

namespace kvx::test::StagingAreaProgramTest {

class StagingAreaViewDrag : public StagingAreaProgram
{
protected:
    void SetUp() override
    {
        StagingAreaProgram::SetUp();
        if (HasFatalFailure())
            return;
        previous = CSelectController::SetDragRunner(
            [this](QWidget *, std::unique_ptr<QMimeData> data, QPoint) {
                ++drags;
                return target && data && target(data.get()) ? Qt::MoveAction : Qt::IgnoreAction;
            });
    }
    void TearDown() override
    {
        CSelectController::SetDragRunner(std::move(previous));
        StagingAreaProgram::TearDown();
    }
    /// The box of `position` pressed in the chart and dragged with the mouse; whether the
    /// mouse's steps were all played.
    bool DragWithMouse(CPosition *position)
    {
        // Scrolled into sight first, as a user brings it there.
        if (CZTGroupBox *box = CControllerChart::FindBox(view, position)) {
            view->SetActiveElement(box, true, true, true, false);
            view->ClearSelection(false, true, false);
        }
        Settle();
        const QPoint from = centreOf(*view, position);
        if (!view->viewport()->rect().contains(from)) {
            ADD_FAILURE() << "not in sight: " << from.x() << "," << from.y() << " in "
                          << view->viewport()->width() << "x" << view->viewport()->height();
            return false;
        }
        const bool played = handles::elementDrag(*view, from, from + QPoint(0, 40));
        Settle();
        return played;
    }

    int drags = 0;
    std::function<bool(const QMimeData *)> target;
    CSelectController::DragRunner previous;
};

TEST_F(StagingAreaViewDrag, ABoxDraggedOntoTheStagingAreaGoesThereWithItsBranchInOneStep)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *person = personOf(manager);
    const std::size_t subordinates = XChPosition::ChildrenOf(manager).size();
    target = [this](const QMimeData *data) {
        QWidget *into = staging->isVisible() ? staging->viewport() : static_cast<QWidget *>(panel);
        const QPoint at = staging->isVisible() ? QPoint(5, staging->viewport()->height() - 2)
                                               : panel->rect().center();
        return dropInto(into, data, at);
    };
    ASSERT_TRUE(DragWithMouse(manager));
    ASSERT_EQ(drags, 1) << "the press and the move started one drag";
    EXPECT_TRUE(manager->IsDeleted()) << "the box left the chart";
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    SAWrap::ItemBase *entry = EntryOf(person);
    ASSERT_NE(entry, nullptr);
    EXPECT_GE(entry->GetChildren().size(), subordinates) << "with its branch";
    Undo();
    EXPECT_FALSE(manager->IsDeleted()) << "one Undo puts the box back";
    EXPECT_EQ(EntryOf(person), nullptr);
}

TEST_F(StagingAreaViewDrag, ABoxDraggedOntoATreeRowMovesBelowItsPositionAndNotOntoItsOwnRow)
{
    CPosition *manager = Manager();
    CPosition *top = TopBox();
    ASSERT_TRUE(manager && top);
    // A subordinate of the manager without subordinates of its own, shown as a box.
    CPosition *moved = nullptr;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(manager))
        if (CPosition *box = CPosition::Of(child.Get());
            box && XChPosition::ChildrenOf(box).empty())
            moved = box;
    ASSERT_NE(moved, nullptr);
    const auto managerOf = [](CPosition *box) {
        XPtr<XChPosition> parent;
        return box->GetParentPastGroup(&parent) ? CPosition::Of(parent.Get()) : nullptr;
    };
    ASSERT_EQ(managerOf(moved), manager);
    CTreeView *tree = OpenTreePanel(*Main());
    ASSERT_NE(tree, nullptr);
    main->MdiArea()->setActiveSubWindow(frame);
    Settle();

    // Onto its own row: refused, nothing changes and no step is made.
    const QString before = UndoText();
    target = [&](const QMimeData *data) { return TreeRowDrop(*tree, data, moved); };
    ASSERT_TRUE(DragWithMouse(moved));
    ASSERT_EQ(drags, 1);
    EXPECT_EQ(managerOf(moved), manager);
    EXPECT_EQ(UndoText(), before);

    // Onto the top box's row: the box is the top box's subordinate now, one step.
    target = [&](const QMimeData *data) { return TreeRowDrop(*tree, data, top); };
    ASSERT_TRUE(DragWithMouse(moved));
    ASSERT_EQ(drags, 2);
    EXPECT_FALSE(moved->IsDeleted()) << "moved, not copied";
    EXPECT_EQ(managerOf(moved), top);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Edit Tree"));
    Undo();
    EXPECT_EQ(managerOf(moved), manager) << "one Undo puts it back";
    EXPECT_EQ(UndoText(), before);
}

} // namespace kvx::test::StagingAreaProgramTest
