// Co-manager pairs under change tracking: a rejected co-manager add or move in ends a group
// left with one co-manager (and leaves a larger one as it was), a rejected move out of a pair
// forms the pair again, the doings of such a move replay with their group, and undo, redo and
// reject of a tracked removal keep the group.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "TrackingChoicesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::TrackedCoManagerTest {

namespace tk = track_kind;

// ---- co-manager groups ----

/// A branch as text: each box by kind letter ("c" co-manager box, "m" co-managed, "s"
/// subordinate, "g" group) and id, with its branch style when it has one.
std::string ShapeOf(CPosition &box)
{
    static const char *const letters[] = {"?", "c", "m", "a", "s", "r", "g"};
    const int kind = box.GetKind();
    std::string text = kind >= 0 && kind <= 6 ? letters[kind] : "?";
    text += std::to_string(box.GetId());
    if (box.BranchStyle() != 0)
        text += "/" + std::to_string(box.BranchStyle());
    if (box.Children().empty())
        return text;
    text += "[";
    for (const XPtr<CPosition> &child : box.Children())
        text += (text.back() == '[' ? "" : " ") + ShapeOf(*child);
    return text + "]";
}

class CoManagerGroups : public TrackingChoicesFixture
{
protected:
    /// Box 6 gets `count` subordinates that become its co-managers (before tracking is on).
    void MakeGroup(int count)
    {
        InStep([&](CHierarchyEdit &hierarchy) {
            for (int i = 0; i < count; ++i)
                hierarchy.AddSubordinate(nullptr, Scene(), -1);
            hierarchy.SetBranchStyle(Scene(), PositionStyleCode::coManagerStyle, -1);
        });
    }
    CPosition *Scene() const { return Box(6); }
    std::vector<CPosition *> CoManaged() const { return CChartTree::RealSubordinatesOf(Scene()); }
};

// ---- a rejected join ----

enum class EJoin { Added, MovedIn };

struct JoinRow
{
    const char *name;
    int coManagers; ///< the co-managers before the join
    EJoin join;
    bool ends; ///< whether the reject ends the arrangement
};

class RejectedJoin : public CoManagerGroups, public ::testing::WithParamInterface<JoinRow>
{};

TEST_P(RejectedJoin, EndsAnArrangementLeftWithOneCoManagerInOneUndoableStep)
{
    const JoinRow &row = GetParam();
    // The first co-manager has subordinates of its own, which the arrangement shares.
    XPtr<CPosition> first;
    XPtr<CPosition> joining;
    std::vector<XPtr<CPosition>> shared(2);
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.AddSubordinate(&first, Scene(), -1);
        for (XPtr<CPosition> &subordinate : shared)
            hierarchy.AddSubordinate(&subordinate, first.Get(), -1);
        for (int i = 1; i < row.coManagers; ++i)
            hierarchy.AddSubordinate(nullptr, Scene(), -1);
        hierarchy.SetBranchStyle(Scene(), PositionStyleCode::coManagerStyle, -1);
        if (row.join == EJoin::MovedIn)
            hierarchy.AddSubordinate(&joining, Box(1), -1);
    });
    ASSERT_EQ(CoManaged().size(), static_cast<std::size_t>(row.coManagers));
    ASSERT_EQ(first->GetKind(), CPosition::pkCoManaged);
    SwitchOn();
    const std::string before = ShapeOf(*Scene());
    if (row.join == EJoin::Added) {
        InStep([&](CHierarchyEdit &hierarchy) {
            hierarchy.AddCoWorker(&joining, first.Get(), false, -1);
        });
    } else {
        InStep([&](CHierarchyEdit &hierarchy) {
            hierarchy.MoveBoxInCharts(joining.Get(), first.Get(), CHierarchyEdit::mdAfter);
        });
    }
    ASSERT_EQ(joining->GetKind(), CPosition::pkCoManaged) << "the box joined the co-managers";
    ASSERT_EQ(Newest()->GetKind(), row.join == EJoin::Added ? tk::tkAdd : tk::tkMove);
    const std::string joined = ShapeOf(*Scene());

    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_EQ(joining->IsDeleted(), row.join == EJoin::Added);
    const std::string rejected = ShapeOf(*Scene());
    for (const XPtr<CPosition> &subordinate : shared)
        EXPECT_EQ(CHierarchyEdit::OwnerOf(subordinate.Get()),
                  row.ends ? first.Get() : Scene()->CoManagerBox())
            << rejected;
    if (row.ends) {
        EXPECT_EQ(Scene()->CoManagerBox(), nullptr) << rejected;
        EXPECT_FALSE(PositionStyleCode::IsCoManager(Scene()->BranchStyle())) << rejected;
        EXPECT_EQ(first->GetKind(), CPosition::pkSubordinate)
            << "the co-manager left is a plain box where the group stood: " << rejected;
        EXPECT_EQ(CChartTree::RealSubordinatesOf(Scene()).size(), 1u) << rejected;
    } else {
        EXPECT_EQ(rejected, before) << "the co-managers stay as they were";
    }
    for (CDataUnknown *chart : Charts()) {
        CPosition *twin = Scene()->FindTwin(chart);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->CoManagerBox() == nullptr, row.ends) << "in every chart";
    }

    Project().UndoRedo(-1);
    EXPECT_EQ(ShapeOf(*Scene()), joined) << "undo gives back the group and the box";
    EXPECT_FALSE(joining->IsDeleted());
    EXPECT_EQ(joining->GetKind(), CPosition::pkCoManaged);
    Project().UndoRedo(1);
    EXPECT_EQ(ShapeOf(*Scene()), rejected) << "redo rejects again";
    EXPECT_EQ(joining->IsDeleted(), row.join == EJoin::Added);
}

