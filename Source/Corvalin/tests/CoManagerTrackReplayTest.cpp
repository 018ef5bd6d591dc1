// Tracked edits of co-managers replayed by the change tracking: a co-manager removed from a
// group of three or of two, moved out of a group of three or of two, a box moved in beside the
// co-managers. After the tracking undoes the edit's doings the group is the one before the
// edit (holders, kinds, member counts, branch styles, multi-record groups), after it redoes
// them the one after the edit, and after a reject the one before it again.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "TrackingChoicesFixture.h"
#include "support/ProjectComparer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::CoManagerTrackReplayTest {

/// A branch as text: each box by kind letter ("c" co-manager box, "m" co-managed, "s"
/// subordinate, "g" group) and id, its branch style when it has one, its multi-record group
/// when it shows several records, and its children.
/// A co-manager box or a group box formed again is a new one: they are shown without their
/// ids. With `flat`, demote groups are shown by their members alone.
std::string ShapeOf(CPosition &box, bool flat)
{
    static const char *const letters[] = {"?", "c", "m", "a", "s", "r", "g"};
    const int kind = box.GetKind();
    std::string text = kind >= 0 && kind <= 6 ? letters[kind] : "?";
    if (kind != CPosition::pkCoManager && kind != CPosition::pkGroupBox)
        text += std::to_string(box.GetId());
    if (box.BranchStyle() != 0)
        text += "/" + std::to_string(box.BranchStyle());
    if (box.Flags() & CPosition::pfMultiRecord)
        text += "*" + std::to_string(box.MultiRecordGroup());
    if (box.Children().empty())
        return text;
    text += "[";
    for (const XPtr<CPosition> &child : box.Children()) {
        std::string shown = ShapeOf(*child, flat);
        if (flat && (child->Flags() & CPosition::pfDemoteGroup) && shown.back() == ']')
            shown = shown.substr(shown.find('[') + 1, shown.size() - shown.find('[') - 2);
        text += (text.back() == '[' ? "" : " ") + shown;
    }
    return text + "]";
}

/// The tree of every chart, one after the other.
std::string ChartsShape(const std::vector<CDataUnknown *> &charts, CPosition &top, bool flat)
{
    std::string text;
    for (CDataUnknown *chart : charts) {
        CPosition *twin = top.FindTwin(chart);
        text += (twin ? ShapeOf(*twin, flat) : std::string("-")) + "\n";
    }
    return text;
}

enum class EEdit { Remove, MoveOut, MoveIn };

struct Row
{
    const char *name;
    int coManagers; ///< the co-managers of the group before the edit
    EEdit edit;
    int which; ///< the co-manager removed or moved out, the one moved in beside; -1 a shared
               ///< subordinate
    /// Whether the box comes back in a demote group formed anew: the group of a shared
    /// subordinate went with it, and the box's return forms it again (a new group box).
    bool newGroup = false;
};

class Replay : public TrackingChoicesFixture, public ::testing::WithParamInterface<Row>
{
protected:
    CPosition *Scene() const { return Box(6); }
    std::vector<CPosition *> CoManaged() const { return CChartTree::RealSubordinatesOf(Scene()); }
    std::string Shape() const { return ChartsShape(Charts(), *Box(0), false); }
    std::string FlatShape() const { return ChartsShape(Charts(), *Box(0), true); }
    /// The boxes and records now against `recorded`; empty when they agree.
    std::vector<std::string> Against(const CProjectRecording &recorded)
    {
        CComparerPairing pairing;
        pairing.classes = {ciPosition, ciRecord};
        pairing.through = {{ciRecord, ciPosition, -1}};
        return CProjectComparer::Differences(recorded, CProjectRecording::Take(Project()),
                                             pairing);
    }
    void ExpectBefore(const Row &row, const std::string &before, const std::string &flatBefore,
                      const CProjectRecording &recorded, const char *what)
    {
        EXPECT_EQ(FlatShape(), flatBefore) << what << " gives every box back to its holder";
        EXPECT_EQ(Shape(), before) << what << " gives the group of before the edit";
        if (!row.newGroup) {
            EXPECT_EQ(Against(recorded), std::vector<std::string>{}) << what;
        }
    }
};

