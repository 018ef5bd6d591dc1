// Rows of the tree panel dropped onto a box of the chart view, in the program's own main
// window: the rows' positions move below the box in one step "Edit Tree" that one Undo takes
// back, with Ctrl they are copied there (one step "Paste"); rows in that format from anywhere but the tree panel
// showing the chart are refused and change nothing.

#include "StagingAreaProgramFixture.h"
#include "TreeRowDrop.h"

#include "Corvalin/Position/Position.h"
#include "Panovex/Tree/TreeRowsFormat.h"
#include "Panovex/Tree/TreeView.h"
#include "ZentrelClient/View/ChartDropHandler.h"

#include <QtCore/QMimeData>

#include <gtest/gtest.h>

namespace kvx::test::StagingAreaProgramTest {

class ClipboardTreeRowDrop : public StagingAreaProgram
{};

TEST_F(ClipboardTreeRowDrop, TreeRowsDroppedOnABoxMoveBelowItWithCtrlAreCopiedFromElsewhereRefused)
{
    CPosition *manager = Manager();
    CPosition *top = TopBox();
    ASSERT_TRUE(manager && top);
    CPosition *leaf = nullptr;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(manager))
        if (CPosition *box = CPosition::Of(child.Get());
            box && personOf(box) && XChPosition::ChildrenOf(box).empty())
            leaf = box;
    ASSERT_NE(leaf, nullptr);
    const auto managerOf = [](CPosition *box) {
        XPtr<XChPosition> parent;
        return box->GetParentPastGroup(&parent) ? CPosition::Of(parent.Get()) : nullptr;
    };
    CTreeView *tree = OpenTreePanel(*Main());
    ASSERT_NE(tree, nullptr);
    main->MdiArea()->setActiveSubWindow(frame);
    Settle();
    QMimeData data;
    data.setData(CTreeRowsFormat::MimeType(), CTreeRowsFormat::Write({std::int32_t(leaf->GetID())}));
    ASSERT_EQ(tree->GetPositionByID(leaf->GetID()), static_cast<XChPosition *>(leaf));

    struct Case
    {
        const char *name;
        bool fromTree;
        Qt::KeyboardModifiers held;
        Qt::DropAction action;
        const char *step;
    };
    const Case cases[] = {
        {"from the tree panel: moved below the box", true, Qt::NoModifier, Qt::MoveAction,
         "Undo Edit Tree"},
        {"with Ctrl: copied below the box", true, Qt::ControlModifier, Qt::CopyAction,
         "Undo Paste"},
        {"from elsewhere: refused unread", false, Qt::NoModifier, Qt::IgnoreAction, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QObject *source = c.fromTree ? static_cast<QObject *>(tree->viewport()) : nullptr;
        const QPoint at = centreOf(*view, top);
        const std::size_t below = XChPosition::ChildrenOf(top).size();
        const QString before = UndoText();
        CChartDropHandler drops(*view, &document->GetModel());
        EXPECT_EQ(drops.Effect(&data, at, c.held, source), c.action);
        const CChartDropHandler::EDrop done = drops.Drop(&data, at, c.held, source);
        Settle();
        if (c.action == Qt::IgnoreAction) {
            EXPECT_EQ(done, CChartDropHandler::EDrop::Refused);
            EXPECT_EQ(UndoText(), before) << "no step";
            EXPECT_EQ(managerOf(leaf), manager);
            EXPECT_EQ(XChPosition::ChildrenOf(top).size(), below);
            continue;
        }
        EXPECT_EQ(done, c.action == Qt::MoveAction ? CChartDropHandler::EDrop::Moved
                                                   : CChartDropHandler::EDrop::Copied);
        EXPECT_EQ(UndoText(), QString::fromLatin1(c.step));
        if (c.action == Qt::MoveAction) {
            EXPECT_EQ(managerOf(leaf), top);
        } else {
            EXPECT_EQ(managerOf(leaf), manager) << "the row's own box stays";
            EXPECT_EQ(XChPosition::ChildrenOf(top).size(), below + 1);
        }
        Undo();
        EXPECT_EQ(managerOf(leaf), manager) << "one Undo puts it back";
        EXPECT_EQ(XChPosition::ChildrenOf(top).size(), below);
    }
}

} // namespace kvx::test::StagingAreaProgramTest
