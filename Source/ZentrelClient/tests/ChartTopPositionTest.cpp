// Deleting boxes with the select tool of the main chart view on a designed chart: a deletion
// that leaves boxes changes nothing more, one that takes every box of the main sub-chart
// leaves the chart a new box under its top to work from, inside the one step
// "Delete object(s)"; one Undo gives the whole chart back, Redo the chart after.

#include "ViewHandlersSupport.h"

#include "Corvalin/Chart/ChartTree.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ChartTopPositionTest {

using namespace nmCommand;

class ChartTopPosition : public CHandlerView
{
protected:
    CPosition *Root() { return COrgGenerator::RootOf(org.generator->Charts().front()); }
    CZTGroupBox *BoxOf(CPosition *position)
    {
        return CControllerChart::FindBox(view.get(), static_cast<XChPosition *>(position));
    }
    /// Every box the view shows.
    std::vector<CZTElement *> EveryBox()
    {
        std::vector<CZTElement *> boxes;
        Chart().ForEachBox(
            [](CZTGroupBox *node, void *data) {
                static_cast<std::vector<CZTElement *> *>(data)->push_back(node);
            },
            0, &boxes);
        return boxes;
    }
    /// A shown box with nothing below it.
    CZTElement *Leaf()
    {
        for (CPosition *box : org.generator->Boxes())
            if (ChildrenOf(box).empty() && box->GetKind() == 4 && BoxOf(box))
                return BoxOf(box);
        return nullptr;
    }
    std::set<long> Ids()
    {
        std::set<long> ids;
        CChartTree::ForEachBox(
            Root(), [&](CPosition &box) { ids.insert(box.GetID()); }, false, false);
        return ids;
    }
};

struct SDeleteCase
{
    const char *what;
    bool everyBox;
    bool newBox; ///< the chart is given a new box
};

TEST_F(ChartTopPosition, OnlyADeletionOfEveryBoxLeavesTheChartANewBoxInTheSameStep)
{
    const SDeleteCase cases[] = {{"a leaf", false, false}, {"every box", true, true}};
    for (const SDeleteCase &row : cases) {
        SCOPED_TRACE(row.what);
        if (row.everyBox)
            Select(EveryBox());
        else
            Select({Leaf()});
        ASSERT_FALSE(view->GetSelection()->IsEmpty());
        const std::set<long> before = Ids();
        const std::size_t topsBefore = ChildrenOf(Root()).size();
        const long steps = org.UndoCount();
        const CStepRoundTrip trip =
            RoundTrip(org, [&] { return runViewCommand(*view, kEditClear); },
                      ChartStateWithoutPlacement);
        QApplication::processEvents();
        EXPECT_TRUE(trip.ran);
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Delete object(s)"));
        EXPECT_TRUE(trip.undone && trip.redone);
        EXPECT_TRUE(trip.afterUndo.empty()) << "one Undo gives the chart back";
        EXPECT_TRUE(trip.afterRedo.empty());
        const std::vector<CPosition *> tops = ChildrenOf(Root());
        const std::set<long> after = Ids();
        if (row.newBox) {
            ASSERT_EQ(tops.size(), 1u) << "one box to work from";
            EXPECT_EQ(before.count(tops.front()->GetID()), 0u) << "a new box";
            EXPECT_TRUE(ChildrenOf(tops.front()).empty());
            EXPECT_NE(BoxOf(tops.front()), nullptr) << "shown in the view";
        } else {
            EXPECT_EQ(tops.size(), topsBefore);
            EXPECT_EQ(after.size(), before.size() - 1);
            EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end()))
                << "no box was made";
        }
        // Back to the chart as generated for the next row.
        ASSERT_TRUE(Model().Undo());
        QApplication::processEvents();
        ASSERT_EQ(Ids(), before);
    }
}

} // namespace kvx::test::ChartTopPositionTest
