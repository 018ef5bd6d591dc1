// The recount of branch counts after a step that only moves boxes: at the step's end the
// project recounts only the boxes the move touched (the chains from the old and the new
// manager up to the top, and the moved boxes), and every box of both charts then holds what a
// full recalculation gives, after the move, its undo and its redo, for moves in one branch,
// across the top, into a co-manager group and into an assistant group.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/BranchRecount.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvx::test::BranchRecountTest {

namespace {

constexpr int boxCount = 400;

/// Every box of the chart with its value of each field, by the box's address.
using Counts = std::map<const CPosition *, std::vector<double>>;

} // namespace

class BranchRecount : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), boxCount);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        // Every box counted, and the same count without the assistants.
        counted.push_back(BranchCount(0));
        counted.push_back(BranchCount(1));
        ASSERT_TRUE(counted[0] && counted[1]);
        CDoingScope step(&Project());
        for (CDataUnknown *chart : generator->Charts())
            ASSERT_NE(dynamic_cast<CChart *>(chart), nullptr);
        for (CDataUnknown *chart : generator->Charts())
            static_cast<CChart *>(chart)->RecalcAggregates();
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// A formula field counting each box's branch, assistants left out for mode 1.
    CFieldDef *BranchCount(int assistantsMode)
    {
        XPtr<XChFieldDef> made;
        {
            CDoingScope step(&Project());
            Project().NewFieldDef(&made, -1);
        }
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mOption2);
        formula.m_function = ThreeLetterCode("cnt");
        formula.m_scope = ThreeLetterCode("brn");
        formula.m_option2 = assistantsMode;
        CDoingScope step(&Project());
        field->SetProp(&formula);
        return field;
    }

    Counts CountsIn(CDataUnknown *chartObject) const
    {
        Counts counts;
        auto *chart = static_cast<CChart *>(chartObject);
        CChartTree::ForEachBox(
            chart->MainRootBox(),
            [&](CPosition &box) {
                if (!box.IsRecordBox())
                    return;
                std::vector<double> &values = counts[&box];
                for (CFieldDef *field : counted) {
                    CFieldVal *held = box_field_value::ValueOf(&box, field);
                    values.push_back(held ? held->StoredValue().GetDouble() : -1);
                }
            },
            false, false);
        return counts;
    }

    /// Every chart's counts as the step's end left them, against a full recalculation.
    void ExpectFullCounts(const std::string &when)
    {
        for (CDataUnknown *chartObject : generator->Charts()) {
            auto *chart = static_cast<CChart *>(chartObject);
            const Counts recounted = CountsIn(chart);
            chart->RecalcAggregates();
            const Counts full = CountsIn(chart);
            ASSERT_EQ(recounted.size(), full.size()) << when;
            int differing = 0;
            for (const auto &[box, values] : full) {
                const auto found = recounted.find(box);
                if (found == recounted.end() || found->second != values)
                    ++differing;
            }
            EXPECT_EQ(differing, 0) << when << ": boxes whose recount is not the full count";
            // The full recalculation keeps the chart ready for the next recount.
            EXPECT_FALSE(chart->FormulaRecountBasis().empty()) << when;
        }
    }

    /// Each record box of every chart with the box it stands under.
    using Tree = std::map<const CPosition *, const CPosition *>;
    Tree TreeOf() const
    {
        Tree tree;
        for (CPosition *box : generator->RecordBoxesOfEveryChart())
            tree[box] = box->ParentBox();
        return tree;
    }

    CPosition *Box(std::size_t at) const { return generator->Boxes().at(at); }
    /// The first box of the home chart whose branch holds `least` to `most` boxes and that
    /// does not stand in `outside`'s branch or above it.
    CPosition *BranchOf(int least, int most, CPosition *outside = nullptr) const
    {
        const auto sizes = generator->BranchSizes();
        for (CPosition *box : generator->Boxes()) {
            const int size = sizes.at(box);
            bool related = false;
            for (CPosition *up = outside; up && !related; up = up->ParentBox())
                related = up == box;
            for (CPosition *up = box; outside && up && !related; up = up->ParentBox())
                related = up == outside;
            if (size >= least && size <= most && box != Box(0) && !related)
                return box;
        }
        return nullptr;
    }
    CPosition *Leaf(CPosition *outside) const { return BranchOf(1, 1, outside); }
    /// The last leaf of the home chart outside `outside`'s branch and chain: far from it, in
    /// another branch below the top.
    CPosition *FarLeaf(CPosition *outside) const
    {
        const auto sizes = generator->BranchSizes();
        const std::vector<CPosition *> &boxes = generator->Boxes();
        for (auto at = boxes.rbegin(); at != boxes.rend(); ++at) {
            bool related = false;
            for (CPosition *up = *at; up && !related; up = up->ParentBox())
                related = up == outside;
            for (CPosition *up = outside; up && !related; up = up->ParentBox())
                related = up == *at;
            if (sizes.at(*at) == 1 && !related)
                return *at;
        }
        return nullptr;
    }

    std::unique_ptr<COrgGenerator> generator;
    std::vector<CFieldDef *> counted;
};

