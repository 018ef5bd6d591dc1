// The staging tree and its view on a designed chart, through the staging tree's own
// operations inside an edit step as the main program runs them: what the tree reads (items
// first, then the people without a box), the entries' identifiers, moves that leave ancestors
// where they are, an orphan moved under an item, what removing an entry keeps, a saved branch
// layout given back to the branch placed, people without a record left in the caller's list; and in the
// view, where a drop inserts, the hover that opens a row, the export text and the drag data.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/StagingAreaItemStyle.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/IStagingAreaEdit.h"
#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingAreaFormat.h"
#include "Panovex/Staging/StagingAreaView.h"
#include "Panovex/Staging/StagingBlankAdder.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XChStagingAreaItem.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Tessarin/tests/ChartTestSupport.h"

#include <QtCore/QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>

namespace kvx::test::StagingAreaTest {

XChPerson *personOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

XChPerson *personOf(SAWrap::ItemBase *node)
{
    XPtr<XChPerson> person;
    return node && node->GetPerson(&person) ? person.Get() : nullptr;
}

/// Nothing the view asks of the main program is carried out; what was asked is kept.
class CRecordingEdit final : public IStagingAreaEdit
{
public:
    bool IsChartSelection(const QMimeData *) override { return false; }
    bool BoxesIntoStaging(SAWrap::HierarchyHolder &, SAWrap::ItemBase *,
                          std::vector<XChPosition *> &, bool) override { return false; }
    bool EntriesInsideStaging(SAWrap::HierarchyHolder &, SAWrap::ItemBase *,
                              std::vector<SAWrap::ItemBase *> &, bool) override { return false; }
    bool PeopleIntoStaging(SAWrap::HierarchyHolder &, SAWrap::ItemBase *,
                           std::vector<XPtr<XChPerson>> &, bool) override { return false; }
    bool AddEntry(SAWrap::HierarchyHolder &, SAWrap::ItemBase *) override { return false; }
    bool DeleteEntries(SAWrap::HierarchyHolder &, std::vector<SAWrap::ItemBase *> &) override
    {
        return false;
    }
    bool GiveEntryPerson(SAWrap::HierarchyHolder &, SAWrap::ItemBase *) override { return false; }
    bool EntriesIntoChart(SAWrap::HierarchyHolder &, XChPosition *, SAWrap::EStagingPosInsert,
                          std::vector<SAWrap::ItemBase *> &, bool) override { return false; }
    bool SetEntryValue(XChPerson *, long, const QString &text) override
    {
        typed.push_back(text);
        return false;
    }
    bool ModifySettings(XProject *, XChIndex *, QWidget *) override { return false; }
    std::vector<QString> typed;
};

class StagingArea : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        holder = std::make_unique<SAWrap::HierarchyHolder>(org.generator->Hierarchy());
        holder->RebuildTree();
    }
    XProject *Project() const { return org.project.Get(); }
    /// `change` inside one edit step of the project, as the main program runs the operations.
    template <class Change> auto InStep(Change change)
    {
        CZTEditStep step(Project(), EZTEditAction::StagingArea);
        return change();
    }
    /// A leaf box of the chart (no subordinates) with a person, none of those asked before.
    CPosition *Leaf(CPosition * = nullptr)
    {
        for (CPosition *box : org.generator->Boxes())
            if (box != org.generator->Boxes().front() && !box->IsDeleted() &&
                XChPosition::ChildrenOf(box).empty() && personOf(box) && !given.count(box)) {
                given.insert(box);
                return box;
            }
        return nullptr;
    }
    std::set<CPosition *> given;
    /// The box's person left without a box: its record emptied by a set-value command.
    XChPerson *Vacate(CPosition *box)
    {
        XChPerson *person = personOf(box);
        InStep([&] {
            return CZTEditStep(Project(), EZTEditAction::StagingArea)
                .Execute(XCommand(static_cast<XObj *>(static_cast<XChRecord *>(box->Record())),
                                  XVariant()));
        });
        return person;
    }
    /// The box taken out of the chart; the entry of its person.
    SAWrap::ItemBase *TakeOut(CPosition *box)
    {
        XChPerson *person = personOf(box);
        persons[box] = person;
        std::vector<XChPosition *> boxes = {box};
        InStep([&] { return holder->MovePositionsToItems(nullptr, boxes); });
        holder->RebuildTree();
        return holder->FindItemByPerson(person);
    }
    /// The person a box had before it was taken out.
    XChPerson *Was(CPosition *box) { return persons[box]; }
    std::map<CPosition *, XChPerson *> persons;

    CGeneratedChart org{20, COrgGenerator::EShape::PlainTree, true, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default};
    std::unique_ptr<SAWrap::HierarchyHolder> holder;
};

