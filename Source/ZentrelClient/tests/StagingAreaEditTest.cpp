// The staging area's changes as the application carries them out: each is one undoable step
// "Staging Area" on the chart model of the staging tree's document, made by the staging tree's
// operations. A branch taken out of the chart arrives once, with its people in its entries, and
// one Undo gives the chart back exactly; entries placed onto a box become its subordinates, and
// one Undo puts them back into the staging area; a copy keeps the entry; deleting an entry keeps
// its children; a box that takes no new box takes nothing and leaves no step.

#include "ChartOpsTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/ItemBase.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/StagingAreaEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::StagingAreaEditTest {

class COneModel final : public IChartModelFinder
{
public:
    explicit COneModel(COrgModel &org)
        : m_org(org)
    {}
    CZTModel *ActiveModel() override { return &m_org.Model(); }
    CZTModel *ModelOfProject(XProject *project) override
    {
        return project && project == m_org.Model().GetProject() ? &m_org.Model() : nullptr;
    }

private:
    COrgModel &m_org;
};

class StagingAreaEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        holder = std::make_unique<SAWrap::HierarchyHolder>(org.generator->Hierarchy());
        holder->RebuildTree();
    }
    /// A box below the top box that has subordinates, all of them without subordinates.
    CPosition *Manager() const
    {
        for (CPosition *box : org.generator->Boxes()) {
            const auto below = ChildrenOf(box);
            if (box == org.Box(0) || below.empty())
                continue;
            bool leaves = true;
            for (const auto &child : below)
                leaves = leaves && ChildrenOf(child).empty();
            if (leaves)
                return box;
        }
        return nullptr;
    }
    static XChPerson *PersonOf(CPosition *box)
    {
        XPtr<XChPerson> person;
        return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
    }
    static XChPerson *PersonOf(SAWrap::ItemBase *node)
    {
        XPtr<XChPerson> person;
        return node && node->GetPerson(&person) ? person.Get() : nullptr;
    }
    /// The staging tree's items (not orphans), in pre-order.
    static int CountItems(SAWrap::ItemBase *node)
    {
        int count = node->GetStagingAreaItem() ? 1 : 0;
        for (SAWrap::ItemBase *child : node->GetChildren())
            count += CountItems(child);
        return count;
    }
    void Reread() { holder->RebuildTree(); }
    SAWrap::ItemBase *FirstItem()
    {
        for (SAWrap::ItemBase *node : holder->GetRootItems())
            if (node->GetStagingAreaItem())
                return node;
        return nullptr;
    }
    /// The branch of the manager moved into the staging area (the manager and its first
    /// subordinate selected).
    bool TakeBranch(CPosition *manager)
    {
        std::vector<XChPosition *> boxes = {manager, ChildrenOf(manager).front()};
        return edit.BoxesIntoStaging(*holder, nullptr, boxes, false);
    }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    COrgModel org{app, 30, COrgGenerator::EShape::PlainTree, COrgGenerator::EDesign::Default};
    COneModel models{org};
    CStagingAreaEdit edit{models};
    std::unique_ptr<SAWrap::HierarchyHolder> holder;
};

TEST_F(StagingAreaEdit, ABranchTakenOutArrivesOnceAndOneUndoGivesTheChartBack)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *managerPerson = PersonOf(manager);
    const std::size_t subordinates = ChildrenOf(manager).size();
    ASSERT_GE(subordinates, 1u);
    const long steps = org.UndoCount();
    ASSERT_EQ(CountItems(holder->GetRootItemBase()), 0);

    const CStepRoundTrip trip = RoundTrip(org, [&] { return TakeBranch(manager); });
    EXPECT_TRUE(trip.ran);
    EXPECT_FALSE(trip.changed.empty());
    EXPECT_TRUE(trip.undone);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    EXPECT_TRUE(trip.redone);
    EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Staging Area"));

    // After the redo: the manager's box is gone, its person waits in one top item with one
    // item a subordinate below it.
    EXPECT_TRUE(manager->IsDeleted());
    Reread();
    SAWrap::ItemBase *top = FirstItem();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(PersonOf(top), managerPerson);
    EXPECT_EQ(top->GetChildren().size(), subordinates) << "the subordinate selected came once";
    EXPECT_EQ(CountItems(holder->GetRootItemBase()), int(subordinates) + 1);
    EXPECT_EQ(holder->FindItemByPerson(managerPerson), top);
}

