// The rule set a chart keeps for its boxes' property questions: after every change of the
// chart's rule-set child (removed, made, replaced, undone, redone) the chart and its boxes
// answer what a search of the chart's children finds.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChClamping.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ChartRuleSetKeptTest {

class ChartRuleSetKept : public ChartContentFixture
{
protected:
    /// The rule set a search of the chart's children finds, as its model interface.
    XChClamping *Searched(std::size_t chart = 0) const
    {
        XPtr<XObj> found;
        if (!Chart(chart).FindChild(ciClamping, Chart(chart).GetId(), &found) || !found)
            return nullptr;
        return dynamic_cast<XChClamping *>(found.Get());
    }
    CDataUnknown *SearchedObject() const
    {
        XPtr<XObj> found;
        Chart().FindChild(ciClamping, Chart().GetId(), &found);
        return found ? found->AsDataUnknown() : nullptr;
    }
    /// The chart's kept rule set and a box's, each the same as the search's.
    void ExpectKeptAsSearched(const char *after)
    {
        for (std::size_t chart : {std::size_t(0), std::size_t(1)})
            EXPECT_EQ(Chart(chart).RuleSet(), Searched(chart)) << after << ", chart " << chart;
        CPosition *box = Box(Top());
        ASSERT_NE(box, nullptr) << after;
        EXPECT_EQ(CPositionProps(*box).ChartRules().Get(), Searched()) << after << ", a box";
    }
};

TEST_F(ChartRuleSetKept, TheChartsRuleSetFollowsItsChildThroughEditsUndoAndRedo)
{
    ASSERT_NE(Searched(), nullptr) << "a new chart comes with its rule set";
    ExpectKeptAsSearched("a new chart");

    auto remove = [this] {
        CDataUnknown *rules = SearchedObject();
        ASSERT_NE(rules, nullptr);
        Project().DeleteObject(rules);
    };
    auto make = [this] {
        EXPECT_NE(model_services::CreateChildInStep(&Chart(), ciClamping, Chart().GetId()),
                  nullptr);
    };
    struct Row
    {
        const char *what;
        std::function<void()> edit; ///< null: an undo (-1) or redo (1) of `undoRedo` steps
        int undoRedo;
        bool holdsRules;
        /// Which made set the chart holds: 1 the one made anew, 2 the one replacing it (kept
        /// as the rows that make them end); 0 not checked.
        int made = 0;
    };
    const Row rows[] = {
        {"removed", remove, 0, false},
        {"the removal undone", nullptr, -1, true},
        {"the removal redone", nullptr, 1, false},
        {"made anew", make, 0, true, 1},
        {"the making undone", nullptr, -1, false},
        {"the making redone", nullptr, 1, true, 1},
        {"replaced", make, 0, true, 2},
        {"the replacement undone", nullptr, -1, true, 1},
        {"the replacement redone", nullptr, 1, true, 2},
        {"the replacement undone again", nullptr, -1, true, 1},
        {"the first making undone", nullptr, -1, false},
        {"the first making redone", nullptr, 1, true, 1},
        {"the replacement redone after it", nullptr, 1, true, 2},
        {"the replacement undone after both", nullptr, -1, true, 1},
        {"the making and the removal undone", nullptr, -2, true},
        {"both redone", nullptr, 2, true, 1},
    };
    CDataUnknown *made[3] = {};
    for (const Row &row : rows) {
        if (row.edit)
            Step(row.edit);
        else
            EXPECT_EQ(UndoRedo(row.undoRedo), 0) << row.what;
        EXPECT_EQ(Searched() != nullptr, row.holdsRules) << row.what;
        if (row.edit && row.made)
            made[row.made] = SearchedObject();
        if (row.made) {
            EXPECT_EQ(SearchedObject(), made[row.made]) << row.what;
        }
        ExpectKeptAsSearched(row.what);
    }
}

} // namespace kvx::test::ChartRuleSetKeptTest
