// Boxes in their tree: the kind attach gives them, the assistant group and the co-manager box
// among the children, clone pairing, and the record's list of boxes when a box goes without
// being detached.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "PositionBoard.h"
#include "RecordingProject.h"

#include <gtest/gtest.h>

namespace kvx::test::PositionTest {

using position_board::Board;

// A holder inside a chart that takes no boxes.
class RefusingHolder final : public position_board::TopBoxes
{
public:
    explicit RefusingHolder(CDataUnknown *hierarchy)
        : TopBoxes(hierarchy, 90, ciChart)
    {}
    bool AcceptChild(CDataUnknown *) override { return false; }

private:
    ~RefusingHolder() override = default;
};

class PositionTest : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};

    static std::vector<CPosition *> childrenOf(CPosition *box)
    {
        std::vector<CPosition *> list;
        for (const auto &child : box->Children())
            list.push_back(child.Get());
        return list;
    }
    static std::vector<int> kindsOf(const std::vector<CPosition *> &boxes)
    {
        std::vector<int> kinds;
        for (CPosition *box : boxes)
            kinds.push_back(box->GetKind());
        return kinds;
    }
};

TEST_F(PositionTest, AttachGivesTheKindFromTheId)
{
    EXPECT_EQ(board.top->GetKind(), CPosition::pkSubChartTop);
    CPosition *subordinate = board.Add(board.top);
    EXPECT_EQ(subordinate->GetKind(), CPosition::pkSubordinate);
    EXPECT_NE(subordinate->Record(), nullptr);
    CPosition *group = board.NewBox(board.top, 9999);
    EXPECT_EQ(group->GetKind(), CPosition::pkGroupBox);
    EXPECT_EQ(group->Record(), nullptr);
    EXPECT_EQ(subordinate->ChartObject(), board.chart.Get());
    EXPECT_EQ(subordinate->HierarchyOf(), board.hierarchy.Get());
    EXPECT_EQ(subordinate->GetLevel(), 1);
}

TEST_F(PositionTest, RecordKnowsItsBoxAndLosesItWithTheBox)
{
    CPosition *box = board.Add(board.top);
    XPtr<CRecord> record(static_cast<XChRecord *>(box->Record()));
    EXPECT_EQ(record->FirstBox(), static_cast<XChRecordBox *>(box));
    project->DeleteObject(box);
    EXPECT_EQ(record->FirstBox(), nullptr);
    EXPECT_TRUE(board.top->Children().empty());
}

TEST_F(PositionTest, FirstOrdinaryChildBringsTheCoManagerBoxIntoTheList)
{
    CPosition *manager = board.Add(board.top);
    CPosition *coManager = board.Add(manager, true);
    EXPECT_EQ(coManager->GetKind(), CPosition::pkCoManager);
    EXPECT_EQ(manager->CoManagerBox(), coManager);
    EXPECT_TRUE(manager->Children().empty()) << "listed only with ordinary children";

    CPosition *assistants = board.AddGroup(manager, 21);
    CPosition *first = board.Add(manager);
    EXPECT_EQ(first->GetKind(), CPosition::pkCoManaged);
    EXPECT_EQ(childrenOf(manager), (std::vector<CPosition *>{assistants, coManager, first}));

    CPosition *second = board.Add(manager);
    EXPECT_EQ(second->GetKind(), CPosition::pkCoManaged);
    // The last ordinary child gone, the co-manager box leaves the list but stays the box's.
    project->DeleteObject(second);
    project->DeleteObject(first);
    EXPECT_EQ(childrenOf(manager), (std::vector<CPosition *>{assistants}));
    EXPECT_EQ(manager->CoManagerBox(), coManager);
}

TEST_F(PositionTest, RemovingTheCoManagerBoxMakesSubordinates)
{
    CPosition *manager = board.Add(board.top);
    CPosition *coManager = board.Add(manager, true);
    CPosition *a = board.Add(manager);
    CPosition *b = board.Add(manager);
    EXPECT_EQ(kindsOf({a, b}), (std::vector<int>{2, 2}));
    project->DeleteObject(coManager);
    EXPECT_EQ(manager->CoManagerBox(), nullptr);
    EXPECT_EQ(childrenOf(manager), (std::vector<CPosition *>{a, b}));
    EXPECT_EQ(kindsOf({a, b}), (std::vector<int>{4, 4}));
}

