// The members few boxes use (the clone partner, the assistant group, the co-manager box, the
// box's own look) live in a block a box takes when the first of them is set and keeps until it
// goes. Each is given by the edit a user's action takes and taken away again; every box of both
// charts answers them as before the edit once they are gone (a block left without them answers
// none), and undo, redo and undo again put each state back.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kvx::test::PositionRareMembersTest {

/// One box's rare members as text; empty when it answers none of them.
std::string rareOf(CPosition &box)
{
    std::string text;
    if (CPosition *partner = box.Partner())
        text += " partner " + std::to_string(partner->GetId()) +
                ((partner->Flags() & CPosition::pfClone) ? "*" : "") +
                (partner->Partner() == &box ? "" : " (not paired back)");
    if (const CPosition *group = box.AssistantGroup())
        text += " group of " + std::to_string(group->Children().size());
    if (CPosition *coManager = box.CoManagerBox())
        text += " co-manager box of kind " + std::to_string(coManager->GetKind());
    const std::array<double, 2> offset = box.OffsetA();
    if (offset != std::array<double, 2>{0, 0})
        text += " offset " + std::to_string(offset[0]) + "," + std::to_string(offset[1]);
    return text;
}

class PositionRareMembers : public ChartContentFixture
{
protected:
    /// Every box of both charts that answers a rare member, with what it answers.
    std::string State() const
    {
        std::string text;
        for (std::size_t chart : {0u, 1u}) {
            CChartTree::ForEachBox(
                COrgGenerator::RootOf(&Chart(chart)),
                [&](CPosition &box) {
                    if (const std::string rare = rareOf(box); !rare.empty())
                        text += std::to_string(chart) + ":" + std::to_string(box.GetId()) + "/" +
                                std::to_string(box.GetKind()) + rare + "\n";
                },
                false, false);
        }
        return text;
    }
    void SetOffset(int id, double x, double y)
    {
        XPropAuto<CPosLayoutProp> offset(CPosLayout::mOffset);
        offset.m_offset = {x, y};
        Step([&] { Box(id)->SetProp(&offset); });
    }
};

TEST_F(PositionRareMembers, ComeAndGoWithTheirEditsAndWithUndoAndRedo)
{
    const int a = Add(Top());
    const int b = Add(a);
    Add(b);
    const int c = Add(a);
    Add(c);
    Add(c);
    const int d = Add(Top());
    int assistant = -1;
    // The box's sub-chart as the chart has it now (undo and redo may hand back another).
    auto subChartOf = [&](int id) {
        XPtr<XChSubChart> subChart;
        EXPECT_TRUE(Box(id)->GetLinkedSubChart(&subChart));
        return subChart ? subChart->AsDataUnknown() : nullptr;
    };
    const std::string plain = State();

    struct Row
    {
        const char *what;
        std::function<void()> give;
        const char *given; ///< a part of the state after the giving edit
        std::function<void()> take;
    };
    const Row rows[] = {
        {"a clone", [&] { ASSERT_NE(CreateSubChart(b, 0), nullptr); }, "partner",
         [&] { Step([&] { Project().DeleteObject(subChartOf(b)); }); }},
        {"an assistant", [&] { assistant = Add(d, EPlace::Assistant); }, "group of 1",
         [&] { Step([&] { CHierarchyEdit(Hierarchy()).DeleteBoxInCharts(Box(assistant)); }); }},
        {"co-managers",
         [&] {
             Step([&] {
                 CHierarchyEdit(Hierarchy())
                     .SetBranchStyle(Box(c), PositionStyleCode::coManagerStyle, -1);
             });
         },
         "co-manager box",
         [&] { Step([&] { CHierarchyEdit(Hierarchy()).SetBranchStyle(Box(c), 0, -1); }); }},
        {"an own look", [&] { SetOffset(b, 1.5, -2.0); }, "offset 1.5",
         [&] { SetOffset(b, 0, 0); }},
    };
    for (const Row &row : rows) {
        const std::string before = State();
        row.give();
        const std::string given = State();
        EXPECT_NE(given.find(row.given), std::string::npos) << row.what << ":\n" << given;
        EXPECT_NE(given, before) << row.what;
        ASSERT_EQ(UndoRedo(-1), 0) << row.what;
        EXPECT_EQ(State(), before) << row.what << ", undone";
        ASSERT_EQ(UndoRedo(1), 0) << row.what;
        EXPECT_EQ(State(), given) << row.what << ", redone";

        row.take();
        EXPECT_EQ(State(), before) << row.what << ", taken away";
        ASSERT_EQ(UndoRedo(-1), 0) << row.what;
        EXPECT_EQ(State(), given) << row.what << ", taking undone";
        ASSERT_EQ(UndoRedo(1), 0) << row.what;
        EXPECT_EQ(State(), before) << row.what << ", taken away again";
        ASSERT_EQ(UndoRedo(-1), 0) << row.what;
        EXPECT_EQ(State(), given) << row.what << ", kept for the next row";
    }
    // Everything given at once, undone to the plain organisation and redone.
    const std::string all = State();
    ASSERT_EQ(UndoRedo(-4), 0);
    EXPECT_EQ(State(), plain);
    ASSERT_EQ(UndoRedo(4), 0);
    EXPECT_EQ(State(), all);
}

} // namespace kvx::test::PositionRareMembersTest
