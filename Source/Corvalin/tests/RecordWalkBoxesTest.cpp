// The record tree walked over real boxes: a record's peers and the records below it come from
// its first box's neighbours, with the co-manager box standing first among the subordinates
// and a branch on a sub-chart of its own walked through the clone that heads it.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "PositionBoard.h"
#include "RecordingProject.h"

#include <gtest/gtest.h>

namespace kvx::test::RecordWalkBoxesTest {

using position_board::Board;

class RecordWalkBoxesTest : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};

    static XObj *RecordOf(CPosition *box) { return static_cast<XChRecord *>(box->Record()); }
    static std::vector<XObj *> Walk(XIterator *iterator)
    {
        std::vector<XObj *> order;
        XPtr<XObj> element;
        while (iterator && iterator->Next(element))
            order.push_back(element.Get());
        return order;
    }
    static std::vector<XObj *> Down(CPosition *box, int *count = nullptr)
    {
        XPtr<XIterator> down;
        const int listed = box->Record()->GetDown(&down);
        if (count)
            *count = listed;
        return Walk(down.Get());
    }
};

TEST_F(RecordWalkBoxesTest, DownListsAssistantsSubordinatesAndGroups)
{
    for (const bool groupOfCoManager : {true, false}) {
        SCOPED_TRACE(groupOfCoManager ? "group with a co-manager" : "plain group");
        CPosition *box = board.Add(board.top);
        CPosition *assistants = board.AddGroup(box, 21);
        CPosition *x = board.Add(assistants);
        CPosition *y = board.Add(assistants);
        CPosition *s = board.Add(box);
        CPosition *group = board.AddGroup(box, 0, CPosition::pfDemoteGroup);
        CPosition *p = board.Add(group, groupOfCoManager);
        CPosition *q = board.Add(group);
        CPosition *t = board.Add(box);
        std::vector<XObj *> expected = {RecordOf(x), RecordOf(y), RecordOf(s), RecordOf(p)};
        if (!groupOfCoManager)
            expected.push_back(RecordOf(q));
        expected.push_back(RecordOf(t));
        int count = -1;
        EXPECT_EQ(Down(box, &count), expected);
        EXPECT_EQ(count, static_cast<int>(expected.size()));
    }
}

TEST_F(RecordWalkBoxesTest, CoManagerStandsForTheBoxesItManages)
{
    CPosition *parent = board.Add(board.top);
    CPosition *coManager = board.Add(parent, true);
    CPosition *a = board.Add(parent);
    CPosition *b = board.Add(parent);
    // Below the parent the co-manager's record stands for the co-managed boxes ...
    EXPECT_EQ(Down(parent), (std::vector<XObj *>{RecordOf(coManager)}));
    // ... and its peers are the boxes it manages, in their order.
    XPtr<XIterator> peers;
    EXPECT_EQ(coManager->Record()->GetPeers(&peers), 2);
    EXPECT_EQ(Walk(peers.Get()), (std::vector<XObj *>{RecordOf(a), RecordOf(b)}));

    CPosition *lone = board.Add(board.top);
    CPosition *only = board.Add(lone, true);
    EXPECT_EQ(only->Record()->GetPeers(&peers), 0);
}

TEST_F(RecordWalkBoxesTest, DownWalksTheBranchHeldByTheCloneOfItsOwnSubChart)
{
    CPosition *box = board.Add(board.top);
    CPosition *below = board.Add(box);
    box->SetFlagBits(CPosition::pfOwnSubChart, true);
    CPosition *other = board.Add(board.top);
    CPosition *clone = board.NewBox(other, box->GetId(), CPosition::pfClone);
    ASSERT_TRUE(clone->IsClone());
    EXPECT_EQ(Down(box), (std::vector<XObj *>{RecordOf(below)}));
    board.chart->flags = 0x2; // shown on the sub-chart: the walk is the same
    EXPECT_EQ(Down(box), (std::vector<XObj *>{RecordOf(below)}));
}

TEST_F(RecordWalkBoxesTest, ManagerAndLevelComeFromTheFirstBox)
{
    CPosition *top = board.Add(board.top);
    CPosition *group = board.AddGroup(top, 0, CPosition::pfDemoteGroup);
    CPosition *member = board.Add(group);
    XPtr<XChBackBone> superior;
    member->Record()->GetSuperior(&superior);
    EXPECT_EQ(superior.Get(), static_cast<XChBackBone *>(top->Record()));
    EXPECT_EQ(member->Record()->GetLevel(), top->Record()->GetLevel() + 1);
}

} // namespace kvx::test::RecordWalkBoxesTest
