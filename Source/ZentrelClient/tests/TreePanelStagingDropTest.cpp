// An entry of the staging area dropped on a row of the tree panel, in the program's own main
// window: the person goes into a new box below the row's position in one step that Undo takes
// back, and the staging area no longer holds it, as a drop on the box in the chart does.

#include "StagingAreaProgramFixture.h"
#include "TreeRowDrop.h"

#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingAreaFormat.h"
#include "Panovex/Staging/StagingAreaPanel.h"

namespace kvx::test::StagingAreaProgramTest {

TEST_F(StagingAreaProgram, AnEntryDroppedOnATreeRowBecomesASubordinateOfThatPosition)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *person = personOf(manager);
    ASSERT_TRUE(ReleaseBox(manager));
    SAWrap::ItemBase *entry = EntryOf(person);
    ASSERT_NE(entry, nullptr);
    const HTREEITEM row = staging->RowOfId(entry->GetStagingAreaItemId());
    staging->selectionModel()->select(staging->Model().IndexOf(row, 0),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
    std::unique_ptr<QMimeData> data(staging->MimeForSelectedRows());
    ASSERT_NE(data, nullptr);
    CPosition *target = TopBox();
    ASSERT_NE(target, nullptr);

    main->MdiArea()->setActiveSubWindow(frame);
    CTreeView *tree = OpenTreePanel(*Main());
    ASSERT_NE(tree, nullptr);
    const int rows = tree->RowCount();
    const QString before = UndoText();
    ASSERT_TRUE(TreeRowDrop(*tree, data.get(), target));
    Settle();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    EXPECT_EQ(EntryOf(person), nullptr) << "taken out of the staging area";
    bool inChart = false;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(target)) {
        CPosition *box = CPosition::Of(child.Get());
        if (box && box->GetKind() == pkGroup && !XChPosition::ChildrenOf(box).empty())
            box = CPosition::Of(XChPosition::ChildrenOf(box).front().Get());
        inChart = inChart || personOf(box) == person;
    }
    EXPECT_TRUE(inChart) << "a subordinate of the row's position";
    EXPECT_GT(tree->RowCount(), rows) << "the outline shows the new box";
    Undo();
    EXPECT_EQ(UndoText(), before);
    EXPECT_NE(EntryOf(person), nullptr) << "back in the staging area";
}

TEST_F(StagingAreaProgram, ADragNamingEntriesNoLongerStagedDropsOnlyThoseThatAre)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *person = personOf(manager);
    ASSERT_TRUE(ReleaseBox(manager));
    SAWrap::ItemBase *entry = EntryOf(person);
    ASSERT_NE(entry, nullptr);
    const std::int32_t staged = std::int32_t(entry->GetStagingAreaItemId());
    // An identifier the staging area never gave, and one of an entry taken out since.
    const std::int32_t unknown = staged + 100000;
    CPosition *target = TopBox();
    ASSERT_NE(target, nullptr);
    main->MdiArea()->setActiveSubWindow(frame);
    CTreeView *tree = OpenTreePanel(*Main());
    ASSERT_NE(tree, nullptr);

    const QString before = UndoText();
    QMimeData gone;
    gone.setData(CStagingAreaFormat::MimeType(), CStagingAreaFormat::Write({unknown}));
    EXPECT_FALSE(TreeRowDrop(*tree, &gone, target)) << "nothing the staging area holds";
    EXPECT_EQ(UndoText(), before);

    QMimeData mixed;
    mixed.setData(CStagingAreaFormat::MimeType(),
                  CStagingAreaFormat::Write({unknown, staged, unknown}));
    ASSERT_TRUE(TreeRowDrop(*tree, &mixed, target));
    Settle();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    EXPECT_EQ(EntryOf(person), nullptr) << "the entry still staged is placed";
    // Dropped again, the entry taken out is no longer staged: nothing changes.
    const QString placed = UndoText();
    EXPECT_FALSE(TreeRowDrop(*tree, &mixed, target));
    EXPECT_EQ(UndoText(), placed);
}

} // namespace kvx::test::StagingAreaProgramTest
