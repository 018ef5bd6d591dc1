// Tracked changes that rebuild the subordinates co-managers share below their co-manager box,
// replayed by the change tracking in both charts of the organisation: a shared subordinate
// removed or moved away while each co-manager's own subordinates stand in a group of their
// own (the group goes with the box, and the group left beside it serving one box goes too),
// and a branch with subordinates moved in under the co-managers' manager (the co-manager box
// takes its subordinates as a group of their own). The tracking's undo gives back the
// organisation of before the change, its redo the one of after it, and a reject the one of
// before again, each consistent: no demote group left empty, no subordinate left loose beside
// a group, no co-manager with subordinates of its own. A removal is rejected as well after the
// chart was saved and opened again.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/Unid.h"
#include "ObjectStreamFixture.h"
#include "TrackingChoicesFixture.h"
#include "ViewerReopen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::CoManagerSharedTrackTest {

/// A branch as text: each box by kind letter ("c" co-manager box, "m" co-managed, "s"
/// subordinate, "a" assistant, "g" group) and, but for group and co-manager boxes (which a
/// rebuilding makes anew), its id; then its branch style when it has one, "+" when it holds
/// demote groups, and its children. A box's holder, kind, member count and branch style are
/// all in it.
std::string ShapeOf(CPosition &box)
{
    static const char *const letters[] = {"?", "c", "m", "a", "s", "r", "g"};
    const int kind = box.GetKind();
    std::string text = kind >= 0 && kind <= 6 ? letters[kind] : "?";
    if (kind != CPosition::pkCoManager && kind != CPosition::pkGroupBox)
        text += std::to_string(box.GetId());
    if (box.BranchStyle() != 0)
        text += "/" + std::to_string(box.BranchStyle());
    if (box.Flags() & CPosition::pfHasGroups)
        text += "+";
    if (box.Children().empty())
        return text;
    text += "[";
    for (const XPtr<CPosition> &child : box.Children())
        text += (text.back() == '[' ? "" : " ") + ShapeOf(*child);
    return text + "]";
}

/// What is out of place in the arrangement below `box`: a demote group without members, a
/// record box standing loose beside a demote group, a co-managed box with subordinates of its
/// own. Empty when the arrangement is consistent.
std::vector<std::string> Inconsistencies(CPosition &box)
{
    std::vector<std::string> found;
    CChartTree::ForEachBox(
        &box,
        [&found](CPosition &each) {
            const std::vector<CPosition *> real = CChartTree::RealSubordinatesOf(&each);
            const auto isGroup = [](CPosition *child) {
                return child->GetKind() == CPosition::pkGroupBox;
            };
            const bool grouped = std::any_of(real.begin(), real.end(), isGroup);
            const bool loose = !std::all_of(real.begin(), real.end(), isGroup);
            if ((each.Flags() & CPosition::pfDemoteGroup) && each.Children().empty())
                found.push_back("empty group in " + ShapeOf(*each.ParentBox()));
            if (each.GetKind() == CPosition::pkCoManager && grouped && loose)
                found.push_back("loose beside a group: " + ShapeOf(each));
            if (each.GetKind() == CPosition::pkCoManaged && !real.empty())
                found.push_back("co-manager with subordinates: " + ShapeOf(each));
        },
        false, false);
    return found;
}

enum class EEdit {
    RemoveShared,  ///< the first co-manager's first own subordinate is removed
    MoveSharedOut, ///< it is moved under another manager
    JoinBranch,    ///< a branch is moved under the co-managers' manager
};

struct Row
{
    const char *name;
    int coManagers;
    int ownFirst;  ///< the subordinates the first co-manager brings into the arrangement
    int ownOthers; ///< those each other co-manager brings
    EEdit edit;
    int branchSize = 0;         ///< JoinBranch: the subordinates of the branch that joins
    bool branchGrouped = false; ///< JoinBranch: they stand in a demote group of their own
};

