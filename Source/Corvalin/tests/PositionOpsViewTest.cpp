// A box's neighbours as its chart shows them: counts and indexes of subordinates and
// assistants in the plain and in a grouped view, parents and managers across sub-charts,
// multi-record groups and the children the layout draws, and the flag word.

#include "BoxEditHierarchy.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "PositionBoard.h"
#include "RecordingProject.h"

#include <gtest/gtest.h>

namespace kvx::test::PositionOpsViewTest {

using position_board::Board;

std::vector<long> idsOf(XIterator *iterator)
{
    std::vector<long> ids;
    XPtr<XObj> element;
    while (iterator && iterator->Next(element))
        ids.push_back(dynamic_cast<XChPosition *>(element.Get())->GetID());
    return ids;
}

class PositionOpsViewTest : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};
    CPosition *manager = board.Add(board.top); // 100

    /// Five ordinary children (101..105) and an assistant group (106) of three (107..109).
    void FillManager()
    {
        for (int i = 0; i < 5; ++i)
            board.Add(manager);
        CPosition *group = board.AddGroup(manager, 21);
        for (int i = 0; i < 3; ++i)
            board.Add(group);
    }
    CPosition *Child(int index)
    {
        XPtr<XChPosition> box;
        manager->GetSubordinateAll(index, &box);
        return dynamic_cast<CPosition *>(box.Get());
    }
    void Exclude(CPosition *box) { box->SetFlagBits(CPosition::pfExcluded, true); }
    void GroupedView() { board.chart->groupViewState = 2; }
    void MultiRecord(CPosition *box, std::int32_t group)
    {
        const auto flags = static_cast<std::int32_t>(box->Flags() | CPosition::pfMultiRecord);
        box->ExchAttr(CPositionFields::tagFlags, &flags, 0);
        box->ExchAttr(CPositionFields::tagMultiRecordGroup, &group, 0);
    }
};

TEST_F(PositionOpsViewTest, CountsAndIndexesInThePlainView)
{
    FillManager();
    int assistants = -1;
    EXPECT_EQ(manager->GetSubordinateCount(&assistants), 5);
    EXPECT_EQ(assistants, 3);
    EXPECT_EQ(manager->GetSubordinateCount(nullptr), 5);
    XPtr<XChPosition> box;
    EXPECT_EQ(manager->GetSubordinate(0, &box), CPosition::pkSubordinate);
    EXPECT_EQ(box->GetID(), 101);
    EXPECT_EQ(manager->GetSubordinate(5, &box), -1) << "an index equal to the count";
    EXPECT_FALSE(box);
    EXPECT_EQ(manager->GetSubordinate(-1, &box), -1);
    EXPECT_EQ(manager->GetAssistant(2, &box), CPosition::pkAssistantBox);
    EXPECT_EQ(box->GetID(), 109);
    EXPECT_EQ(manager->GetAssistant(3, &box), -1);

    // A co-manager box among the children is counted like a child.
    board.Add(manager, true);
    EXPECT_EQ(manager->GetSubordinateCount(&assistants), 6);
    EXPECT_EQ(manager->GetSubordinate(0, &box), CPosition::pkCoManager);
    XPtr<XIterator> all;
    manager->GetSubordinates(&all);
    EXPECT_EQ(idsOf(all.Get()), (std::vector<long>{106, 110, 101, 102, 103, 104, 105}));
}