TEST_F(PositionTest, CoManagerArrivingLaterTurnsChildrenCoManaged)
{
    CPosition *manager = board.Add(board.top);
    CPosition *assistants = board.AddGroup(manager, 21);
    CPosition *a = board.Add(manager);
    CPosition *coManager = board.Add(manager, true);
    EXPECT_EQ(childrenOf(manager), (std::vector<CPosition *>{assistants, coManager, a}));
    EXPECT_EQ(a->GetKind(), CPosition::pkCoManaged);
    EXPECT_EQ(assistants->GetKind(), CPosition::pkGroupBox) << "a group is not co-managed";
}

TEST_F(PositionTest, AssistantGroupStandsFirstAndOtherGroupsMarkTheBox)
{
    CPosition *manager = board.Add(board.top);
    CPosition *a = board.Add(manager);
    CPosition *demote = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    EXPECT_TRUE(manager->Flags() & CPosition::pfHasGroups);
    CPosition *assistants = board.AddGroup(manager, 21);
    EXPECT_EQ(manager->AssistantGroup(), assistants);
    EXPECT_EQ(childrenOf(manager), (std::vector<CPosition *>{assistants, a, demote}));

    CPosition *helper = board.Add(assistants);
    EXPECT_EQ(helper->GetKind(), CPosition::pkAssistantBox);
    int assistantCount = -1;
    EXPECT_EQ(manager->GetSubordinateCountAll(&assistantCount), 2);
    EXPECT_EQ(assistantCount, 1);

    project->DeleteObject(demote);
    project->DeleteObject(a);
    EXPECT_FALSE(manager->Flags() & CPosition::pfHasGroups);
}

// A clone bit without a partner comes only from a damaged file: no edit makes one, so the box
// is made by hand.
TEST_F(PositionTest, CloneBitWithoutPartnerIsDropped)
{
    CPosition *box = board.Add(board.top);
    const int lonelyId = 500;
    board.NewRecord(lonelyId);
    CPosition *clone = board.NewBox(box, lonelyId, CPosition::pfClone);
    EXPECT_EQ(clone->Partner(), nullptr);
    EXPECT_FALSE(clone->Flags() & CPosition::pfClone);
    EXPECT_EQ(clone->GetKind(), CPosition::pkSubordinate);
}

TEST_F(PositionTest, ChildrenIteratorGivesAssistantGroupThenCoManagerThenOthers)
{
    CPosition *manager = board.Add(board.top);
    CPosition *a = board.Add(manager);
    CPosition *coManager = board.Add(manager, true);
    CPosition *assistants = board.AddGroup(manager, 21);
    XPtr<XIterator> children;
    manager->GetChildren(ciPosition, &children);
    std::vector<XObj *> seen;
    XPtr<XObj> element;
    while (children && children->Next(element))
        seen.push_back(element.Get());
    EXPECT_EQ(seen, (std::vector<XObj *>{static_cast<XChPosition *>(assistants),
                                         static_cast<XChPosition *>(coManager),
                                         static_cast<XChPosition *>(a)}));
    XPtr<XObj> found;
    EXPECT_TRUE(manager->FindChild(ciPosition, coManager->GetId(), &found));
    EXPECT_FALSE(manager->FindChild(ciPosition, 12345, &found));
}