TEST_F(StagingArea, TheTreeReadsItemsFirstThenThePeopleWithoutABox)
{
    struct Row
    {
        const char *what;
        std::function<void()> make;
        std::size_t items;
        std::size_t orphans;
    };
    CPosition *first = Leaf();
    CPosition *second = Leaf(first);
    ASSERT_NE(second, nullptr);
    XChPerson *staged = personOf(first);
    persons[first] = staged;
    XChPerson *orphan = nullptr;
    const Row rows[] = {
        {"nothing taken out", [] {}, 0, 0},
        {"a box taken out", [&] { TakeOut(first); }, 1, 0},
        {"a box left vacant", [&] { orphan = Vacate(second); }, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        row.make();
        holder->RebuildTree();
        std::size_t items = 0, orphans = 0;
        bool orphansAfterItems = true;
        for (SAWrap::ItemBase *node : holder->GetRootItems()) {
            if (node->GetStagingAreaItem()) {
                orphansAfterItems = orphansAfterItems && orphans == 0;
                ++items;
            } else {
                ++orphans;
            }
        }
        EXPECT_EQ(items, row.items);
        EXPECT_EQ(orphans, row.orphans);
        EXPECT_TRUE(orphansAfterItems);
    }
    EXPECT_NE(holder->FindItemByPerson(staged), nullptr);
    ASSERT_NE(holder->FindItemByPerson(orphan), nullptr);
    EXPECT_EQ(holder->FindItemByPerson(orphan)->GetStagingAreaItem(), nullptr);
    EXPECT_EQ(holder->FindItemByPerson(nullptr), nullptr);

    // Without a hierarchy the tree stays empty.
    SAWrap::HierarchyHolder none(nullptr);
    none.RebuildTree();
    EXPECT_TRUE(none.GetRootItems().empty());
    EXPECT_EQ(none.GetRootItemBase()->GetStagingAreaItemId(), 0);
}

TEST(StagingAreaIds, TheModelClassOverTheLow16BitsOfTheId)
{
    struct Row
    {
        std::uint32_t classBits;
        int id;
        long expected;
    };
    const Row rows[] = {
        {SAWrap::ItemBase::kPersonClass, 0x12345, long(std::int32_t(0xFFF82345u))},
        {SAWrap::ItemBase::kItemClass, 7, 0x0FA80007},
        {SAWrap::ItemBase::kItemClass, 7 + 0x10000, 0x0FA80007},
    };
    for (const Row &row : rows)
        EXPECT_EQ(SAWrap::ItemBase::MakeId(row.classBits, row.id), row.expected) << row.id;
    EXPECT_LT(SAWrap::ItemBase::MakeId(SAWrap::ItemBase::kPersonClass, 0x12345), 0);
}

TEST_F(StagingArea, MovesLeaveAncestorsWhereTheyAreAndMakeOrphansItems)
{
    CPosition *first = Leaf();
    CPosition *second = Leaf(first);
    CPosition *third = Leaf(second);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(TakeOut(first), nullptr);
    ASSERT_NE(TakeOut(second), nullptr);
    XChPerson *orphan = Vacate(third);
    holder->RebuildTree();
    SAWrap::ItemBase *a = holder->FindItemByPerson(Was(first));
    SAWrap::ItemBase *b = holder->FindItemByPerson(Was(second));
    ASSERT_TRUE(a && b);

    // b under a, then a under b: a is b's ancestor and stays; the orphan goes under b.
    std::vector<SAWrap::ItemBase *> nodes = {b};
    EXPECT_TRUE(InStep([&] { return holder->MoveItems(a, nodes); }));
    SAWrap::ItemBase *gone = holder->FindItemByPerson(orphan);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->GetStagingAreaItem(), nullptr);
    EXPECT_TRUE(InStep([&] { return b->AddChildren({a, gone}); }));
    holder->RebuildTree();
    a = holder->FindItemByPerson(Was(first));
    b = holder->FindItemByPerson(Was(second));
    SAWrap::ItemBase *moved = holder->FindItemByPerson(orphan);
    ASSERT_TRUE(a && b && moved);
    EXPECT_EQ(b->GetParent(), a) << "a stayed where it was";
    EXPECT_EQ(moved->GetParent(), b);
    EXPECT_NE(moved->GetStagingAreaItem(), nullptr) << "an orphan moved is a blank item with it";

    // Nothing is added below an orphan; a person without a record stays in the list.
    SAWrap::ItemBase *stillOrphan = nullptr;
    XChPerson *another = Vacate(Leaf(third));
    holder->RebuildTree();
    stillOrphan = holder->FindItemByPerson(another);
    ASSERT_NE(stillOrphan, nullptr);
    EXPECT_EQ(InStep([&] { return holder->AddNewItem(stillOrphan); }), nullptr);
    std::vector<XPtr<XChPerson>> people = {XPtr<XChPerson>(another)};
    EXPECT_FALSE(InStep([&] { return holder->MovePersonsToItems(nullptr, people); }));
    EXPECT_EQ(people.size(), 1u) << "left in the caller's vector";
}