TEST_F(PositionOpsViewTest, GroupedViewLeavesExcludedBoxesOutAndTheAllFormsDoNot)
{
    FillManager();
    Exclude(Child(1)); // 102
    Exclude(Child(3)); // 104
    GroupedView();
    int assistants = -1;
    EXPECT_EQ(manager->GetSubordinateCount(&assistants), 3);
    EXPECT_EQ(assistants, 3);
    XPtr<XChPosition> box;
    EXPECT_EQ(manager->GetSubordinate(1, &box), CPosition::pkSubordinate);
    EXPECT_EQ(box->GetID(), 103);
    EXPECT_EQ(manager->GetSubordinate(3, &box), -1);
    XPtr<XIterator> shown;
    manager->GetSubordinates(&shown);
    EXPECT_EQ(idsOf(shown.Get()), (std::vector<long>{106, 101, 103, 105}));

    Exclude(manager->AssistantGroup());
    EXPECT_EQ(manager->GetSubordinateCount(&assistants), 3);
    EXPECT_EQ(assistants, 0) << "an excluded assistant group";
    EXPECT_FALSE(manager->GetAssistantGroup(&box));
    EXPECT_EQ(manager->GetAssistant(0, &box), -1);

    // The ...All forms answer as the plain view, and leave the grouped view as it was.
    EXPECT_EQ(manager->GetSubordinateCountAll(&assistants), 5);
    EXPECT_EQ(assistants, 3);
    EXPECT_EQ(manager->GetSubordinateAll(1, &box), CPosition::pkSubordinate);
    EXPECT_EQ(box->GetID(), 102);
    EXPECT_TRUE(manager->GetAssistantGroupAll(&box));
    EXPECT_EQ(manager->GetAssistantAll(0, &box), CPosition::pkAssistantBox);
    EXPECT_EQ(board.chart->groupViewState, 2);
}

TEST_F(PositionOpsViewTest, ParentsAndManagers)
{
    XPtr<XChPosition> box;
    EXPECT_EQ(board.top->GetViewParent(&box), -1) << "a sub-chart's top box";
    EXPECT_FALSE(box);
    EXPECT_EQ(board.top->GetManager(&box), -1);
    CPosition *group = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    CPosition *grouped = board.Add(group);
    EXPECT_EQ(grouped->GetViewParent(&box), CPosition::pkGroupBox);
    EXPECT_EQ(grouped->GetManager(&box), CPosition::pkSubordinate);
    EXPECT_EQ(box.Get(), static_cast<XChPosition *>(manager));
    EXPECT_EQ(manager->GetManager(&box), -1) << "under the top box only";

    CPosition *coManager = board.Add(manager, true);
    CPosition *managed = board.Add(manager);
    EXPECT_TRUE(managed->GetCoManagerBox(&box));
    EXPECT_EQ(box.Get(), static_cast<XChPosition *>(coManager));
    EXPECT_FALSE(manager->GetCoManagerBoxAll(&box)) << "only a co-managed box has one";

    XPtr<XChHierarchy> hierarchy;
    EXPECT_TRUE(grouped->GetHierarchy(&hierarchy));
    EXPECT_EQ(hierarchy.Get(), static_cast<XChHierarchy *>(board.hierarchy.Get()));
    XPtr<XChScenario> scenario;
    EXPECT_FALSE(grouped->GetScenario(&scenario)) << "the board's hierarchy has no scenario";
    EXPECT_FALSE(scenario);
}

TEST_F(PositionOpsViewTest, MultiRecordGroupHasOneLeaderAndDrawsItsMembersChildrenTogether)
{
    CPosition *first = board.Add(manager);  // 101
    CPosition *plain = board.Add(manager);  // 102
    CPosition *second = board.Add(manager); // 103
    CPosition *third = board.Add(manager);  // 104
    for (CPosition *member : {first, second, third})
        MultiRecord(member, 7);
    board.Add(second); // 105
    board.Add(first);  // 106
    board.Add(third);  // 107

    EXPECT_EQ(plain->GetMultiRecordGroup(), -1);
    EXPECT_EQ(plain->GetMultiRecordLeader(), nullptr);
    EXPECT_EQ(second->GetMultiRecordGroup(), 7);
    for (CPosition *member : {first, second, third})
        EXPECT_EQ(member->GetMultiRecordLeader(), first);
    EXPECT_TRUE(first->IsMultiRecordLeader());
    EXPECT_FALSE(third->IsMultiRecordLeader());

    XPtr<XIterator> list;
    EXPECT_EQ(first->GetMultiRecordMembers(&list), 2);
    EXPECT_EQ(idsOf(list.Get()), (std::vector<long>{103, 104}));
    EXPECT_EQ(second->GetMultiRecordMembers(&list), 0);
    EXPECT_EQ(plain->GetMultiRecordMembers(&list), 0);

    manager->GetLayoutChildren(&list);
    EXPECT_EQ(idsOf(list.Get()), (std::vector<long>{101, 102})) << "one drawn box a group";
    first->GetLayoutChildren(&list);
    EXPECT_EQ(idsOf(list.Get()), (std::vector<long>{106, 105, 107}));
    second->GetLayoutChildren(&list);
    EXPECT_EQ(idsOf(list.Get()), std::vector<long>{});
}