TEST_P(Replay, UndoRedoAndRejectGiveTheGroupOfBeforeAndAfterTheEdit)
{
    const Row &row = GetParam();
    // Box 6 gets its co-managers; the first of them has two subordinates of its own, which the
    // group shares. A box elsewhere waits to be moved in.
    XPtr<CPosition> first;
    XPtr<CPosition> outside;
    XPtr<CPosition> shared;
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.AddSubordinate(&first, Scene(), -1);
        hierarchy.AddSubordinate(&shared, first.Get(), -1);
        hierarchy.AddSubordinate(nullptr, first.Get(), -1);
        for (int i = 1; i < row.coManagers; ++i)
            hierarchy.AddSubordinate(nullptr, Scene(), -1);
        hierarchy.SetBranchStyle(Scene(), PositionStyleCode::coManagerStyle, -1);
        hierarchy.AddSubordinate(&outside, Box(1), -1);
    });
    ASSERT_EQ(CoManaged().size(), static_cast<std::size_t>(row.coManagers));
    ASSERT_NE(Scene()->CoManagerBox(), nullptr);
    XPtr<CPosition> subject(row.edit == EEdit::MoveIn   ? outside.Get()
                            : row.which < 0 ? shared.Get()
                                            : CoManaged().at(row.which));
    XPtr<CPosition> beside(CoManaged().at(row.which < 0 ? 0 : row.which));
    SwitchOn();
    const std::string before = Shape();
    const std::string flatBefore = FlatShape();
    const CProjectRecording recordedBefore = CProjectRecording::Take(Project());
    InStep([&](CHierarchyEdit &hierarchy) {
        switch (row.edit) {
        case EEdit::Remove:
            hierarchy.DeleteBoxInCharts(subject.Get());
            break;
        case EEdit::MoveOut:
            hierarchy.MoveBoxInCharts(subject.Get(), Box(1), CHierarchyEdit::mdUnder);
            break;
        case EEdit::MoveIn:
            hierarchy.MoveBoxInCharts(subject.Get(), beside.Get(), CHierarchyEdit::mdAfter);
            break;
        }
    });
    const std::string after = Shape();
    const CProjectRecording recordedAfter = CProjectRecording::Take(Project());
    ASSERT_NE(after, before);
    ASSERT_EQ(tracking->Items().size(), 1u);
    const std::vector<CTrackDoing *> doings = Newest()->Doings();
    ASSERT_FALSE(doings.empty());

    {
        CDoingScope step(&Project());
        for (auto at = doings.rbegin(); at != doings.rend(); ++at)
            EXPECT_TRUE((*at)->UndoStep());
    }
    ExpectBefore(row, before, flatBefore, recordedBefore, "the tracking's undo");

    {
        CDoingScope step(&Project());
        for (CTrackDoing *doing : doings)
            EXPECT_TRUE(doing->RedoStep());
    }
    EXPECT_EQ(Shape(), after) << "the tracking's redo gives the group of after the edit";
    EXPECT_EQ(Against(recordedAfter), std::vector<std::string>{});

    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_TRUE(tracking->IsEmpty());
    EXPECT_FALSE(subject->IsDeleted());
    ExpectBefore(row, before, flatBefore, recordedBefore, "the reject");

    Project().UndoRedo(-1);
    EXPECT_EQ(Shape(), after) << "the reject is one step of the history";
}

INSTANTIATE_TEST_SUITE_P(Rows, Replay,
                         ::testing::Values(Row{"RemoveOneOfThree", 3, EEdit::Remove, 1},
                                           Row{"RemoveTheSharingOneOfThree", 3, EEdit::Remove, 0},
                                           Row{"RemoveOneOfTwo", 2, EEdit::Remove, 1},
                                           Row{"RemoveTheSharingOneOfTwo", 2, EEdit::Remove, 0},
                                           Row{"MoveOneOutOfThree", 3, EEdit::MoveOut, 2},
                                           Row{"MoveOneOutOfTwo", 2, EEdit::MoveOut, 1},
                                           Row{"MoveInBesideTwo", 2, EEdit::MoveIn, 0},
                                           Row{"RemoveASharedSubordinate", 2, EEdit::Remove, -1, true},
                                           Row{"MoveASharedSubordinateOut", 2, EEdit::MoveOut, -1,
                                               true}),
                         [](const ::testing::TestParamInfo<Row> &info) {
                             return info.param.name;
                         });

// ---- a plain demote group of two ----

class PlainGroup : public TrackingChoicesFixture, public ::testing::WithParamInterface<EEdit>
{};

TEST_P(PlainGroup, ABoxTakenOutOfAGroupThatGoesWithItComesBackOnReject)
{
    // Box 6 gathers its two subordinates in a demote group, which goes when one of them does.
    CPosition *owner = Box(6);
    XPtr<CPosition> subject;
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.AddSubordinate(&subject, owner, -1);
        hierarchy.AddSubordinate(nullptr, owner, -1);
        hierarchy.SetDemoteGroup(owner, true, CHierarchyEdit::keepStyle, -1, true);
    });
    ASSERT_EQ(subject->ParentBox()->GetKind(), CPosition::pkGroupBox);
    SwitchOn();
    const std::string before = ChartsShape(Charts(), *Box(0), true);
    InStep([&](CHierarchyEdit &hierarchy) {
        if (GetParam() == EEdit::Remove)
            hierarchy.DeleteBoxInCharts(subject.Get());
        else
            hierarchy.MoveBoxInCharts(subject.Get(), Box(1), CHierarchyEdit::mdUnder);
    });
    ASSERT_FALSE(owner->Flags() & CPosition::pfHasGroups) << "the group went with the box";
    ASSERT_EQ(tracking->Items().size(), 1u);
    EXPECT_TRUE(tracking->Reject(Newest()));
    EXPECT_FALSE(subject->IsDeleted());
    EXPECT_EQ(CHierarchyEdit::OwnerOf(subject.Get()), owner);
    EXPECT_EQ(ChartsShape(Charts(), *Box(0), true), before)
        << "the box is back beside the other member of its group";
}

INSTANTIATE_TEST_SUITE_P(Edits, PlainGroup, ::testing::Values(EEdit::Remove, EEdit::MoveOut),
                         [](const ::testing::TestParamInfo<EEdit> &info) {
                             return info.param == EEdit::Remove ? "Removed" : "MovedOut";
                         });

} // namespace kvx::test::CoManagerTrackReplayTest