class SharedSubordinates : public TrackingChoicesFixture, public ::testing::WithParamInterface<Row>
{
protected:
    CPosition *Manager() const { return Box(6); }
    CPosition *Elsewhere() const { return Box(1); }
    /// The organisation in both charts.
    std::string Shape() const
    {
        std::string text;
        for (CDataUnknown *chart : Charts()) {
            CPosition *top = Box(0)->FindTwin(chart);
            text += (top ? ShapeOf(*top) : std::string("-")) + "\n";
        }
        return text;
    }
    std::vector<std::string> Inconsistent() const
    {
        std::vector<std::string> found;
        for (CDataUnknown *chart : Charts()) {
            if (CPosition *top = Box(0)->FindTwin(chart)) {
                const std::vector<std::string> here = Inconsistencies(*top);
                found.insert(found.end(), here.begin(), here.end());
            }
        }
        return found;
    }
    /// The edit of the row, as one step of the history.
    void Edit(const Row &row, CPosition *subject)
    {
        InStep([&](CHierarchyEdit &hierarchy) {
            switch (row.edit) {
            case EEdit::RemoveShared:
                hierarchy.DeleteBoxInCharts(subject);
                break;
            case EEdit::MoveSharedOut:
                hierarchy.MoveBoxInCharts(subject, Elsewhere(), CHierarchyEdit::mdUnder);
                break;
            case EEdit::JoinBranch:
                hierarchy.MoveBoxInCharts(subject, Manager(), CHierarchyEdit::mdUnder);
                break;
            }
        });
    }
};

TEST_P(SharedSubordinates, UndoRedoAndRejectGiveTheArrangementOfBeforeAndAfterTheChange)
{
    const Row &row = GetParam();
    // Box 6 gets its co-managers, each with its own subordinates, which the arrangement shares
    // below the co-manager box. A branch elsewhere waits to join them.
    XPtr<CPosition> firstOwn;
    XPtr<CPosition> branch;
    InStep([&](CHierarchyEdit &hierarchy) {
        for (int i = 0; i < row.coManagers; ++i) {
            XPtr<CPosition> coManager;
            hierarchy.AddSubordinate(&coManager, Manager(), -1);
            for (int j = 0; j < (i == 0 ? row.ownFirst : row.ownOthers); ++j) {
                XPtr<CPosition> own;
                hierarchy.AddSubordinate(&own, coManager.Get(), -1);
                if (!firstOwn)
                    firstOwn = own;
            }
        }
        hierarchy.SetBranchStyle(Manager(), PositionStyleCode::coManagerStyle, -1);
        if (row.edit == EEdit::JoinBranch) {
            hierarchy.AddSubordinate(&branch, Elsewhere(), -1);
            for (int j = 0; j < row.branchSize; ++j)
                hierarchy.AddSubordinate(nullptr, branch.Get(), -1);
            if (row.branchGrouped)
                hierarchy.SetDemoteGroup(branch.Get(), true, CHierarchyEdit::keepStyle, -1, true);
        }
    });
    ASSERT_NE(Manager()->CoManagerBox(), nullptr);
    XPtr<CPosition> subject(row.edit == EEdit::JoinBranch ? branch.Get() : firstOwn.Get());
    ASSERT_NE(subject, nullptr);
    ASSERT_EQ(Inconsistent(), std::vector<std::string>{});

    // The change untracked, for what the tracked one arranges.
    Edit(row, subject.Get());
    const std::string untracked = Shape();
    Project().UndoRedo(-1);

    SwitchOn();
    const std::string before = Shape();
    Edit(row, subject.Get());
    const std::string after = Shape();
    ASSERT_NE(after, before);
    EXPECT_EQ(after, untracked) << "the tracked change arranges as the untracked one does";
    EXPECT_EQ(Inconsistent(), std::vector<std::string>{});
    ASSERT_EQ(tracking->Items().size(), 1u);
    const std::vector<CTrackDoing *> doings = Newest()->Doings();
    ASSERT_FALSE(doings.empty());

    {
        CDoingScope step(&Project());
        for (auto at = doings.rbegin(); at != doings.rend(); ++at)
            EXPECT_TRUE((*at)->UndoStep());
    }
    EXPECT_EQ(Shape(), before) << "the tracking's undo gives the arrangement of before";
    EXPECT_EQ(Inconsistent(), std::vector<std::string>{}) << "after the undo";

    {
        CDoingScope step(&Project());
        for (CTrackDoing *doing : doings)
            EXPECT_TRUE(doing->RedoStep());
    }
    EXPECT_EQ(Shape(), after) << "the tracking's redo gives the arrangement of after";
    EXPECT_EQ(Inconsistent(), std::vector<std::string>{}) << "after the redo";

    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_FALSE(subject->IsDeleted());
    EXPECT_EQ(Shape(), before) << "the reject gives the arrangement of before";
    EXPECT_EQ(Inconsistent(), std::vector<std::string>{}) << "after the reject";

    Project().UndoRedo(-1);
    EXPECT_EQ(Shape(), after) << "the reject is one step of the history";
}

