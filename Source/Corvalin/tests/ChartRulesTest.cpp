// A chart's rules run over its boxes: every box goes to the last rule that holds for it, under
// its group owner; a rule without a condition holds for every box; the boxes a rule collects
// take its branch style (256: the one their parent has) and lose their free placement; a run
// without rules or chart changes nothing; collapsed boxes count as boxes without children
// only while a walk guard says so.

#include "ChartContentFixture.h"
#include "ClampingFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartWalkGuard.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Actions/ChartRules.h"
#include "Corvalin/Project/Actions/ChartRulesRun.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ChartRulesTest {

class ChartRules : public ChartContentFixture
{
protected:
    /// The top box with two managers below it, the first with two boxes of its own.
    void SetUp() override
    {
        ChartContentFixture::SetUp();
        first = Add(Top());
        second = Add(Top());
        a = Add(first);
        b = Add(first);
        ASSERT_NE(b, -1);
    }

    CClamping *HierarchyRules() const
    {
        XPtr<XObj> found;
        if (!Hierarchy().FindChild(ciClamping, Hierarchy().GetId(), &found) || !found)
            return nullptr;
        return dynamic_cast<CClamping *>(found->AsDataUnknown());
    }
    /// A new criteria (holding `condition` when it is given) and its hierarchy rule, on,
    /// giving the branch style `style` with the group action `action`.
    CClampingItem *NewRule(int id, const QByteArray &condition, std::int32_t style,
                           std::int32_t action = gaNone)
    {
        XPtr<XChCriteria> made;
        EXPECT_EQ(Project().NewCriteria(&made, id), id);
        auto *criteria = dynamic_cast<CCriteria *>(made.Get());
        if (criteria && !condition.isEmpty())
            Step([&] {
                criteria->SetFieldValue(CCriteria::tagExpression, condition.constData(),
                                        static_cast<int>(condition.size()));
            });
        CClamping *rules = HierarchyRules();
        XPtr<CClampingItem> item;
        if (!rules || !rules->GetItem(id, &item) || !item)
            return nullptr;
        auto *list = dynamic_cast<CDesignList *>(item->Design());
        XPtr<CDesignItem> entry;
        if (!list || !list->FindItem(xpGroupLayout, &entry) || !entry)
            return nullptr;
        XPropAuto<CGroupLayoutProp> layout(CGroupLayout::mBranchStyle | CGroupLayout::mGroupAction);
        layout.m_branchStyle = style;
        layout.m_groupAction = action;
        Step([&] {
            const std::int32_t mask = layout.GetMembers();
            entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
            entry->SetProp(&layout);
            XVariant on;
            on.SetBool(true);
            item->SetValue(on);
        });
        return item.Get();
    }
    std::vector<int> IdsOf(const std::vector<CPosition *> &boxes) const
    {
        std::vector<int> ids;
        for (CPosition *box : boxes)
            ids.push_back(box->GetId());
        return ids;
    }
    static std::int32_t BranchStyleOf(CPosition *box)
    {
        XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
        if (!box || !box->GetProp(&branch, false) ||
            !(branch.GetMembers() & CBranchLayout::mBranchStyle))
            return -1;
        return branch.m_branchStyle;
    }
    void GiveBranchStyle(int id, std::int32_t style)
    {
        XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
        branch.m_branchStyle = style;
        Step([&] { Box(id)->SetProp(&branch); });
    }
    void GiveOption(int id, std::int32_t member, std::uint32_t option)
    {
        XPropAuto<CPosLayoutProp> layout(member);
        layout.m_options = option;
        Step([&] { Box(id)->SetProp(&layout); });
    }
    std::vector<int> Walked()
    {
        std::vector<int> ids;
        Chart().ForEachBox(
            [](XChBox *box, void *out) {
                if (auto *own = dynamic_cast<CPosition *>(box); own && own->IsRecordBox())
                    static_cast<std::vector<int> *>(out)->push_back(own->GetId());
            },
            &ids, false, false);
        return ids;
    }

    int first = -1;
    int second = -1;
    int a = -1;
    int b = -1;
};

