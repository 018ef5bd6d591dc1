// A box whose branch continues on a sub-chart of its own is paired with the clone heading that
// sub-chart. Whatever edit takes the sub-chart away (the box's own deletion, an ancestor's, a
// restyling), undo brings back the pairing and the sub-chart's clones in their order, and redo
// then undo does the same again.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kvx::test::ClonePairingUndoTest {

class ClonePairingUndo : public ChartContentFixture
{
protected:
    /// How `box` stands in the chart: its sub-chart and clone bits, its partner and whether
    /// the partner points back, and the clones below the root of the box's own sub-chart.
    std::string Pairing(CPosition *box)
    {
        if (!box)
            return "gone";
        std::string text = std::to_string(box->GetId());
        text += (box->Flags() & CPosition::pfOwnSubChart) ? " own" : "";
        text += (box->Flags() & CPosition::pfClone) ? " clone" : "";
        if (CPosition *partner = box->Partner()) {
            text += " partner";
            text += (partner->Flags() & CPosition::pfClone) ? " clone" : " plain";
            text += partner->Partner() == box ? " paired" : " one-way";
        }
        XPtr<XObj> found;
        auto *subChart = Chart().FindChild(ciSubChart, box->GetId(), &found) && found
                             ? dynamic_cast<CSubChart *>(found->AsDataUnknown())
                             : nullptr;
        if (CPosition *root = subChart ? subChart->GetLayoutRoot() : nullptr) {
            text += " [";
            for (const XPtr<CPosition> &mirror : root->Children()) {
                text += std::to_string(mirror->GetId());
                text += (mirror->Flags() & CPosition::pfClone) ? "*" : "";
                text += mirror->Partner() ? "" : "?";
                text += " ";
            }
            text += "]";
        }
        return text;
    }

    struct EditRow
    {
        const char *what;
        std::function<void()> edit;
    };

    /// Each edit, undone, gives back `state()` as it was; redone and undone again, the same.
    void ExpectUndoRestores(const std::function<std::string()> &state,
                            std::initializer_list<EditRow> rows)
    {
        const std::string before = state();
        for (const EditRow &row : rows) {
            Step(row.edit);
            EXPECT_EQ(UndoRedo(-1), 0) << row.what;
            EXPECT_EQ(state(), before) << row.what << ", undone";
            EXPECT_EQ(UndoRedo(1), 0) << row.what;
            EXPECT_EQ(UndoRedo(-1), 0) << row.what;
            EXPECT_EQ(state(), before) << row.what << ", redone and undone";
        }
    }
};

TEST_F(ClonePairingUndo, TheSubChartGoneWithAnAncestorComesBackPaired)
{
    const int a = Add(Top());
    const int b = Add(a);
    Add(b);
    Add(b);
    Add(a);
    const int elsewhere = Add(Top());
    ASSERT_NE(CreateSubChart(b), nullptr);
    ASSERT_NE(Box(b)->Partner(), nullptr);
    CHierarchyEdit edit(Hierarchy());
    ExpectUndoRestores(
        [&] { return Pairing(Box(b)); },
        {
            {"the ancestor deleted", [&] { edit.DeleteBoxInCharts(Box(a)); }},
            {"the box deleted", [&] { edit.DeleteBoxInCharts(Box(b)); }},
            {"the ancestor moved", [&] { edit.MoveBoxUnder(Box(a), Box(elsewhere), false); }},
        });
}

TEST_F(ClonePairingUndo, ACoManagerOnItsOwnSubChartComesBackPaired)
{
    const int a = Add(Top());
    const int b = Add(a);
    Add(b);
    Add(b);
    Add(b);
    CHierarchyEdit edit(Hierarchy());
    Step([&] { edit.SetBranchStyle(Box(b), 0x14, -1); });
    CPosition *coManager = Box(b)->CoManagerBox();
    ASSERT_NE(coManager, nullptr);
    XPtr<XChSubChart> made;
    Step([&] { coManager->CreateSubChart(&made, true); });
    ASSERT_TRUE(made);
    ASSERT_NE(coManager->Partner(), nullptr);
    auto state = [&] {
        CPosition *box = Box(b);
        return box ? Pairing(box->CoManagerBox()) : std::string("gone");
    };
    ExpectUndoRestores(state,
                       {
                           {"a manager added", [&] { edit.AddManager(nullptr, Box(b), -1); }},
                           {"restyled", [&] { edit.SetBranchStyle(Box(b), 0, -1); }},
                           {"deleted", [&] { edit.DeleteBoxInCharts(Box(b)); }},
                       });
}

} // namespace kvx::test::ClonePairingUndoTest
