// The staging area in the program's own window: the panel docked by its View-tab command, empty
// at first; a box of the chart released on the panel arrives with its branch and leaves the
// chart, and one Undo puts it back; an entry dropped onto a box becomes its subordinate, and one
// Undo puts it back into the staging area; a person without a box is listed; a value typed into
// an entry's cell is the person's; the export text and the drag data of the rows.

#include "StagingAreaProgramFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Panels/IDirectoryEdit.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonsPanel.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingAreaFormat.h"
#include "Panovex/Staging/StagingAreaPanel.h"
#include "Panovex/Staging/StagingAreaView.h"
#include "Panovex/Staging/StagingTexts.h"
#include "Panovex/Staging/StagingWrites.h"
#include "Panovex/Tree/TreeRowsFormat.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/SysData/SysData.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMimeData>
#include <QtWidgets/QDialog>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::StagingAreaProgramTest {

TEST_F(StagingAreaProgram, ABoxReleasedOnThePanelArrivesWithItsBranchAndOneUndoPutsItBack)
{
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->IsEmpty());
    EXPECT_FALSE(staging->isVisible()) << "the empty state, no grid";
    EXPECT_EQ(nmStagingText::stagingString(nmStagingText::kEmpty),
              QStringLiteral("Release a box here to move to staging."));
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *person = personOf(manager);
    const std::size_t subordinates = XChPosition::ChildrenOf(manager).size();

    ASSERT_TRUE(ReleaseBox(manager));
    EXPECT_TRUE(manager->IsDeleted()) << "the box left the chart";
    EXPECT_TRUE(staging->isVisible());
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    SAWrap::ItemBase *entry = EntryOf(person);
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->GetStagingAreaItem(), nullptr);
    EXPECT_GE(entry->GetChildren().size(), subordinates) << "with its branch";
    const HTREEITEM row = staging->RowOfId(entry->GetStagingAreaItemId());
    ASSERT_NE(row, HTREEITEM(0));
    QString shown;
    staging->GetItemText(row, 0, shown);
    EXPECT_FALSE(shown.isEmpty()) << "the person's first field";

    Undo();
    EXPECT_FALSE(manager->IsDeleted()) << "one Undo puts the box back";
    EXPECT_EQ(personOf(manager), person);
    EXPECT_TRUE(panel->IsEmpty());
    EXPECT_FALSE(staging->isVisible());
}

TEST_F(StagingAreaProgram, AnEntryDroppedOnABoxBecomesItsSubordinateAndOneUndoPutsItBack)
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
    // One identifier: 2 + 4 bytes.
    EXPECT_EQ(data->data(CStagingAreaFormat::MimeType()).size(), 6);
    CPosition *target = TopBox();
    ASSERT_NE(target, nullptr);
    const std::size_t below = XChPosition::ChildrenOf(target).size();

    ASSERT_TRUE(dropInto(view->viewport(), data.get(), centreOf(*view, target)));
    Settle();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    // The person sits in a new box below the target (in a group where its branch style
    // gathers them); the staging area no longer holds it.
    bool inChart = false;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(target)) {
        CPosition *box = CPosition::Of(child.Get());
        if (box && box->GetKind() == pkGroup && !XChPosition::ChildrenOf(box).empty())
            box = CPosition::Of(XChPosition::ChildrenOf(box).front().Get());
        inChart = inChart || personOf(box) == person;
    }
    EXPECT_TRUE(inChart) << "a subordinate of the box dropped on";
    EXPECT_GE(XChPosition::ChildrenOf(target).size(), below);
    EXPECT_EQ(EntryOf(person), nullptr);
    EXPECT_TRUE(panel->IsEmpty()) << "no new person of the new box left without a box";

    Undo();
    EXPECT_NE(EntryOf(person), nullptr) << "back in the staging area";
    EXPECT_EQ(XChPosition::ChildrenOf(target).size(), below);
}