TEST_F(StagingArea, APersonReportingToAnotherOrphanIsShownOnceBelowIt)
{
    CPosition *first = Leaf();
    CPosition *second = Leaf(first);
    CPosition *third = Leaf(second);
    ASSERT_NE(third, nullptr);
    XChPerson *manager = Vacate(first);
    XChPerson *report = Vacate(second);
    ASSERT_NE(TakeOut(third), nullptr);
    // The report placed under the manager: the person's own link message, recorded in the step.
    InStep([&] {
        CDataUnknown *reportData = static_cast<XObj *>(report)->AsDataUnknown();
        CDataUnknown *managerData = static_cast<XObj *>(manager)->AsDataUnknown();
        reportData->SetFieldValue(CPerson::stagingParentTag, managerData, 0);
        return true;
    });
    XPtr<XChPerson> placedUnder;
    ASSERT_TRUE(static_cast<XObj *>(report)->AsDataUnknown()->AsPerson()->GetStagingParent(
        &placedUnder));
    ASSERT_EQ(placedUnder.Get(), manager);
    holder->RebuildTree();

    struct Row
    {
        const char *what;
        XChPerson *person;
        XChPerson *parent; ///< null: the top level
    };
    const Row rows[] = {
        {"the manager at the top", manager, nullptr},
        {"the report below the manager only", report, manager},
    };
    std::size_t shown = 0;
    std::function<void(SAWrap::ItemBase *)> count = [&](SAWrap::ItemBase *node) {
        XPtr<XChPerson> person;
        if (node->GetPerson(&person) && person.Get() == report)
            ++shown;
        for (SAWrap::ItemBase *child : node->GetChildren())
            count(child);
    };
    count(holder->GetRootItemBase());
    EXPECT_EQ(shown, 1u) << "shown once";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SAWrap::ItemBase *node = holder->FindItemByPerson(row.person);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetStagingAreaItem(), nullptr) << "an orphan";
        SAWrap::ItemBase *parent =
            row.parent ? holder->FindItemByPerson(row.parent) : holder->GetRootItemBase();
        EXPECT_EQ(node->GetParent(), parent);
        EXPECT_EQ(std::uint32_t(node->GetStagingAreaItemId()) >> 16,
                  SAWrap::ItemBase::kPersonClass);
    }

    // The manager takes nothing new below it; both dragged, the report goes with its manager
    // once, and under an item both become blank items holding their people.
    SAWrap::ItemBase *top = holder->FindItemByPerson(manager);
    EXPECT_FALSE(top->CanConnectChild());
    EXPECT_EQ(InStep([&] { return holder->AddNewItem(top); }), nullptr);
    SAWrap::ItemBase *item = holder->FindItemByPerson(Was(third));
    ASSERT_NE(item, nullptr);
    std::vector<SAWrap::ItemBase *> nodes = {holder->FindItemByPerson(report), top};
    EXPECT_TRUE(InStep([&] { return holder->MoveItems(item, nodes); }));
    holder->RebuildTree();
    item = holder->FindItemByPerson(Was(third));
    SAWrap::ItemBase *movedManager = holder->FindItemByPerson(manager);
    SAWrap::ItemBase *movedReport = holder->FindItemByPerson(report);
    ASSERT_TRUE(item && movedManager && movedReport);
    EXPECT_EQ(movedManager->GetParent(), item);
    EXPECT_NE(movedManager->GetStagingAreaItem(), nullptr) << "a blank item holding the manager";
    EXPECT_NE(movedReport->GetStagingAreaItem(), nullptr);
    EXPECT_TRUE(movedReport->GetParent() == movedManager || movedReport->GetParent() == item)
        << "kept in the manager's branch";
    shown = 0;
    count(holder->GetRootItemBase());
    EXPECT_EQ(shown, 1u) << "still shown once";
}