TEST_F(ChartRules, ABoxMatchingTwoRulesGoesToTheLaterOneOnly)
{
    ASSERT_TRUE(NewRule(1, {}, bsTreeLeft));
    ASSERT_TRUE(NewRule(2, AbsoluteLevelIs(2), bsTreeRight));
    kvxutils::CChartRulesRun run(Chart(), Project());
    ASSERT_EQ(run.Rules().size(), 2u);
    EXPECT_FALSE(run.Rules()[0].HasCondition());
    EXPECT_TRUE(run.Rules()[1].HasCondition());
    run.Collect();

    CPosition *top = Box(Top());
    CPosition *manager = Box(first);
    ASSERT_EQ(kvxutils::CChartRulesRun::GroupOwnerOf(*Box(a)), manager);
    ASSERT_EQ(kvxutils::CChartRulesRun::GroupOwnerOf(*manager), top);
    struct Row
    {
        const char *what;
        CPosition *owner;
        std::size_t rule;
        std::vector<int> ids;
    };
    const Row rows[] = {
        {"the managers meet both rules: the later one takes them", top, 1, {first, second}},
        {"so the earlier one has none of them", top, 0, {}},
        {"the boxes below meet only the rule without a condition", manager, 0, {a, b}},
        {"and not the later rule", manager, 1, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(IdsOf(run.Collected(row.owner, row.rule)), row.ids);
    }
    // The top box has no group owner and forms no group; every other box stands in one list.
    EXPECT_EQ(run.Owners(), (std::vector<CPosition *>{top, manager}));
    std::size_t collected = 0;
    for (CPosition *owner : run.Owners())
        for (std::size_t rule = 0; rule < run.Rules().size(); ++rule)
            collected += run.Collected(owner, rule).size();
    EXPECT_EQ(collected, Walked().size() - 1);
}

TEST_F(ChartRules, ARuleWithoutAConditionCollectsEveryBoxAndARuleThatIsOffNone)
{
    CClampingItem *off = NewRule(1, AbsoluteLevelIs(2), bsTreeRight);
    ASSERT_TRUE(off);
    Step([&] {
        XVariant value;
        value.SetBool(false);
        off->SetValue(value);
    });
    ASSERT_TRUE(NewRule(2, {}, bsTreeLeft));
    kvxutils::CChartRulesRun run(Chart(), Project());
    ASSERT_EQ(run.Rules().size(), 1u);
    run.Collect();
    std::vector<int> collected;
    for (CPosition *owner : run.Owners())
        for (int id : IdsOf(run.Collected(owner, 0)))
            collected.push_back(id);
    std::vector<int> walked = Walked();
    std::erase(walked, Top()); // the top box forms no group
    std::sort(collected.begin(), collected.end());
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(collected, walked);
}

TEST_F(ChartRules, CollectedBoxesTakeTheRulesBranchStyleOrTheirParentsFor256)
{
    struct Row
    {
        const char *what;
        std::int32_t ruleStyle;
        std::int32_t managerAfter;
    };
    const Row rows[] = {
        {"a rule's own style", bsStaggerLeft, bsStaggerLeft},
        {"256: the parent's branch style", CGroupLayout::noBranchStyle, bsTwoColumns},
    };
    int id = 1;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        GiveBranchStyle(first, bsTwoColumns);
        ASSERT_EQ(BranchStyleOf(Box(first)), bsTwoColumns);
        // Only the boxes below the first manager meet the rule.
        ASSERT_TRUE(NewRule(id, AbsoluteLevelIs(3), row.ruleStyle));
        kvxutils::DoChartRules(&Chart());
        EXPECT_EQ(BranchStyleOf(Box(first)), row.managerAfter);
        Step([&] {
            XPtr<CClampingItem> item;
            XVariant value;
            value.SetBool(false);
            if (HierarchyRules()->GetItem(id, &item))
                item->SetValue(value);
        });
        ++id;
    }
}

TEST_F(ChartRules, ARunIsOneUndoStepAndKeepsTheHistoryBeforeIt)
{
    ASSERT_TRUE(NewRule(1, AbsoluteLevelIs(3), bsStaggerLeft));
    const std::int32_t before = BranchStyleOf(Box(first));
    ASSERT_NE(before, bsTwoColumns);
    GiveBranchStyle(first, bsTwoColumns);
    const std::string tree = Tree();
    kvxutils::DoChartRules(&Chart());
    ASSERT_EQ(BranchStyleOf(Box(first)), bsStaggerLeft);
    struct Row
    {
        const char *what;
        int undoRedo;
        std::int32_t style;
    };
    const Row rows[] = {
        {"the run undone", -1, bsTwoColumns},
        {"the step before it undone too", -1, before},
        {"both redone", 2, bsStaggerLeft},
        {"the run undone again", -1, bsTwoColumns},
        {"and redone", 1, bsStaggerLeft},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(UndoRedo(row.undoRedo), 0) << row.what;
        EXPECT_EQ(BranchStyleOf(Box(first)), row.style) << row.what;
        EXPECT_EQ(Tree(), tree) << row.what;
    }
}

TEST_F(ChartRules, ARunWithoutRulesOrChartChangesNothingAndAGroupLosesItsFreePlacement)
{
    GiveOption(first, CPosLayout::mFreeForm, poFreeForm);
    ASSERT_TRUE(Box(first)->Flags() & CPosition::pfFreeForm);
    const std::string tree = Tree();
    kvxutils::DoChartRules(nullptr);
    kvxutils::DoChartRules(&Chart()); // no rule yet
    EXPECT_TRUE(Box(first)->Flags() & CPosition::pfFreeForm);
    EXPECT_EQ(Tree(), tree);

    // 256 keeps every branch style as it is, so the run only takes the free placement off.
    ASSERT_TRUE(NewRule(1, {}, CGroupLayout::noBranchStyle));
    kvxutils::DoChartRules(&Chart());
    EXPECT_FALSE(Box(first)->Flags() & CPosition::pfFreeForm);
    EXPECT_EQ(Tree(), tree);
}

TEST_F(ChartRules, AWalkGuardMakesCollapsedBoxesLeavesForItsLifetime)
{
    GiveOption(first, CPosLayout::mCollapsed, poCollapsed);
    ASSERT_TRUE(Box(first)->Flags() & CPosition::pfCollapsed);
    const std::vector<int> all = Walked();
    ASSERT_NE(std::find(all.begin(), all.end(), a), all.end());
    {
        CChartWalkGuard leaves(&Chart(), true);
        const std::vector<int> shown = Walked();
        EXPECT_NE(std::find(shown.begin(), shown.end(), first), shown.end());
        EXPECT_EQ(std::find(shown.begin(), shown.end(), a), shown.end());
        EXPECT_EQ(std::find(shown.begin(), shown.end(), b), shown.end());
        {
            CChartWalkGuard below(&Chart(), false);
            EXPECT_EQ(Walked(), all);
        }
        EXPECT_EQ(Walked(), shown) << "the inner guard gives the outer mode back";
    }
    EXPECT_EQ(Walked(), all);
    CChartWalkGuard none(nullptr, true); // no chart: nothing to set
}

} // namespace kvx::test::ChartRulesTest
