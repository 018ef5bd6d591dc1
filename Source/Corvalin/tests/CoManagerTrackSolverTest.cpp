// The co-manager track solver and its guards on their own: when the solver works (the tracking
// records, or it is asked to work anyway) and that it then publishes the branch style and ends
// the pair its co-manager leaves, and otherwise changes nothing; the layout index guard of a box
// that shows several records; the branch style keeper of an assistant left outside its group.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/BranchStyleKeeper.h"
#include "Corvalin/HierarchyEdits/CoManagerTrackSolver.h"
#include "Corvalin/HierarchyEdits/LayoutIndexGuard.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace kvx::test::CoManagerTrackSolverTest {

enum class EState { Off, Suspended, On };

struct SolverRow
{
    const char *name;
    EState state;
    int options;
    bool works;
    bool endsPair;
};

class Solver : public TrackingFixture, public ::testing::WithParamInterface<SolverRow>
{
protected:
    CPosition *Scene() const { return Box(6); }
};

TEST_P(Solver, WorksWhileTheTrackingRecordsOrWhenAskedAndElseChangesNothing)
{
    const SolverRow &row = GetParam();
    // Box 6 heads a pair of co-managers.
    InStep([&](CHierarchyEdit &hierarchy) {
        hierarchy.AddSubordinate(nullptr, Scene(), -1);
        hierarchy.AddSubordinate(nullptr, Scene(), -1);
        hierarchy.SetBranchStyle(Scene(), PositionStyleCode::coManagerStyle, -1);
    });
    XPtr<CPosition> leaving(CChartTree::RealSubordinatesOf(Scene()).back());
    ASSERT_EQ(leaving->GetKind(), CPosition::pkCoManaged);
    if (row.state != EState::Off)
        SwitchOn();
    constexpr std::int32_t given = 0x35;
    const std::int32_t styleBefore = tracking->StyleValue();
    {
        CDoingScope step(&Project());
        std::optional<CTrackSuspendGuard> held;
        if (row.state == EState::Suspended)
            held.emplace(&Project());
        CCoManagerTrackSolver solver(leaving.Get(), row.options, given);
        EXPECT_EQ(solver.IsActive(), row.works);
        EXPECT_EQ(tracking->StyleValue(), row.works ? given : styleBefore)
            << "the style is published while the solver works";
        EXPECT_EQ(Scene()->CoManagerBox() == nullptr, row.endsPair)
            << "the pair the co-manager leaves ends";
        EXPECT_EQ(PositionStyleCode::IsCoManager(Scene()->BranchStyle()), !row.endsPair);
    }
    EXPECT_EQ(tracking->StyleValue(), styleBefore) << "the style is the solver's for its life";
    EXPECT_EQ(CHierarchyEdit::OwnerOf(leaving.Get()), Scene());
    EXPECT_EQ(leaving->GetKind(),
              row.endsPair ? CPosition::pkSubordinate : CPosition::pkCoManaged);
    EXPECT_TRUE(tracking->IsEmpty()) << "the pair's end is no tracked change";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Solver,
    ::testing::Values(SolverRow{"TrackingOff", EState::Off, 0, false, false},
                      SolverRow{"TrackingSuspended", EState::Suspended, 0, false, false},
                      SolverRow{"TrackingOn", EState::On, 0, true, true},
                      SolverRow{"OffButAskedToWork", EState::Off,
                                CCoManagerTrackSolver::soEvenWhenHeld, true, true},
                      SolverRow{"SuspendedButAskedToWork", EState::Suspended,
                                CCoManagerTrackSolver::soEvenWhenHeld, true, true},
                      SolverRow{"OnKeepingThePair", EState::On, CCoManagerTrackSolver::soKeepPair,
                                true, false}),
    [](const ::testing::TestParamInfo<SolverRow> &info) { return info.param.name; });

TEST_F(TrackingFixture, TheLayoutIndexGuardTakesTheMultiRecordNumberAwayForItsLife)
{
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.SetMultiRecordBox(Box(2), true, 3); });
    ASSERT_TRUE(Box(2)->Flags() & CPosition::pfMultiRecord);
    ASSERT_EQ(Box(2)->MultiRecordGroup(), 3);
    {
        CDoingScope step(&Project());
        CLayoutIndexGuard guard(Box(2), CLayoutIndexGuard::loUntracked);
        EXPECT_EQ(guard.Remembered(), 3);
        EXPECT_EQ(Box(2)->MultiRecordGroup(), -1);
        EXPECT_TRUE(Box(2)->Flags() & CPosition::pfMultiRecord) << "the box still shows several";
        CLayoutIndexGuard plain(Box(3), 0);
        EXPECT_EQ(plain.Remembered(), -1) << "a box that shows one record is left alone";
    }
    EXPECT_EQ(Box(2)->MultiRecordGroup(), 3);
    EXPECT_EQ(Box(3)->MultiRecordGroup(), -1);
}

TEST_F(TrackingFixture, TheBranchStyleKeeperPutsAnAssistantLeftOutsideBackIntoAGroup)
{
    XPtr<CPosition> assistant;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddAssistant(&assistant, Box(2), -1); });
    ASSERT_EQ(assistant->GetKind(), CPosition::pkAssistantBox);
    const std::int32_t style = assistant->ParentBox()->BranchStyle();
    ASSERT_TRUE(PositionStyleCode::IsAssistant(style));
    CPosition *leaf = Box(3);
    ASSERT_EQ(leaf->AssistantGroup(), nullptr);
    InStep([&](CHierarchyEdit &hierarchy) {
        CBranchStyleKeeper keeper(assistant.Get());
        EXPECT_EQ(keeper.Remembered(), style);
        hierarchy.MoveBoxUnder(assistant.Get(), leaf, true);
        ASSERT_EQ(assistant->ParentBox(), leaf) << "left outside an assistant group";
    });
    ASSERT_NE(leaf->AssistantGroup(), nullptr);
    EXPECT_EQ(assistant->ParentBox(), leaf->AssistantGroup());
    EXPECT_EQ(leaf->AssistantGroup()->BranchStyle(), style);
    EXPECT_EQ(assistant->GetKind(), CPosition::pkAssistantBox);

    // A box that is no assistant is left where it goes.
    InStep([&](CHierarchyEdit &hierarchy) {
        CBranchStyleKeeper keeper(Box(4));
        EXPECT_EQ(keeper.Remembered(), -1);
        hierarchy.MoveBoxUnder(Box(4), leaf, true);
    });
    EXPECT_EQ(Box(4)->ParentBox(), leaf);
}

TEST_F(TrackingFixture, AnAssistantPlacedBesideASubordinateLeavesItsGroupAlsoWhenTracked)
{
    XPtr<CPosition> assistant;
    InStep([&](CHierarchyEdit &hierarchy) { hierarchy.AddAssistant(&assistant, Box(2), -1); });
    const auto place = [&] {
        InStep([&](CHierarchyEdit &hierarchy) {
            hierarchy.MoveBoxInCharts(assistant.Get(), Box(4), CHierarchyEdit::mdAfter);
        });
        return std::make_pair(assistant->ParentBox(), assistant->GetKind());
    };
    const auto untracked = place();
    ASSERT_NE(untracked.second, CPosition::pkAssistantBox);
    Project().UndoRedo(-1);
    ASSERT_EQ(assistant->GetKind(), CPosition::pkAssistantBox);
    SwitchOn();
    EXPECT_EQ(place(), untracked) << "the tracked move places it as the untracked one does";
}

} // namespace kvx::test::CoManagerTrackSolverTest