TEST_F(StagingArea, RemovingAnEntryKeepsAPersonWhoStillHasABox)
{
    CPosition *first = Leaf();
    ASSERT_NE(TakeOut(first), nullptr);
    XChPerson *alone = personOf(holder->FindItemByPerson(Was(first)));
    // Another entry holding a person who sits in a box as well.
    CPosition *placed = Leaf(first);
    XChPerson *boxed = personOf(placed);
    InStep([&] {
        return SAWrap::Utils::StagingAreaRootBlankAdder(org.generator->Hierarchy(), boxed).Add();
    });
    holder->RebuildTree();
    std::vector<SAWrap::ItemBase *> nodes;
    for (SAWrap::ItemBase *node : holder->GetRootItems())
        nodes.push_back(node);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_TRUE(InStep([&] { return holder->DeleteItems(nodes); }));
    EXPECT_TRUE(holder->GetRootItems().empty());
    auto *aloneObject = dynamic_cast<XObject *>(static_cast<XObj *>(alone));
    auto *boxedObject = dynamic_cast<XObject *>(static_cast<XObj *>(boxed));
    EXPECT_TRUE(aloneObject->IsDeleted()) << "no box shows the person any more";
    EXPECT_FALSE(boxedObject->IsDeleted()) << "the person keeps its box";
    EXPECT_EQ(personOf(placed), boxed);
}