TEST_F(StagingAreaProgram, PeopleWithoutABoxAreListedAndTheirValuesTyped)
{
    auto *directory = app->Services().Find<IDirectoryEdit>();
    ASSERT_NE(directory, nullptr);
    XPtr<XChScenario> scenario;
    XPtr<XChHierarchy> hierarchy;
    ASSERT_NE(view->GetXChart()->GetHierarchy(&hierarchy), -1);
    ASSERT_NE(hierarchy->GetScenario(&scenario), -1);
    XPtr<XChPerson> orphan;
    ASSERT_TRUE(directory->NewPerson(scenario.Get(), &orphan));
    ASSERT_TRUE(orphan);
    ASSERT_TRUE(QTest::qWaitFor([&] { return EntryOf(orphan.Get()) != nullptr; }, 3000));
    SAWrap::ItemBase *entry = EntryOf(orphan.Get());
    EXPECT_EQ(entry->GetStagingAreaItem(), nullptr) << "an orphan, not an item";
    EXPECT_TRUE(staging->isVisible());
    EXPECT_FALSE(panel->IsEmpty());
    const long id = entry->GetStagingAreaItemId();
    EXPECT_EQ(std::uint32_t(id) >> 16, SAWrap::ItemBase::kPersonClass);

    // A name typed into the first cell is the person's.
    const HTREEITEM row = staging->RowOfId(id);
    ASSERT_NE(row, HTREEITEM(0));
    const QModelIndex cell = staging->Model().IndexOf(row, 0);
    ASSERT_TRUE(staging->CommitCellText(cell, QStringLiteral("Okonkwo")));
    Settle();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    QString shown;
    staging->GetItemText(staging->RowOfId(id), 0, shown);
    EXPECT_EQ(shown, QStringLiteral("Okonkwo"));
    EXPECT_TRUE(staging->LoadXlsExportString().startsWith(QStringLiteral("Okonkwo")));
    EXPECT_FALSE(staging->SkipsRefresh()) << "the refresh after the step was the one skipped";
}

} // namespace kvx::test::StagingAreaProgramTest

namespace kvx::test::StagingAreaProgramTest {

TEST_F(StagingAreaProgram, TheTreePanelsRowsReleasedOnThePanelArriveAsTheirBoxes)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *person = personOf(manager);
    QMimeData data;
    data.setData(CTreeRowsFormat::MimeType(),
                 CTreeRowsFormat::Write({static_cast<std::int32_t>(manager->GetID())}));
    ASSERT_TRUE(dropInto(panel, &data, panel->rect().center()));
    Settle();
    EXPECT_TRUE(manager->IsDeleted());
    EXPECT_NE(EntryOf(person), nullptr);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));

    // Rows of no box of the chart bring nothing.
    QMimeData unknown;
    unknown.setData(CTreeRowsFormat::MimeType(), CTreeRowsFormat::Write({987654}));
    EXPECT_FALSE(dropInto(staging->viewport(), &unknown, QPoint(5, 5)));
}

} // namespace kvx::test::StagingAreaProgramTest