TEST_F(StagingAreaEdit, EntriesPlacedOnABoxBecomeItsSubordinatesAndOneUndoPutsThemBack)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    XChPerson *managerPerson = PersonOf(manager);
    const std::size_t subordinates = ChildrenOf(manager).size();
    ASSERT_TRUE(TakeBranch(manager));
    Reread();
    CPosition *target = org.Box(0);
    const std::size_t below = ChildrenOf(target).size();

    struct Row
    {
        const char *what;
        bool copy;
        int itemsAfter; ///< staging items left
    };
    const Row rows[] = {
        {"moved", false, 0},
        {"copied", true, int(subordinates) + 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Reread();
        std::vector<SAWrap::ItemBase *> nodes = {FirstItem()};
        ASSERT_NE(nodes.front(), nullptr);
        const CStepRoundTrip trip = RoundTrip(org, [&] {
            return edit.EntriesIntoChart(*holder, target, SAWrap::spSubordinate, nodes, row.copy);
        });
        EXPECT_TRUE(trip.ran);
        EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
        EXPECT_TRUE(trip.afterRedo.empty()) << trip.afterRedo.front();
        // After the redo the target has one more subordinate holding the person (a copy of
        // it when copied) with the branch below it.
        const auto now = ChildrenOf(target);
        ASSERT_EQ(now.size(), below + 1);
        CPosition *placed = now.back();
        // The target's branch style may gather the new subordinate into a group.
        if (placed->GetKind() == pkGroup && !ChildrenOf(placed).empty())
            placed = ChildrenOf(placed).front();
        ASSERT_NE(placed, nullptr);
        XChPerson *person = PersonOf(placed);
        EXPECT_NE(person, nullptr);
        EXPECT_EQ(person == managerPerson, !row.copy);
        EXPECT_EQ(ChildrenOf(placed).size(), subordinates);
        Reread();
        EXPECT_EQ(CountItems(holder->GetRootItemBase()), row.itemsAfter);
        ASSERT_TRUE(org.Model().Undo()) << "back to the staged branch";
    }
}

TEST_F(StagingAreaEdit, ChangesThatChangeNothingLeaveNoStep)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(TakeBranch(manager));
    Reread();
    const int items = CountItems(holder->GetRootItemBase());
    const long steps = org.UndoCount();
    CPosition *root = COrgGenerator::RootOf(org.generator->Charts().front());
    ASSERT_NE(root, nullptr);

    struct Row
    {
        const char *why;
        std::function<bool()> change;
    };
    const Row rows[] = {
        {"the chart's root takes no new box",
         [&] {
             std::vector<SAWrap::ItemBase *> nodes = {FirstItem()};
             return edit.EntriesIntoChart(*holder, root, SAWrap::spSubordinate, nodes, false);
         }},
        {"an unknown placement",
         [&] {
             std::vector<SAWrap::ItemBase *> nodes = {FirstItem()};
             return edit.EntriesIntoChart(*holder, org.Box(0), SAWrap::EStagingPosInsert(7),
                                          nodes, false);
         }},
        {"no boxes", [&] {
             std::vector<XChPosition *> none;
             return edit.BoxesIntoStaging(*holder, nullptr, none, false);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const CProjectRecording before = ChartState(*org.project);
        EXPECT_FALSE(row.change());
        EXPECT_TRUE(ChartDifferences(before, ChartState(*org.project)).empty());
        EXPECT_EQ(org.UndoCount(), steps);
        Reread();
        EXPECT_EQ(CountItems(holder->GetRootItemBase()), items);
    }
}

TEST_F(StagingAreaEdit, DeletingAnEntryKeepsItsChildrenAndAddingGivesANewPerson)
{
    CPosition *manager = Manager();
    ASSERT_NE(manager, nullptr);
    const std::size_t subordinates = ChildrenOf(manager).size();
    ASSERT_TRUE(TakeBranch(manager));
    Reread();
    std::vector<SAWrap::ItemBase *> nodes = {FirstItem()};
    const CStepRoundTrip trip = RoundTrip(org, [&] { return edit.DeleteEntries(*holder, nodes); });
    EXPECT_TRUE(trip.ran);
    EXPECT_TRUE(trip.afterUndo.empty()) << trip.afterUndo.front();
    Reread();
    EXPECT_EQ(CountItems(holder->GetRootItemBase()), int(subordinates)) << "the children stay";
    int topItems = 0;
    for (SAWrap::ItemBase *node : holder->GetRootItems())
        topItems += node->GetStagingAreaItem() ? 1 : 0;
    EXPECT_EQ(topItems, int(subordinates)) << "where the entry stood";

    const long steps = org.UndoCount();
    ASSERT_TRUE(edit.AddEntry(*holder, nullptr));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    Reread();
    SAWrap::ItemBase *last = nullptr;
    for (SAWrap::ItemBase *node : holder->GetRootItems())
        if (node->GetStagingAreaItem())
            last = node;
    ASSERT_NE(last, nullptr);
    EXPECT_NE(PersonOf(last), nullptr) << "a new person in the new entry";
}

} // namespace kvx::test::StagingAreaEditTest

namespace kvx::test::StagingAreaEditTest {

TEST_F(StagingAreaEdit, ATypedValueIsThePersonsInOneStep)
{
    XChPerson *person = PersonOf(org.Box(1));
    ASSERT_NE(person, nullptr);
    const long surname = org.generator->Fields().Fields()[COrgFields::surnameField]->GetId();
    const long steps = org.UndoCount();
    ASSERT_TRUE(edit.SetEntryValue(person, surname, QStringLiteral("Okonkwo")));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Staging Area"));
    EXPECT_EQ(org.Surname(org.Box(1)), QStringLiteral("Okonkwo"));
}

} // namespace kvx::test::StagingAreaEditTest