TEST_F(BranchRecount, EveryCountAfterAMoveItsUndoAndItsRedoIsTheFullCount)
{
    struct MoveCase
    {
        const char *name;
        /// Run as a step of its own before the move; may be empty.
        std::function<void(CHierarchyEdit &)> prepare;
        std::function<void(CHierarchyEdit &)> move;
    };
    CPosition *sharedTop = nullptr; // the co-managers' parent
    CPosition *assistant = nullptr;
    const std::vector<MoveCase> cases{
        {"a branch under a leaf of another branch",
         {},
         [&](CHierarchyEdit &edit) {
             CPosition *branch = BranchOf(5, 40);
             ASSERT_NE(branch, nullptr);
             ASSERT_EQ(edit.MoveBoxUnder(branch, FarLeaf(branch), true),
                       CHierarchyEdit::EMove::Moved);
         }},
        {"a deep leaf under the top",
         {},
         [&](CHierarchyEdit &edit) {
             ASSERT_EQ(edit.MoveBoxUnder(Box(boxCount - 1), Box(0), true),
                       CHierarchyEdit::EMove::Moved);
         }},
        {"a large branch under a leaf",
         {},
         [&](CHierarchyEdit &edit) {
             CPosition *branch = BranchOf(60, 150);
             ASSERT_NE(branch, nullptr);
             ASSERT_EQ(edit.MoveBoxUnder(branch, FarLeaf(branch), true),
                       CHierarchyEdit::EMove::Moved);
         }},
        {"two branches in one step",
         {},
         [&](CHierarchyEdit &edit) {
             CPosition *first = BranchOf(3, 20);
             ASSERT_NE(first, nullptr);
             ASSERT_EQ(edit.MoveBoxUnder(first, FarLeaf(first), true),
                       CHierarchyEdit::EMove::Moved);
             CPosition *second = BranchOf(3, 20, first);
             ASSERT_NE(second, nullptr);
             ASSERT_EQ(edit.MoveBoxUnder(second, Box(1), true), CHierarchyEdit::EMove::Moved);
         }},
        {"a branch into a co-manager group",
         [&](CHierarchyEdit &edit) {
             sharedTop = BranchOf(8, 30);
             ASSERT_NE(sharedTop, nullptr);
             edit.SetBranchStyle(sharedTop, PositionStyleCode::coManagerStyle, -1);
             const std::vector<CPosition *> coManaged = CChartTree::RealSubordinatesOf(sharedTop);
             ASSERT_GE(coManaged.size(), 2u);
             XPtr<CPosition> shared;
             edit.AddSubordinate(&shared, coManaged.front(), -1);
             ASSERT_TRUE(shared && sharedTop->CoManagerBox());
         },
         [&](CHierarchyEdit &edit) {
             CPosition *branch = BranchOf(3, 20, sharedTop);
             ASSERT_NE(branch, nullptr);
             const std::vector<CPosition *> coManaged = CChartTree::RealSubordinatesOf(sharedTop);
             ASSERT_FALSE(coManaged.empty());
             ASSERT_EQ(edit.MoveBoxUnder(branch, coManaged.front(), true),
                       CHierarchyEdit::EMove::Moved);
         }},
        {"a box into an assistant group (not counted by the second field)",
         [&](CHierarchyEdit &edit) {
             XPtr<CPosition> made;
             edit.AddAssistant(&made, Box(2), -1);
             ASSERT_TRUE(made);
             assistant = made.Get();
         },
         [&](CHierarchyEdit &edit) {
             CPosition *group = assistant->ParentBox();
             ASSERT_TRUE(group);
             CPosition *moved = Leaf(Box(2));
             ASSERT_NE(moved, nullptr);
             ASSERT_EQ(edit.MoveBoxUnder(moved, group, true), CHierarchyEdit::EMove::Moved);
             ASSERT_EQ(moved->GetKind(), CPosition::pkAssistantBox);
         }},
    };
    for (const MoveCase &each : cases) {
        SCOPED_TRACE(each.name);
        CHierarchyEdit edit(*generator->Hierarchy());
        if (each.prepare) {
            {
                CDoingScope step(&Project());
                each.prepare(edit);
            }
            ExpectFullCounts(std::string(each.name) + ", prepared");
        }
        const Counts before = CountsIn(generator->Charts().front());
        const Tree treeBefore = TreeOf();
        {
            CDoingScope step(&Project());
            each.move(edit);
        }
        const Tree treeAfter = TreeOf();
        EXPECT_NE(CountsIn(generator->Charts().front()), before) << "the move changed counts";
        ExpectFullCounts(std::string(each.name) + ", moved");
        for (const auto &[direction, phase] : {std::pair{-1, "undone"}, std::pair{1, "redone"}}) {
            ASSERT_EQ(Project().UndoRedo(direction), 0);
            EXPECT_EQ(TreeOf(), direction < 0 ? treeBefore : treeAfter) << phase;
            ExpectFullCounts(std::string(each.name) + ", " + phase);
        }
    }
}

// The touched boxes: each reported box, its children and every box above them.
TEST_F(BranchRecount, TheTouchedBoxesAreTheChainsFromTheReportedBoxesAndTheirChildren)
{
    CPosition *leaf = Box(boxCount - 1);
    CPosition *parent = leaf->ParentBox();
    ASSERT_TRUE(parent && parent->ParentBox());
    const std::unordered_set<CPosition *> touched = kvxutils::TouchedBranches({parent});
    std::unordered_set<CPosition *> expected;
    for (CPosition *up = parent; up; up = up->ParentBox())
        expected.insert(up);
    for (const XPtr<CPosition> &child : parent->Children())
        expected.insert(child.Get());
    EXPECT_EQ(touched, expected);
}

} // namespace kvx::test::BranchRecountTest
