// Edits that arrange boxes differently while change tracking records: a manager added above
// a co-manager and an assistant moved to another manager. Tracked, they end in the tree the
// untracked edit makes, as one tracked change of the right kind whose doings hold the plain
// addition and moves; undo gives the tree before back, with no tracked change left.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Tracking/TrackDoing.h"
#include "Corvalin/Tracking/TrackItem.h"
#include "Corvalin/Tracking/TrackKinds.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XIterator.h"
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kvx::test::TrackedArrangementTest {

namespace tk = track_kind;
constexpr int added = tk::tkBoxAdded;
constexpr int moved = tk::tkBoxMoved;
constexpr int removed = tk::tkBoxRemoved;

/// A branch as text, each box by its label, children in brackets.
std::string BranchText(CPosition &box, std::string (*label)(CPosition &))
{
    std::string text = label(box);
    if (box.Children().empty())
        return text;
    text += "[";
    for (const XPtr<CPosition> &child : box.Children())
        text += (text.back() == '[' ? "" : " ") + BranchText(*child, label);
    return text + "]";
}

/// By kinds: "c" co-manager box, "m" co-managed, "a" assistant, "s" subordinate, "g" group
/// (with its branch style when it has one).
std::string KindLabel(CPosition &box)
{
    static const char *const letters[] = {"?", "c", "m", "a", "s", "r", "g"};
    const int kind = box.GetKind();
    std::string label = kind >= 0 && kind <= 6 ? letters[kind] : "?";
    if (kind == CPosition::pkGroupBox && box.BranchStyle() != 0)
        label += std::to_string(box.BranchStyle());
    return label;
}

/// By ids, so that undo is seen to give back the very boxes.
std::string IdLabel(CPosition &box)
{
    return std::to_string(box.GetId());
}

class TrackedArrangement : public TrackingFixture
{
public:
    /// The scene's branch in every chart, charts apart by "|".
    std::string Scene(std::string (*label)(CPosition &)) const
    {
        std::string text;
        for (CDataUnknown *chart : Charts())
            text += (text.empty() ? "" : "|") + BranchText(*scene->FindTwin(chart), label);
        return text;
    }
    std::string Ids() const { return Scene(&IdLabel); }
    std::string Shapes() const { return Scene(&KindLabel); }
    int RecordCount() const
    {
        XPtr<XIterator> records;
        Hierarchy().GetRecords(&records);
        XPtr<XObj> element;
        int count = 0;
        while (records && records->Next(element))
            ++count;
        return count;
    }
    /// A new subordinate of the top box, with `count` new subordinates of its own.
    CPosition *AddBranch(CHierarchyEdit &edit, CPosition *under, int count)
    {
        XPtr<CPosition> made;
        edit.AddSubordinate(&made, under, -1);
        for (int i = 0; i < count; ++i)
            edit.AddSubordinate(nullptr, made.Get(), -1);
        return made.Get();
    }

    /// The box all of a row's boxes are made below.
    CPosition *scene = nullptr;
};

using EditMaker =
    std::function<std::function<void(CHierarchyEdit &)>(TrackedArrangement &, CHierarchyEdit &)>;

struct ArrangementRow
{
    const char *name;
    /// Builds the boxes below the scene; answers the edit to make on them.
    EditMaker build;
    /// The scene's shape after the edit, in each of the two charts.
    const char *shapeAfter;
    /// The kind of the tracked change; 0: none.
    int kind;
    /// The tracked change's doings of a kind, in order (each box once in each chart).
    std::vector<int> doings;
    /// How many tracked changes the edit makes (each box moved by MoveChildren is one).
    std::size_t changes = 1;
};

void PrintTo(const ArrangementRow &row, std::ostream *out)
{
    *out << row.name;
}

class TrackedArrangements : public TrackedArrangement,
                            public ::testing::WithParamInterface<ArrangementRow>
{};

TEST_P(TrackedArrangements, EndAsUntrackedAndUndoBack)
{
    const ArrangementRow &row = GetParam();
    std::function<void(CHierarchyEdit &)> edit;
    InStep([&](CHierarchyEdit &hierarchy) {
        XPtr<CPosition> made;
        hierarchy.AddSubordinate(&made, Box(0), -1);
        scene = made.Get();
        edit = row.build(*this, hierarchy);
    });
    ASSERT_NE(scene, nullptr);
    const std::string idsBefore = Ids();
    const std::string shapeBefore = Shapes();
    const int recordsBefore = RecordCount();

    InStep(edit);
    EXPECT_EQ(Shapes(), row.shapeAfter) << "untracked";
    EXPECT_TRUE(tracking->IsEmpty());
    const int recordsUntracked = RecordCount();
    Project().UndoRedo(-1);
    ASSERT_EQ(Ids(), idsBefore);

    SwitchOn();
    InStep(edit);
    EXPECT_EQ(Shapes(), row.shapeAfter) << "tracked";
    EXPECT_EQ(RecordCount(), recordsUntracked) << "no stand-in record is left behind";
    if (row.kind == 0) {
        EXPECT_TRUE(tracking->IsEmpty()) << "only arrangement: nothing to track";
    } else {
        ASSERT_EQ(tracking->Items().size(), row.changes);
        for (const XPtr<CTrackItem> &change : tracking->Items())
            EXPECT_EQ(change->GetFlags(), row.kind);
        const CTrackItem &item = *tracking->Items().front();
        std::vector<int> kinds = KindsOf(item);
        kinds.erase(std::remove(kinds.begin(), kinds.end(), 0), kinds.end());
        EXPECT_EQ(kinds, row.doings);
    }

    Project().UndoRedo(-1);
    EXPECT_EQ(Ids(), idsBefore) << "undo gives the tree before back";
    EXPECT_EQ(Shapes(), shapeBefore);
    EXPECT_EQ(RecordCount(), recordsBefore);
    EXPECT_TRUE(tracking->IsEmpty());
}

/// The scene's subordinates become co-managers of one another; answers the first of them.
CPosition *MakeCoManagers(TrackedArrangement &f, CHierarchyEdit &edit, int count)
{
    for (int i = 0; i < count; ++i)
        edit.AddSubordinate(nullptr, f.scene, -1);
    edit.SetBranchStyle(f.scene, PositionStyleCode::coManagerStyle, -1);
    for (CPosition *box : CChartTree::RealSubordinatesOf(f.scene)) {
        if (box->GetKind() == CPosition::pkCoManaged)
            return box;
    }
    return nullptr;
}

/// A manager added above the first of `count` co-managers.
EditMaker ManagerAboveCoManagers(int count)
{
    return [count](TrackedArrangement &f, CHierarchyEdit &edit) {
        CPosition *coManaged = MakeCoManagers(f, edit, count);
        EXPECT_NE(coManaged, nullptr);
        return std::function<void(CHierarchyEdit &)>(
            [coManaged](CHierarchyEdit &e) { e.AddManager(nullptr, coManaged, -1); });
    };
}

/// One of `assistants` assistants of a box with `fromSubordinates` subordinates moves to a
/// box with `toSubordinates` subordinates.
EditMaker AssistantMove(int assistants, int fromSubordinates, int toSubordinates)
{
    return [=](TrackedArrangement &f, CHierarchyEdit &edit) {
        CPosition *from = f.AddBranch(edit, f.scene, fromSubordinates);
        CPosition *to = f.AddBranch(edit, f.scene, toSubordinates);
        XPtr<CPosition> moving;
        edit.AddAssistant(&moving, from, -1);
        for (int i = 1; i < assistants; ++i)
            edit.AddAssistant(nullptr, from, -1);
        CPosition *box = moving.Get();
        return std::function<void(CHierarchyEdit &)>(
            [box, to](CHierarchyEdit &e) { e.MoveBoxInCharts(box, to, CHierarchyEdit::mdUnder); });
    };
}

/// A box with `count` subordinates gathered in a demote group below the scene; answers it.
CPosition *GroupedBranch(TrackedArrangement &f, CHierarchyEdit &edit, int count)
{
    CPosition *owner = f.AddBranch(edit, f.scene, count);
    edit.SetDemoteGroup(owner, true, CHierarchyEdit::keepStyle, -1, true);
    return owner;
}

EditMaker IntoAnotherGroupOfItsOwner()
{
    return [](TrackedArrangement &f, CHierarchyEdit &edit) {
        CPosition *owner = GroupedBranch(f, edit, 2);
        CPosition *box = CChartTree::RealSubordinatesOf(owner).front()->Children().front().Get();
        XPtr<CPosition> group;
        edit.MakeDemoteGroupBox(&group, owner, -1);
        CPosition *into = group.Get();
        return std::function<void(CHierarchyEdit &)>(
            [box, into](CHierarchyEdit &e) { e.MoveBoxUnder(box, into, true); });
    };
}

EditMaker RemovalThatEndsAGroup()
{
    return [](TrackedArrangement &f, CHierarchyEdit &edit) {
        CPosition *owner = GroupedBranch(f, edit, 2);
        CPosition *box = CChartTree::RealSubordinatesOf(owner).front()->Children().front().Get();
        return std::function<void(CHierarchyEdit &)>(
            [box](CHierarchyEdit &e) { e.DeleteBoxInCharts(box); });
    };
}

/// All subordinates of a box with two groups of their own styles move under a box with one.
EditMaker GroupsMovedUnderAnotherBox()
{
    return [](TrackedArrangement &f, CHierarchyEdit &edit) {
        CPosition *box = GroupedBranch(f, edit, 2);
        edit.SetBranchStyle(CChartTree::RealSubordinatesOf(box).front(), 3, -1);
        XPtr<CPosition> second;
        edit.MakeDemoteGroupBox(&second, box, -1);
        edit.SetBranchStyle(second.Get(), 5, -1);
        edit.AddSubordinate(nullptr, box, -1);
        CPosition *target = f.AddBranch(edit, f.scene, 1);
        return std::function<void(CHierarchyEdit &)>([box, target](CHierarchyEdit &e) {
            e.MoveChildren(box, target, CHierarchyEdit::mdUnder);
        });
    };
}

INSTANTIATE_TEST_SUITE_P(
    Arrangement, TrackedArrangements,
    ::testing::Values(ArrangementRow{"IntoAnotherGroupOfItsOwner",
                                     IntoAnotherGroupOfItsOwner(),
                                     "s[s[g[s] g[s]]]|s[s[g[s] g[s]]]",
                                     0,
                                     {}},
                      ArrangementRow{"RemovalThatEndsAGroup",
                                     RemovalThatEndsAGroup(),
                                     "s[s[s]]|s[s[s]]",
                                     tk::tkBoxRemoved,
                                     {removed, removed}},
                      ArrangementRow{"GroupsMovedUnderAnotherBox",
                                     GroupsMovedUnderAnotherBox(),
                                     "s[s s[g[s] g3[s s] g5[s]]]|s[s s[g[s] g3[s s] g5[s]]]",
                                     tk::tkBoxMoved,
                                     {moved, removed, moved, removed},
                                     3}),
    [](const ::testing::TestParamInfo<ArrangementRow> &info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Boxes, TrackedArrangements,
    ::testing::Values(ArrangementRow{"ManagerAboveTwoCoManagers",
                                     ManagerAboveCoManagers(2),
                                     "s[c[g20[s s]] m]|s[c[g20[s s]] m]",
                                     tk::tkBoxAdded,
                                     {tk::tkPersonAdded, tk::tkPersonAssigned, added, added, moved,
                                      removed, moved, removed, moved, removed, moved, removed}},
                      ArrangementRow{"ManagerAboveThreeCoManagers",
                                     ManagerAboveCoManagers(3),
                                     "s[c[g20[s s s]] m]|s[c[g20[s s s]] m]",
                                     tk::tkBoxAdded,
                                     {tk::tkPersonAdded, tk::tkPersonAssigned, added, added, moved,
                                      removed, moved, removed, moved, removed, moved, removed,
                                      moved, removed, moved, removed}},
                      ArrangementRow{"OnlyAssistantToAnotherManager",
                                     AssistantMove(1, 1, 1),
                                     "s[s[s] s[g21[a] s]]|s[s[s] s[g21[a] s]]",
                                     tk::tkBoxMoved,
                                     {added, added, moved, removed, moved, removed}},
                      ArrangementRow{"OneOfTwoAssistantsToALeaf",
                                     AssistantMove(2, 2, 0),
                                     "s[s[g21[a] s s] s[g21[a]]]|s[s[g21[a] s s] s[g21[a]]]",
                                     tk::tkBoxMoved,
                                     {added, added, moved, removed, moved, removed}}),
    [](const ::testing::TestParamInfo<ArrangementRow> &info) { return info.param.name; });

} // namespace kvx::test::TrackedArrangementTest