TEST_F(SharedSubordinates, ARemovalRejectedAfterReopeningGivesTheArrangementOfBefore)
{
    // Each of two co-managers brings one subordinate, which stands in a group of its own.
    XPtr<CPosition> removed;
    InStep([&](CHierarchyEdit &hierarchy) {
        for (int i = 0; i < 2; ++i) {
            XPtr<CPosition> coManager;
            hierarchy.AddSubordinate(&coManager, Manager(), -1);
            XPtr<CPosition> own;
            hierarchy.AddSubordinate(&own, coManager.Get(), -1);
            if (i == 0)
                removed = own;
        }
        hierarchy.SetBranchStyle(Manager(), PositionStyleCode::coManagerStyle, -1);
    });
    Unid top;
    MakeUnid(Box(0), top);
    SwitchOn();
    const std::string before = ShapeOf(*Box(0));
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.DeleteBoxInCharts(removed.Get()); });
    const std::string after = ShapeOf(*Box(0));
    ASSERT_NE(after, before);

    object_stream::Host host;
    XPtr<CProject> copy = object_stream::ReopenedThroughViewerFile(host, Project());
    CTracking *reopened = CTracking::Of(copy.Get());
    ASSERT_NE(reopened, nullptr);
    auto *reopenedTop = dynamic_cast<CPosition *>(ResolveUnid(top, copy.Get()));
    ASSERT_NE(reopenedTop, nullptr);
    EXPECT_EQ(ShapeOf(*reopenedTop), after) << "reopened as saved";
    ASSERT_EQ(reopened->Items().size(), 1u);
    EXPECT_TRUE(reopened->Reject(reopened->Items().front().Get()));
    EXPECT_TRUE(reopened->IsEmpty());
    EXPECT_EQ(ShapeOf(*reopenedTop), before) << "the reject gives the arrangement of before";
    EXPECT_EQ(Inconsistencies(*reopenedTop), std::vector<std::string>{});
    copy->ClearHistory(true, true);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SharedSubordinates,
    ::testing::Values(
        Row{"RemovedBesideOneOtherGroup", 2, 1, 1, EEdit::RemoveShared},
        Row{"RemovedBesideTwoOtherGroups", 3, 1, 1, EEdit::RemoveShared},
        Row{"RemovedFromAGroupThatStays", 2, 2, 2, EEdit::RemoveShared},
        Row{"MovedOutBesideOneOtherGroup", 2, 1, 1, EEdit::MoveSharedOut},
        Row{"MovedOutFromAGroupThatStays", 2, 2, 2, EEdit::MoveSharedOut},
        Row{"BranchJoinsTwo", 2, 1, 1, EEdit::JoinBranch, 1},
        Row{"BranchOfTwoJoinsThree", 3, 1, 1, EEdit::JoinBranch, 2},
        Row{"GroupedBranchJoinsTwo", 2, 1, 1, EEdit::JoinBranch, 2, true},
        Row{"BranchJoinsTwoWithoutSharedSubordinates", 2, 0, 0, EEdit::JoinBranch, 1},
        Row{"BranchJoinsTwoSharingOneSubordinate", 2, 1, 0, EEdit::JoinBranch, 1}),
    [](const ::testing::TestParamInfo<Row> &info) { return info.param.name; });

} // namespace kvx::test::CoManagerSharedTrackTest