TEST_F(StagingArea, ASavedBranchLayoutIsGivenBackToTheBranchPlaced)
{
    CPosition *first = Leaf();
    CPosition *second = Leaf(first);
    ASSERT_NE(TakeOut(second), nullptr);
    SAWrap::ItemBase *entry = TakeOut(first);
    ASSERT_NE(entry, nullptr);
    // With an entry below it: a branch whose layout is placed back.
    SAWrap::ItemBase *below = holder->FindItemByPerson(Was(second));
    ASSERT_TRUE(InStep([&] { return entry->AddChildren({below}); }));
    XPropAuto<CStagingAreaItemStyleProp> style(CStagingAreaItemStyle::mFirstValue);
    style.m_firstValue = 0x15;
    InStep([&] {
        entry->SetProperty(&style);
        return true;
    });
    XPropAuto<CStagingAreaItemStyleProp> read(CStagingAreaItemStyle::mFirstValue);
    ASSERT_TRUE(entry->GetProperty(&read));
    EXPECT_EQ(read.m_firstValue, 0x15);
    CPosition *target = Leaf();
    const std::int32_t former = target->GetBranchStyle();
    ASSERT_NE(former & 0x1F, 0x15);
    std::vector<SAWrap::ItemBase *> nodes = {entry};
    ASSERT_TRUE(InStep([&] {
        return holder->MoveItemsToHierarchy(target, SAWrap::spSubordinate, nodes);
    }));
    ASSERT_EQ(XChPosition::ChildrenOf(target).size(), 1u);
    CPosition *made = CPosition::Of(XChPosition::ChildrenOf(target).front().Get());
    // The layout is that of the branch holding the new box: its group's, else its manager's.
    CPosition *holding = target;
    if (made && made->GetKind() == pkGroup) {
        holding = made;
        made = CPosition::Of(XChPosition::ChildrenOf(made).front().Get());
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(personOf(made), Was(first));
    EXPECT_EQ(XChPosition::ChildrenOf(made).size(), 1u) << "its branch with it";
    // 53 is asked for; the chart keeps the layout's own bits (those of 21).
    EXPECT_EQ(holding->GetBranchStyle() & 0x1F, 0x35 & 0x1F);
}

TEST_F(StagingArea, TheViewInsertsNearARowsTopOpensAHoveredRowAndExportsItsRows)
{
    CPosition *first = Leaf();
    CPosition *second = Leaf(first);
    CPosition *third = Leaf(second);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(TakeOut(first), nullptr);
    ASSERT_NE(TakeOut(second), nullptr);
    ASSERT_NE(TakeOut(third), nullptr);
    holder->RebuildTree();
    // The third under the second, the second under the first: three levels.
    SAWrap::ItemBase *a = holder->FindItemByPerson(Was(first));
    SAWrap::ItemBase *b = holder->FindItemByPerson(Was(second));
    SAWrap::ItemBase *c = holder->FindItemByPerson(Was(third));
    InStep([&] { return b->AddChildren({c}) && a->AddChildren({b}); });
    // A tab in the deepest person's first shown value.
    CRecordingEdit edit;
    CStagingAreaView view(nullptr, nullptr);
    view.SetStagingEdit(&edit);
    view.resize(600, 400);
    auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    view.doUpdateChart(chart, true);
    view.show();
    ASSERT_EQ(view.RowCount(), 3);
    const std::vector<SAWrap::ItemBase *> top = view.GetHierarchyHolderPtr()->GetRootItems();
    ASSERT_EQ(top.size(), 1u);

    // Insert mode: 1 and 2 pixels below the second row's top, not 3; never on the first row.
    const HTREEITEM firstRow = view.GetChildItem(CZTTreeGridWnd::TVI_ROOT);
    const HTREEITEM secondRow = view.GetChildItem(firstRow);
    const QRect firstRect = view.visualRect(view.Model().IndexOf(firstRow));
    const QRect secondRect = view.visualRect(view.Model().IndexOf(secondRow));
    struct Row
    {
        const char *where;
        QPoint point;
        bool insert;
    };
    const Row rows[] = {
        {"1 pixel below the second row's top", {secondRect.center().x(), secondRect.top() + 1}, true},
        {"2 pixels below it", {secondRect.center().x(), secondRect.top() + 2}, true},
        {"3 pixels below it", {secondRect.center().x(), secondRect.top() + 3}, false},
        {"the first row's top", {firstRect.center().x(), firstRect.top() + 1}, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(view.IsInsertPoint(row.point), row.insert) << row.where;

    // Hover: a closed row opens after 3 seconds on the test clock, or at once with Space.
    qint64 now = 1000;
    view.SetClock([&now] { return now; });
    view.Expand(firstRow, CZTTreeGridWnd::expandCollapse);
    view.HoverRow(firstRow, false);
    now += 2000;
    view.HoverRow(firstRow, false);
    EXPECT_FALSE(view.isExpanded(view.Model().IndexOf(firstRow))) << "2 seconds";
    now += 1000;
    view.HoverRow(firstRow, false);
    EXPECT_TRUE(view.isExpanded(view.Model().IndexOf(firstRow))) << "3 seconds";
    view.Expand(firstRow, CZTTreeGridWnd::expandCollapse);
    view.HoverRow(0, false);
    view.HoverRow(firstRow, true);
    EXPECT_TRUE(view.isExpanded(view.Model().IndexOf(firstRow))) << "Space at once";

    // The export: a line per person, a tab per level below the first.
    const QStringList lines = view.LoadXlsExportString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines[0].startsWith(QLatin1Char('\t')));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\t")) && !lines[1].startsWith(QStringLiteral("\t\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\t\t")) && !lines[2].startsWith(QStringLiteral("\t\t\t")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(", ")));

    // The drag data of the three rows: the count and three identifiers, 2 + 12 bytes.
    view.expandAll();
    view.selectAll();
    std::unique_ptr<QMimeData> data(view.MimeForSelectedRows());
    ASSERT_NE(data, nullptr);
    const QByteArray block = data->data(CStagingAreaFormat::MimeType());
    EXPECT_EQ(block.size(), 2 + 12);
    std::vector<std::int32_t> ids;
    ASSERT_TRUE(CStagingAreaFormat::Read(block, ids));
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(view.GetTreeItemByID(ids[0]), view.GetTreeItem(firstRow));
    // A block shorter than its count reads as none.
    std::vector<std::int32_t> none;
    EXPECT_FALSE(CStagingAreaFormat::Read(block.left(2 + 8), none));
    EXPECT_TRUE(none.empty());
}

} // namespace kvx::test::StagingAreaTest

namespace kvx::test::StagingAreaTest {

TEST_F(StagingArea, AnIdentifierTwoEntriesShareNamesNone)
{
    XObj *hierarchy = static_cast<XChHierarchy *>(org.generator->Hierarchy());
    const struct
    {
        int id;
    } made[] = {{7}, {7 + 0x10000}, {8}};
    for (const auto &item : made)
        ASSERT_EQ(InStep([&] {
                      return CZTEditStep(Project(), EZTEditAction::StagingArea)
                          .Execute(XCommand(hierarchy, 4008, item.id));
                  }),
                  0);
    CRecordingEdit edit;
    CStagingAreaView view(nullptr, nullptr);
    view.SetStagingEdit(&edit);
    auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    view.doUpdateChart(chart, true);
    ASSERT_EQ(view.RowCount(), 3);
    EXPECT_EQ(view.GetTreeItemByID(SAWrap::ItemBase::MakeId(SAWrap::ItemBase::kItemClass, 7)), nullptr)
        << "items 7 and 65543 share it: a drag of it moves neither";
    SAWrap::ItemBase *eight =
        view.GetTreeItemByID(SAWrap::ItemBase::MakeId(SAWrap::ItemBase::kItemClass, 8));
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->GetStagingAreaItem()->GetId(), 8);
}

} // namespace kvx::test::StagingAreaTest
