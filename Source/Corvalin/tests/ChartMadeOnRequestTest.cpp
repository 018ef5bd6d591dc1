// What a chart and its hierarchy make on request: a new auxiliary line across the hierarchy's
// charts, a rule item with its look, and the deepest level of the view's root sub-chart. Each
// is one undoable step made through the engine's own operations.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ChartMadeOnRequestTest {

class ChartMadeOnRequest : public ChartContentFixture
{
protected:
    /// The ids of the chart's auxiliary lines, in their order.
    std::vector<int> AuxLineIds(std::size_t chart)
    {
        std::vector<int> ids;
        XPtr<XIterator> lines;
        Chart(chart).GetAuxLines(&lines);
        XPtr<XObj> next;
        while (lines && lines->Next(next))
            ids.push_back(next->AsDataUnknown()->GetId());
        return ids;
    }
    /// A rule item of the hierarchy or of the first chart, with its look.
    bool MakeRuleItem(bool ofHierarchy, XPtr<XObj> *item, XPtr<XObj> *look)
    {
        if (ofHierarchy)
            return Hierarchy().CreateRuleItem(item, look);
        XPtr<XChBoxDesign> design;
        const bool made = Chart(0).CreateRuleItem(item, &design);
        *look = XPtr<XObj>(design.Get());
        return made;
    }
    bool HasAuxFormat(int id)
    {
        XPtr<XObj> format;
        return Hierarchy().FindChild(ciAuxFmt, id, &format) && format;
    }
};

TEST_F(ChartMadeOnRequest, ANewAuxiliaryLineIsMadeInEveryChartOfTheHierarchyAndUndoneWhole)
{
    const std::vector<int> before0 = AuxLineIds(0), before1 = AuxLineIds(1);
    XPtr<XObj> line;
    ASSERT_TRUE(Chart(0).NewAuxLine(&line));
    ASSERT_NE(line, nullptr);
    const int id = line->AsDataUnknown()->GetId();
    EXPECT_EQ(line->AsDataUnknown()->GetHolder(), static_cast<CDataUnknown *>(&Chart(0)))
        << "the asking chart's own line is handed out";
    line.Release();
    std::vector<int> after0 = before0, after1 = before1;
    after0.push_back(id);
    after1.push_back(id);
    EXPECT_EQ(AuxLineIds(0), after0);
    EXPECT_EQ(AuxLineIds(1), after1) << "the other chart draws the line too";
    EXPECT_TRUE(HasAuxFormat(id));

    EXPECT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(AuxLineIds(0), before0);
    EXPECT_EQ(AuxLineIds(1), before1);
    EXPECT_FALSE(HasAuxFormat(id));
    EXPECT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(AuxLineIds(0), after0);
    EXPECT_EQ(AuxLineIds(1), after1);

    XPtr<XObj> second;
    ASSERT_TRUE(Chart(1).NewAuxLine(&second));
    EXPECT_NE(second->AsDataUnknown()->GetId(), id) << "each new line has an id of its own";
}

TEST_F(ChartMadeOnRequest, ARuleItemOfTheChartGivesABoxDesignAndOfTheHierarchyADesignList)
{
    struct Row
    {
        const char *holder;
        CDataUnknown *expectedHolder;
        int lookClass;
    };
    const Row rows[] = {
        {"chart", &Chart(0), ciBoxDesign},
        {"hierarchy", &Hierarchy(), ciDesignList},
    };
    for (const Row &row : rows) {
        XPtr<XObj> item, look;
        ASSERT_TRUE(MakeRuleItem(row.expectedHolder == &Hierarchy(), &item, &look)) << row.holder;
        ASSERT_NE(item, nullptr) << row.holder;
        CDataUnknown *made = item->AsDataUnknown();
        EXPECT_EQ(made->GetClassId(), ciClampingItem) << row.holder;
        EXPECT_EQ(made->GetId(), 0) << row.holder;
        EXPECT_EQ(made->GetHolder(), row.expectedHolder) << row.holder;
        ASSERT_NE(look, nullptr) << row.holder << ": the item's look is handed out";
        EXPECT_EQ(look->AsDataUnknown()->GetClassId(), row.lookClass) << row.holder;
        EXPECT_EQ(look->AsDataUnknown()->GetHolder(), made) << row.holder;

        EXPECT_EQ(UndoRedo(-1), 0) << row.holder;
        EXPECT_TRUE(made->IsDeleted()) << row.holder << ": the step made the item";
    }
}

TEST_F(ChartMadeOnRequest, AHierarchysNewRuleItemBecomesItsRuleItem)
{
    XPtr<XObj> first, second;
    ASSERT_TRUE(Hierarchy().CreateRuleItem(&first, nullptr));
    EXPECT_EQ(Hierarchy().RuleItem(), first->AsDataUnknown());
    ASSERT_TRUE(Hierarchy().CreateRuleItem(&second, nullptr));
    EXPECT_EQ(Hierarchy().RuleItem(), second->AsDataUnknown());
    EXPECT_FALSE(first->AsDataUnknown()->IsDeleted()) << "the earlier item is not deleted";
}

TEST_F(ChartMadeOnRequest, TheViewRootValueIsTheDeepestLevelAndLeavesTheModeAsItWas)
{
    const int top = Top();
    const int base = Chart().GetViewRootValue();
    EXPECT_EQ(base, Box(top)->GetLevel()) << "a lone first box is the deepest";
    int parent = top;
    for (int depth = 1; depth <= 3; ++depth) {
        parent = Add(parent);
        ASSERT_NE(parent, -1);
        EXPECT_EQ(Chart().GetViewRootValue(), base + depth);
    }
    Add(top); // a shallow sibling changes nothing
    EXPECT_EQ(Chart().GetViewRootValue(), base + 3);
    for (bool multi : {true, false}) {
        Chart().SetMultiSubChart(multi);
        EXPECT_EQ(Chart().GetViewRootValue(), base + 3);
        EXPECT_EQ(Chart().SetMultiSubChart(multi), multi) << "the mode comes back";
    }
    EXPECT_EQ(UndoRedo(-2), 0);
    EXPECT_EQ(Chart().GetViewRootValue(), base + 2);
}

} // namespace kvx::test::ChartMadeOnRequestTest
