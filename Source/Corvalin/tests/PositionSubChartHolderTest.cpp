// The sub-chart a box stands in, as the box remembers it: always the first holder above it that
// is no box, after a branch gets a sub-chart of its own, after moves between boxes and from the
// main tree into that sub-chart, and after their undo and redo.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::PositionSubChartHolderTest {

class PositionSubChartHolder : public ChartContentFixture
{
protected:
    /// Every box of both charts' main trees (group boxes too).
    std::vector<CPosition *> EveryBox() const
    {
        std::vector<CPosition *> boxes;
        for (std::size_t chart : {0u, 1u}) {
            Chart(chart).ForEachBox(
                [](XChBox *box, void *data) {
                    if (auto *position = dynamic_cast<CPosition *>(box))
                        static_cast<std::vector<CPosition *> *>(data)->push_back(position);
                },
                &boxes, false, false);
        }
        return boxes;
    }
    /// The first box of `id` in chart 0, in any of its sub-chart trees.
    CPosition *AnyBox(int id) const
    {
        for (CPosition *box : EveryBox()) {
            if (box->GetId() == id)
                return box;
        }
        return nullptr;
    }
    /// How many boxes answer another sub-chart than their holders give (asked twice: what the
    /// first question remembered must hold too).
    int WrongAnswers() const
    {
        int wrong = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (CPosition *box : EveryBox()) {
                CDataUnknown *up = box->GetHolder();
                while (up && up->GetClassId() == ciPosition)
                    up = up->GetHolder();
                XPtr<XObj> answered;
                box->GetSubChart(&answered);
                const XObj *expected = up ? static_cast<XDataUnknown *>(up) : nullptr;
                wrong += box->SubChartHolder() != up || answered.Get() != expected ? 1 : 0;
            }
        }
        return wrong;
    }
};

TEST_F(PositionSubChartHolder, ABoxAnswersTheSubChartItStandsInAfterEveryMove)
{
    const int manager = Add(Top());
    const int middle = Add(manager);
    const int deep = Add(middle);
    const int other = Add(Top());
    Add(deep);
    Add(other);
    ASSERT_GT(EveryBox().size(), 12u);
    EXPECT_EQ(WrongAnswers(), 0) << "built";
    CSubChart *own = CreateSubChart(manager);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(Box(manager)->Partner(), nullptr);
    EXPECT_EQ(WrongAnswers(), 0) << "the manager's branch on a sub-chart of its own";
    // The manager's clone heads the branch in the sub-chart of its own.
    EXPECT_EQ(Box(manager)->Partner()->SubChartHolder(), static_cast<CDataUnknown *>(own));
    EXPECT_NE(Box(manager)->SubChartHolder(), static_cast<CDataUnknown *>(own));

    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(WrongAnswers(), 0) << "undone";
    ASSERT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(WrongAnswers(), 0) << "redone";

    // A branch moved out of the sub-chart and back into it.
    Step([&] { CHierarchyEdit(Hierarchy()).MoveBoxUnder(AnyBox(middle), Box(other), false); });
    ASSERT_NE(AnyBox(middle), nullptr);
    ASSERT_NE(AnyBox(middle)->ParentBox(), nullptr);
    EXPECT_EQ(AnyBox(middle)->ParentBox()->GetId(), other);
    EXPECT_EQ(AnyBox(deep)->SubChartHolder(), Box(other)->SubChartHolder());
    EXPECT_EQ(WrongAnswers(), 0) << "moved out";
    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(WrongAnswers(), 0) << "the move undone";
    ASSERT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(WrongAnswers(), 0) << "the move redone";

    // A box of the main tree moved with its branch under the clone that heads the sub-chart, in
    // that chart alone (the chart's own move).
    const int moved = Add(Top());
    const int below = Add(moved);
    EXPECT_EQ(WrongAnswers(), 0) << "added";
    Step([&] { CChartTree(&Chart()).MoveBox(Box(moved), Box(manager)->Partner(), false); });
    const auto belowInSubChart = [&]() -> CPosition * {
        CPosition *clone = Box(manager)->Partner();
        if (!clone || clone->Children().empty() || clone->Children().back()->GetId() != moved ||
            clone->Children().back()->Children().empty())
            return nullptr;
        return clone->Children().back()->Children().back().Get();
    };
    ASSERT_NE(belowInSubChart(), nullptr) << Tree();
    EXPECT_EQ(belowInSubChart()->GetId(), below);
    EXPECT_EQ(belowInSubChart()->SubChartHolder(), static_cast<CDataUnknown *>(own));
    EXPECT_EQ(WrongAnswers(), 0) << "moved into the sub-chart";
    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(WrongAnswers(), 0) << "that move undone";
    ASSERT_NE(Box(below), nullptr) << "back in the main tree";
    EXPECT_EQ(Box(below)->SubChartHolder(), Box(Top())->SubChartHolder());
    ASSERT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(WrongAnswers(), 0) << "that move redone";
    ASSERT_NE(belowInSubChart(), nullptr);
    EXPECT_EQ(belowInSubChart()->SubChartHolder(), static_cast<CDataUnknown *>(own));
}

} // namespace kvx::test::PositionSubChartHolderTest