TEST_F(PositionTest, ABoxGoingWithoutBeingDetachedLeavesItsRecordsList)
{
    enum class EWay { RefusedByItsHolder, FreedWithItsTree };
    for (EWay way : {EWay::RefusedByItsHolder, EWay::FreedWithItsTree}) {
        SCOPED_TRACE(way == EWay::RefusedByItsHolder ? "refused" : "freed with its tree");
        CPosition *shown = board.Add(board.top);
        CRecord *record = shown->Record();
        if (way == EWay::RefusedByItsHolder) {
            XPtr<RefusingHolder> holder;
            holder.Assign(new RefusingHolder(board.hierarchy.Get()));
            board.NewBox(holder.Get(), shown->GetId()); // nobody holds the refused box
        } else {
            XPtr<position_board::BoxChart> other = board.addChart(3);
            board.NewBox(board.NewBox(other.Get(), -1), shown->GetId());
            other->tops.clear(); // the tree is freed without being detached
        }
        EXPECT_EQ(record->PositionCount(), 1u);
        EXPECT_EQ(record->FirstBox(), static_cast<XChRecordBox *>(shown));
        // Walking the list must reach live boxes only (the sanitizers watch the reads).
        XPtr<XIterator> boxes;
        record->GetPositions(&boxes);
        XPtr<XObj> element;
        while (boxes && boxes->Next(element))
            EXPECT_EQ(XPtr<XChPosition>(element.Get())->GetID(), shown->GetId());
    }
}

// Twins and clones on a chart grown by the hierarchy's edits, drawn by the generator's two
// charts, with a clone made by the sub-chart command.
class PositionPairingTest : public ChartContentFixture
{};

TEST_F(PositionPairingTest, TwinInAnotherChartOfTheHierarchy)
{
    const int box = Add(Top());
    ASSERT_NE(Box(box, 0), nullptr);
    ASSERT_NE(Box(box, 1), nullptr) << "every chart shows the new record: " << Tree(1);
    EXPECT_NE(Box(box, 0), Box(box, 1));
    EXPECT_EQ(Box(box, 0)->FindTwin(&Chart(1)), Box(box, 1));
    EXPECT_EQ(Box(box, 1)->FindTwin(&Chart(0)), Box(box, 0));
    EXPECT_EQ(Box(Top(), 0)->FindTwin(&Chart(1)), Box(Top(), 1));
}

TEST_F(PositionPairingTest, TheCloneOfTheSubChartCommandIsPairedAndUndoUnpairsIt)
{
    const int id = Add(Top());
    Add(id);
    ASSERT_NE(CreateSubChart(id), nullptr);
    CPosition *original = Box(id);
    ASSERT_NE(original, nullptr);
    CPosition *clone = original->Partner();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, original);
    EXPECT_TRUE(clone->IsClone());
    EXPECT_FALSE(original->IsClone());
    EXPECT_EQ(clone->Partner(), original);
    EXPECT_EQ(clone->GetId(), id) << "the clone shows the same record";
    EXPECT_EQ(clone->FindTwin(nullptr), original);
    EXPECT_EQ(original->FindTwin(nullptr), original);

    ASSERT_EQ(UndoRedo(-1), 0);
    ASSERT_NE(Box(id), nullptr);
    EXPECT_EQ(Box(id)->Partner(), nullptr) << "the clone went with its sub-chart";
    EXPECT_EQ(Box(id)->FindTwin(nullptr), Box(id));
}

// The ring bits are stored fields no edit of the tree sets, so the partner is given them as a
// file read would; the clone itself is made by the sub-chart command.
TEST_F(PositionPairingTest, TheCloneOfTheSubChartCommandTakesItsPartnersRingBits)
{
    const int id = Add(Top());
    Add(id);
    CPosition *original = Box(id);
    ASSERT_NE(original, nullptr);
    original->SetFlagBits(CPosition::pfDottedRing | CPosition::pfRingLeader, true);
    ASSERT_NE(CreateSubChart(id), nullptr);
    CPosition *clone = original->Partner();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Partner(), original);
    EXPECT_EQ(clone->Flags() & CPosition::clonePairedMask,
              CPosition::pfDottedRing | CPosition::pfRingLeader);
    EXPECT_EQ(clone->FindTwin(nullptr), original);
    EXPECT_EQ(original->FindTwin(nullptr), original);

    ASSERT_EQ(UndoRedo(-1), 0);
    ASSERT_NE(Box(id), nullptr);
    EXPECT_EQ(Box(id)->Partner(), nullptr);
    EXPECT_EQ(Box(id)->Flags() & CPosition::clonePairedMask,
              CPosition::pfDottedRing | CPosition::pfRingLeader)
        << "the partner keeps its own bits";
}

} // namespace kvx::test::PositionTest