TEST_F(PositionOpsViewTest, LayoutChildrenPutTheAssistantGroupAndTheCoManagerFirst)
{
    CPosition *a = board.Add(manager);
    XPtr<XIterator> list;
    CPosition *coManager = board.Add(manager, true);
    manager->GetLayoutChildren(&list);
    EXPECT_EQ(idsOf(list.Get()), (std::vector<long>{a->GetID()})) << "with one other only";
    CPosition *b = board.Add(manager);
    CPosition *group = board.AddGroup(manager, 21);
    manager->GetLayoutChildren(&list);
    EXPECT_EQ(idsOf(list.Get()),
              (std::vector<long>{group->GetID(), coManager->GetID(), a->GetID(), b->GetID()}));
}

TEST_F(PositionOpsViewTest, FlagWordByKindAndDepth)
{
    CPosition *second = board.Add(manager);
    CPosition *third = board.Add(second);
    CPosition *fourth = board.Add(third);
    const auto withFlags = [](CPosition *box, std::uint32_t bits) {
        const auto flags = static_cast<std::int32_t>(box->Flags() | bits);
        box->ExchAttr(CPositionFields::tagFlags, &flags, 0);
    };
    withFlags(fourth, CPosition::pfWithoutType5);
    EXPECT_EQ(fourth->GetFlags(false) & (CPosition::pfCollapsed | CPosition::pfWithoutType5),
              CPosition::pfWithoutType5);
    board.chart->flags = 0x4000;
    EXPECT_TRUE(fourth->GetFlags(false) & CPosition::pfCollapsed) << "below the third level";
    EXPECT_FALSE(third->GetFlags(false) & CPosition::pfCollapsed);

    // A co-manager box is hidden when every box it manages is.
    CPosition *coManager = board.Add(manager, true);
    CPosition *managed = board.Add(manager);
    withFlags(second, CPosition::pfHidden);
    EXPECT_FALSE(coManager->GetFlags(false) & CPosition::pfHidden);
    withFlags(managed, CPosition::pfHidden);
    EXPECT_TRUE(coManager->GetFlags(false) & CPosition::pfHidden);
}

TEST_F(PositionOpsViewTest, WhenABranchMayMoveToASubChartOfItsOwn)
{
    // top[100[101[103] 102[104]]] and a lone branch 105[106] as the top's only other child
    CPosition *first = board.Add(manager);
    CPosition *second = board.Add(manager);
    board.Add(first);
    board.Add(second);
    CPosition *leaf = board.Add(first);
    CPosition *group = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    struct Row
    {
        const char *box;
        CPosition *position;
        bool quick;
        bool thorough;
    };
    const Row rows[] = {
        {"a branch among siblings", first, true, true},
        {"a leaf", leaf, true, false},
        {"a group box", group, false, false},
        {"the only branch under the top", manager, true, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.position->CanCreateSubChart(true), row.quick) << row.box;
        EXPECT_EQ(row.position->CanCreateSubChart(false), row.thorough) << row.box;
    }
    // A box that has a sub-chart of its own: SubChartBranchWalkTest, on a real sub-chart.
    MultiRecord(first, 3);
    MultiRecord(second, 3);
    EXPECT_TRUE(first->CanCreateSubChart(false)) << "the leader of its group";
    EXPECT_FALSE(second->CanCreateSubChart(true)) << "another member of the group";
    GroupedView();
    EXPECT_FALSE(first->CanCreateSubChart(true)) << "only in the plain view";
}

TEST_F(PositionOpsViewTest, SubChartABoxIsDrawnIn)
{
    CPosition *child = board.Add(manager);
    XPtr<XChSubChart> drawn;
    EXPECT_TRUE(child->GetSubChart(&drawn));
    EXPECT_EQ(drawn.Get(), static_cast<XChSubChart *>(board.chart.Get()));
    EXPECT_FALSE(child->HasBranchSubChart2()) << "no branch of its own";
    XPtr<XChPosition> top;
    EXPECT_FALSE(child->GetBranchSubChart(&drawn, &top));
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(top);
}

} // namespace kvx::test::PositionOpsViewTest