INSTANTIATE_TEST_SUITE_P(Rows, RejectedJoin,
                         ::testing::Values(JoinRow{"AddedToOne", 1, EJoin::Added, true},
                                           JoinRow{"AddedToTwo", 2, EJoin::Added, false},
                                           JoinRow{"MovedInBesideOne", 1, EJoin::MovedIn, true}),
                         [](const ::testing::TestParamInfo<JoinRow> &info) {
                             return info.param.name;
                         });

TEST_F(CoManagerGroups, ARejectedMoveOutOfAGroupFormsTheGroupAgain)
{
    MakeGroup(2);
    const std::string before = ShapeOf(*Scene());
    ASSERT_EQ(CoManaged().size(), 2u);
    XPtr<CPosition> leaving(CoManaged().back());
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(leaving.Get(), Box(1), CHierarchyEdit::mdUnder);
    });
    ASSERT_NE(ShapeOf(*Scene()), before) << "the group of one is taken apart";
    ASSERT_EQ(Newest()->GetKind(), tk::tkMove);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Scene());
    const std::vector<CPosition *> back = CoManaged();
    EXPECT_EQ(back.size(), 2u);
    EXPECT_TRUE(PositionStyleCode::IsCoManager(Scene()->BranchStyle()))
        << "the co-manager group is formed again: " << ShapeOf(*Scene());
    for (CPosition *box : back)
        EXPECT_EQ(box->GetKind(), CPosition::pkCoManaged) << ShapeOf(*Scene());
    Project().UndoRedo(-1);
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Box(1)) << "one step of the history";
}

TEST_F(CoManagerGroups, UndoRedoAndRejectOfATrackedRemovalKeepTheGroup)
{
    MakeGroup(1);
    const std::string before = ShapeOf(*Scene());
    XPtr<CPosition> only(CoManaged().front());
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(only.Get()); });
    ASSERT_TRUE(only->IsDeleted());
    const std::string removed = ShapeOf(*Scene());
    Project().UndoRedo(-1);
    EXPECT_EQ(ShapeOf(*Scene()), before) << "undo gives the group back";
    EXPECT_TRUE(tracking->IsEmpty());
    Project().UndoRedo(1);
    EXPECT_EQ(ShapeOf(*Scene()), removed) << "redo takes it apart as the removal did";
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_FALSE(only->IsDeleted());
    EXPECT_EQ(ShapeOf(*Scene()), before) << "the rejected removal gives the group back";
}

TEST_F(CoManagerGroups, TheDoingsOfAMoveOutOfAPairReplayWithTheirGroup)
{
    MakeGroup(2);
    const std::string paired = ShapeOf(*Scene());
    XPtr<CPosition> leaving(CoManaged().back());
    SwitchOn();
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.MoveBoxInCharts(leaving.Get(), Box(1), CHierarchyEdit::mdUnder);
    });
    const std::string left = ShapeOf(*Scene());
    ASSERT_EQ(tracking->Items().size(), 1u);
    const std::vector<CTrackDoing *> doings = Newest()->Doings();
    for (const CTrackDoing *doing : doings)
        ASSERT_TRUE(PositionStyleCode::IsCoManager(doing->GetFixerValue()))
            << "the move's doings keep the style their box left";
    {
        CDoingScope step(&Project());
        for (auto at = doings.rbegin(); at != doings.rend(); ++at)
            EXPECT_TRUE((*at)->UndoStep());
    }
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Scene());
    EXPECT_TRUE(PositionStyleCode::IsCoManager(Scene()->BranchStyle()))
        << "undone, the pair is formed again: " << ShapeOf(*Scene());
    EXPECT_EQ(CoManaged().size(), 2u);
    {
        CDoingScope step(&Project());
        for (CTrackDoing *doing : doings)
            EXPECT_TRUE(doing->RedoStep());
    }
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Box(1));
    EXPECT_EQ(ShapeOf(*Scene()), left) << "redone, the pair ends as the move ended it";
    EXPECT_NE(left, paired);
}

} // namespace kvx::test::TrackedCoManagerTest