namespace kvx::test::StagingAreaProgramTest {

TEST_F(StagingAreaProgram, TheCommandsFollowTheSelectedRows)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(ReleaseBox(manager));
    const std::vector<HTREEITEM> rows = Rows();
    ASSERT_GE(rows.size(), 2u) << "the box and its subordinates";
    using namespace nmStagingText;
    struct Row
    {
        const char *what;
        std::vector<HTREEITEM> selected;
        bool insert;
        bool remove;
    };
    const Row cases[] = {
        {"no row selected", {}, true, false},
        {"one row", {rows[0]}, true, true},
        {"two rows", {rows[0], rows[1]}, false, true},
    };
    for (const Row &row : cases) {
        SCOPED_TRACE(row.what);
        staging->selectionModel()->clearSelection();
        for (HTREEITEM item : row.selected)
            staging->selectionModel()->select(staging->Model().IndexOf(item, 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
        EXPECT_EQ(panel->IsCommandEnabled(kInsertPersonCommand), row.insert);
        EXPECT_EQ(panel->IsCommandEnabled(kDeletePersonCommand), row.remove);
        EXPECT_TRUE(panel->IsCommandEnabled(kSelectAllCommand));
        EXPECT_EQ(panel->IsCommandEnabled(kPrintCommand),
                  sm::TSysData::GetSigletonSysData().hasDefaultPrinter())
            << "printing with a printer to print on";
        EXPECT_TRUE(panel->IsCommandEnabled(kPrintPreviewCommand));
        EXPECT_TRUE(panel->IsCommandEnabled(kSettingsCommand));
    }

    // Insert New Person with one row: a new entry below it, one step; Delete Person: the
    // selected entry goes, its children stay.
    staging->selectionModel()->clearSelection();
    staging->selectionModel()->select(staging->Model().IndexOf(rows[0], 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    SAWrap::ItemBase *top = staging->GetTreeItem(rows[0]);
    const std::size_t children = top->GetChildren().size();
    const long topId = top->GetStagingAreaItemId();
    ASSERT_TRUE(panel->RunCommand(kInsertPersonCommand));
    Settle();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    top = staging->GetTreeItemByID(topId);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetChildren().size(), children + 1);
    staging->selectionModel()->clearSelection();
    staging->selectionModel()->select(staging->Model().IndexOf(staging->RowOfId(topId), 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const int before = staging->RowCount();
    ASSERT_TRUE(panel->RunCommand(kDeletePersonCommand));
    Settle();
    EXPECT_EQ(staging->RowCount(), before - 1) << "its children stay";
    EXPECT_EQ(staging->GetTreeItemByID(topId), nullptr);
}

/// Whether `person` sits in a box right below `manager` (in a group of its own as well).
bool holdsBelow(CPosition *manager, XChPerson *person)
{
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(manager)) {
        CPosition *box = CPosition::Of(child.Get());
        if (box && box->GetKind() == pkGroup && !XChPosition::ChildrenOf(box).empty())
            box = CPosition::Of(XChPosition::ChildrenOf(box).front().Get());
        if (box && personOf(box) == person)
            return true;
    }
    return false;
}

TEST_F(StagingAreaProgram, AnEntryDroppedIntoABoxsUpperCornerStandsBesideItElseBelowIt)
{
    struct Case
    {
        const char *name;
        double across, down; ///< where in the box, 0 to 1 from its top left corner
        Qt::DropAction offered;
        bool beside;
    };
    const Case cases[] = {
        {"its upper left corner", 0.1, 0.2, Qt::LinkAction, true},
        {"its upper right corner", 0.9, 0.2, Qt::LinkAction, true},
        {"its lower middle", 0.5, 0.8, Qt::MoveAction, false},
    };
    CPosition *target = Manager();
    ASSERT_NE(target, nullptr);
    XPtr<XChPosition> above;
    ASSERT_TRUE(target->GetParentPastGroup(&above) && above);
    CPosition *top = CPosition::Of(above.Get());
    // A subordinate of the target without subordinates of its own goes to the staging area.
    CPosition *leaf = nullptr;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(target))
        if (CPosition *box = CPosition::Of(child.Get());
            box && personOf(box) && XChPosition::ChildrenOf(box).empty())
            leaf = box;
    ASSERT_NE(leaf, nullptr);
    XChPerson *person = personOf(leaf);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ReleaseBox(leaf));
        SAWrap::ItemBase *entry = EntryOf(person);
        ASSERT_NE(entry, nullptr);
        staging->selectionModel()->select(
            staging->Model().IndexOf(staging->RowOfId(entry->GetStagingAreaItemId()), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        std::unique_ptr<QMimeData> data(staging->MimeForSelectedRows());
        ASSERT_NE(data, nullptr);
        CZTGroupBox *box = CControllerChart::FindBox(view, target);
        ASSERT_NE(box, nullptr);
        const CDRect rect = CSelectControllerBoxes::RectOf(box);
        CDPoint at(rect.left + (rect.right - rect.left) * c.across,
                   rect.top + (rect.bottom - rect.top) * c.down);
        view->ABStoDP(at);
        const QPoint point(int(at.x), int(at.y));
        const Qt::DropActions offers = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(point, offers, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(point, offers, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        EXPECT_EQ(move.dropAction(), c.offered);
        QDropEvent drop(QPointF(point), offers, data.get(), Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        ASSERT_TRUE(drop.isAccepted());
        Settle();
        EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
        EXPECT_EQ(EntryOf(person), nullptr);
        EXPECT_EQ(holdsBelow(top, person), c.beside) << "beside the target, below its manager";
        EXPECT_EQ(holdsBelow(target, person), !c.beside) << "below the target";
        Undo();
        ASSERT_NE(EntryOf(person), nullptr) << "back in the staging area";
        Undo();
        ASSERT_FALSE(leaf->IsDeleted()) << "and back in the chart";
    }
}

// A person of the staging area dragged out of the Directory panel onto a box leaves the staging
// area for a new box below it, with the people below it, one step "Staging Area" that Undo
// takes back (before, the person took the box and stayed in the staging area as well).
TEST_F(StagingAreaProgram, AStagedPersonDraggedFromTheDirectoryLeavesTheStagingAreaForABoxBelow)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *person = personOf(manager);
    ASSERT_TRUE(ReleaseBox(manager));
    ASSERT_NE(EntryOf(person), nullptr);
    const std::size_t team = EntryOf(person)->GetChildren().size();

    ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelDirectory));
    QCoreApplication::processEvents();
    CZTPalette *palette = Main()->GetPanel(CPersonsPanel::kPaletteId);
    auto *directory = palette ? dynamic_cast<CPersonsPanel *>(palette->GetPaletteWnd()) : nullptr;
    ASSERT_NE(directory, nullptr);
    if (!directory->CurrentDirectory()) {
        prompter.OnModal([](QDialog &shown) { shown.accept(); });
        QTest::mouseClick(directory->CreateLink(), Qt::LeftButton);
        QCoreApplication::processEvents();
        prompter.OnModal({});
    }
    ASSERT_NE(directory->CurrentDirectory(), nullptr);
    // The display mode of the people without a box, as the user picks it.
    directory->setChoice(CIdxCtlNew::chOrphans);
    QCoreApplication::processEvents();
    CIdxCtlNew &grid = *directory->Grid();
    const long row = grid.RowOf(person);
    ASSERT_GE(row, 0) << "the staged person is listed";
    EXPECT_EQ(grid.RowIconOfRow(row), CIdxCtlNew::riUnassignedLinked);
    std::unique_ptr<QMimeData> data(grid.MakeDragData(row));
    ASSERT_NE(data, nullptr);

    CPosition *target = TopBox();
    ASSERT_NE(target, nullptr);
    XChPerson *kept = personOf(target);
    ASSERT_TRUE(dropInto(view->viewport(), data.get(), centreOf(*view, target)));
    Settle();
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Staging Area"));
    EXPECT_EQ(personOf(target), kept) << "the box dropped on keeps its person";
    EXPECT_EQ(EntryOf(person), nullptr) << "no longer in the staging area";
    CPosition *placed = nullptr;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(target)) {
        CPosition *box = CPosition::Of(child.Get());
        if (box && box->GetKind() == pkGroup && !XChPosition::ChildrenOf(box).empty())
            box = CPosition::Of(XChPosition::ChildrenOf(box).front().Get());
        if (personOf(box) == person)
            placed = box;
    }
    ASSERT_NE(placed, nullptr) << "a subordinate of the box dropped on";
    EXPECT_GE(XChPosition::ChildrenOf(placed).size(), team) << "with the people below it";

    Undo();
    EXPECT_NE(EntryOf(person), nullptr) << "back in the staging area";
    EXPECT_EQ(personOf(target), kept);
}

} // namespace kvx::test::StagingAreaProgramTest
