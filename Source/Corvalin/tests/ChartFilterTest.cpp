// The chart's filter: one pass gives every box its state, through the flat walk or the
// branch-keeping walk; a pass that finds nothing leaves every box not matching.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFilter.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Formulas/ChartFilterApplier.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace kvx::test::ChartFilterTest {

constexpr std::uint32_t stateBits = 0x70;

XPtr<CExpression> RecordLevelIs(double level)
{
    XVariant constant;
    constant.SetAmount(level);
    expression::IExprNodePtr variable(
        new expression::CExprVarNode(u"ABSLEVEL", expression::rvNumber));
    expression::IExprNodePtr number(new expression::CExprConstNode(constant, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(variable.Get(), number.Get(), expression::boEqual));
    return XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
}

class ChartFilterFixture : public ProjectTeardownFixture
{
protected:
    void Build(int boxes, COrgGenerator::EShape shape = COrgGenerator::EShape::Organisation)
    {
        generator = std::make_unique<COrgGenerator>(Project(), boxes);
        generator->SetShape(shape);
        generator->SetWithPersons(false);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        ASSERT_TRUE(chart);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    static std::uint32_t State(CPosition *box) { return box->Flags() & stateBits; }
    static int RecordLevel(CPosition *box)
    {
        int level = 0;
        for (CPosition *up = box; up && up->IsRecordBox(); up = up->ParentBoxSkippingGroup())
            ++level;
        return level;
    }
    /// How many record boxes of the first chart have each state.
    std::map<std::uint32_t, int> States() const
    {
        std::map<std::uint32_t, int> count;
        for (CPosition *box : generator->Boxes())
            ++count[State(box)];
        return count;
    }

    std::unique_ptr<COrgGenerator> generator;
    CChart *chart = nullptr;
};

TEST_F(ChartFilterFixture, TheFlatWalkShowsTheMatchesAndMarksTheOthers)
{
    Build(40);
    CPosition *root = COrgGenerator::RootOf(chart);
    struct Row
    {
        const char *what;
        std::uint32_t flags;
        std::uint32_t notMatching;
    };
    const Row rows[] = {{"plain", 0, 0x20}, {"muted", CChartFilter::ffMutedState, 0x60}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        chart->SetFilter(RecordLevelIs(2).Get(), row.flags);
        EXPECT_TRUE(chart->RefreshFilter());
        for (CPosition *box : generator->Boxes())
            EXPECT_EQ(State(box), RecordLevel(box) == 2 ? 0u : row.notMatching);
        EXPECT_EQ(State(root), 0u) << "the root is no box of the filter";
    }
}

TEST_F(ChartFilterFixture, AFilterThatMatchesNothingLeavesEveryBoxNotMatching)
{
    Build(40);
    chart->SetFilter(RecordLevelIs(99).Get(), CChartFilter::ffMutedState);
    EXPECT_FALSE(kvxutils::ApplyChartFilter(chart, chart->Filter()));
    EXPECT_FALSE(chart->RefreshFilter());
    EXPECT_EQ(States(), (std::map<std::uint32_t, int>{{0x20, 40}}));
    // Without a filter every box is shown again.
    chart->SetFilter(nullptr, 0);
    EXPECT_FALSE(chart->RefreshFilter());
    EXPECT_EQ(States(), (std::map<std::uint32_t, int>{{0, 40}}));
    EXPECT_FALSE(kvxutils::ApplyChartFilter(nullptr, nullptr));
}

TEST_F(ChartFilterFixture, AnEmptyConditionShowsEverythingEvenWhenBranchesAreKept)
{
    Build(40);
    chart->SetFilter(RecordLevelIs(99).Get(), 0);
    chart->RefreshFilter();
    XPtr<CExpression> empty(new CExpression);
    chart->SetFilter(empty.Get(), CChartFilter::ffKeepBranches);
    EXPECT_TRUE(chart->RefreshFilter());
    EXPECT_EQ(States(), (std::map<std::uint32_t, int>{{0, 40}}));
}

TEST_F(ChartFilterFixture, KeepingBranchesShowsThePathToEachMatchAndHidesBranchesWithout)
{
    Build(60);
    // One deep box matches: every box of level 3 under the first subordinate of the top box.
    chart->SetFilter(RecordLevelIs(3).Get(), CChartFilter::ffKeepBranches);
    EXPECT_TRUE(chart->RefreshFilter());
    for (CPosition *box : generator->Boxes()) {
        SCOPED_TRACE(box->GetId());
        const int level = RecordLevel(box);
        bool matchBelow = false;
        std::vector<CPosition *> open{box};
        while (!open.empty() && !matchBelow) {
            CPosition *at = open.back();
            open.pop_back();
            if (at != box && at->IsRecordBox() && RecordLevel(at) == 3)
                matchBelow = true;
            for (const XPtr<CPosition> &child : at->Children())
                open.push_back(child.Get());
        }
        if (level == 3)
            EXPECT_EQ(State(box), 0u);
        else if (matchBelow)
            EXPECT_EQ(State(box), 0x20u) << "on the way to a match";
        else
            EXPECT_EQ(State(box), 0x10u) << "a branch without a match";
    }
}

// A manager in the co-manager style: its subordinates become co-managed boxes (kind 2) beside
// their group node (kind 1), which holds the boxes they share. When the node or one of the
// co-managed boxes stays shown, the node and all of them are shown together.
TEST_F(ChartFilterFixture, KeptBranchesShowACoManagerGroupWhole)
{
    Build(40);
    CPosition *manager = nullptr;
    for (CPosition *box : generator->Boxes()) {
        const std::vector<CPosition *> below = CChartTree::RealSubordinatesOf(box);
        bool leaves = below.size() >= 2;
        for (CPosition *child : below)
            leaves = leaves && CChartTree::RealSubordinatesOf(child).empty();
        if (box->ParentBoxSkippingGroup() && leaves) {
            manager = box;
            break;
        }
    }
    ASSERT_TRUE(manager);
    XPtr<CPosition> shared;
    {
        CDoingScope step(&Project());
        CHierarchyEdit edit(*generator->Hierarchy());
        edit.SetBranchStyle(manager, PositionStyleCode::coManagerStyle, -1);
        edit.AddSubordinate(&shared, CChartTree::RealSubordinatesOf(manager).front(), -1);
    }
    CPosition *group = manager->CoManagerBox();
    ASSERT_TRUE(group && shared);
    ASSERT_EQ(group->GetKind(), CPosition::pkCoManager);
    std::vector<CPosition *> coManaged;
    for (const XPtr<CPosition> &child : manager->Children())
        if (child->GetKind() == CPosition::pkCoManaged)
            coManaged.push_back(child.Get());
    ASSERT_GE(coManaged.size(), 2u);
    const int coManagedLevel = coManaged.front()->Record()->GetLevel();
    const int sharedLevel = shared->Record()->GetLevel();
    ASSERT_NE(coManagedLevel, sharedLevel);

    struct Row
    {
        const char *what;
        int level;
        std::uint32_t coManagedState;
        std::uint32_t sharedState;
    };
    // Only the shared box matches: the co-managed boxes, with nothing matching of their own,
    // are shown as not matching. Only the co-managed boxes match: the group node stays shown
    // though nothing below it does.
    const Row rows[] = {{"the shared box matches", sharedLevel, 0x20, 0},
                        {"the co-managed boxes match", coManagedLevel, 0, 0x10}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        chart->SetFilter(RecordLevelIs(row.level).Get(), CChartFilter::ffKeepBranches);
        EXPECT_TRUE(chart->RefreshFilter());
        EXPECT_EQ(State(group), 0u);
        EXPECT_EQ(State(shared.Get()), row.sharedState);
        for (CPosition *box : coManaged)
            EXPECT_EQ(State(box), row.coManagedState) << box->GetId();
        EXPECT_EQ(State(manager), 0x20u) << "on the way";
    }
}

// Every walk over the chain, the organisation's build, the filter's passes and the project's
// teardown, takes its own stack rather than one frame per level.
TEST_F(ChartFilterFixture, AChainDeeperThanARecursionCouldGoFilters)
{
    constexpr int depth = 100000;
    Build(depth, COrgGenerator::EShape::Chain);
    ASSERT_TRUE(generator->Boxes().back()->Children().empty());

    // A condition that matches nothing: every branch is walked to its end and hidden, so the
    // pass answers no match and the chart marks every box not matching.
    XPtr<CExpression> never = CExpression::New(false);
    chart->SetFilter(never.Get(), CChartFilter::ffKeepBranches);
    EXPECT_FALSE(kvxutils::ApplyChartFilter(chart, chart->Filter()));
    EXPECT_EQ(States(), (std::map<std::uint32_t, int>{{0x10, depth}}));
    EXPECT_FALSE(chart->RefreshFilter());
    EXPECT_EQ(States(), (std::map<std::uint32_t, int>{{0x20, depth}}));

    // Each walk over the whole chain, with the flag words that choose it.
    XPtr<CExpression> always = CExpression::New(true);
    struct Row
    {
        const char *what;
        CExpression *condition;
        std::uint32_t flags;
        std::uint32_t state;
    };
    const Row rows[] = {{"kept, all match", always.Get(), CChartFilter::ffKeepBranches, 0},
                        {"flat, none match", never.Get(), 0, 0x20},
                        {"flat muted, none match", never.Get(), CChartFilter::ffMutedState, 0x60},
                        {"flat, all match", always.Get(), 0, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        chart->SetFilter(row.condition, row.flags);
        EXPECT_EQ(kvxutils::ApplyChartFilter(chart, chart->Filter()),
                  row.condition == always.Get());
        EXPECT_EQ(States(), (std::map<std::uint32_t, int>{{row.state, depth}}));
    }
}

} // namespace kvx::test::ChartFilterTest
