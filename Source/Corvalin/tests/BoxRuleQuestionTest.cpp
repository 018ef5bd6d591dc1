// A box's property question with the rules asks the chart it stands in whether the rules are
// off and which rules it holds: a rule that is on gives its look, the chart's rules-off
// setting and a rule switched off leave the box's own, and a question without the rules
// always answers the box's own look.

#include "ClampingFixture.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Smorvale/Model/XChChart.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BoxRuleQuestionTest {

namespace {

/// The background colour `box` answers, with or without the rules.
std::uint32_t BackgroundOf(CPosition *box, bool rules)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    if (!box->GetProp(&look, rules) || !(look.GetMembers() & CBoxStyle::mBackground))
        return 0xFFFFFFFFu;
    return look.m_background.m_color;
}

} // namespace

TEST_F(ClampingFixture, ABoxsQuestionWithTheRulesFollowsItsChartsRulesAndItsRulesOffSetting)
{
    CCriteria *everyBox = NewCriteria(1);
    ASSERT_TRUE(everyBox); // no condition: it holds for every box
    CClamping *rules = ChartRules();
    ASSERT_TRUE(rules);
    XPtr<CClampingItem> rule;
    ASSERT_TRUE(rules->GetItem(1, &rule) && rule);
    const std::uint32_t ruleColour = 0x00FF00;
    GiveBackground(rule.Get(), ruleColour);

    auto *chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
    ASSERT_TRUE(chart);
    const std::uint32_t rulesOff = CPositionProps::chartRulesOffFlag;
    auto setRulesOff = [&](bool off) {
        CDoingScope step(&Project());
        const std::uint32_t flags = chart->GetChartFlags();
        chart->SetChartFlags(off ? (flags | rulesOff) : (flags & ~rulesOff));
    };

    struct Row
    {
        const char *what;
        bool ruleOn;
        bool chartRulesOff;
        bool ruleGivesLook; ///< the question with the rules answers the rule's colour
    };
    const Row rows[] = {
        {"the rule off", false, false, false},
        {"the rule on", true, false, true},
        {"the chart's rules switched off", true, true, false},
        {"the chart's rules switched on again", true, false, true},
        {"the rule off again, the chart's rules off", false, true, false},
        {"the rule on, the chart's rules off", true, true, false},
        {"both on", true, false, true},
    };
    std::vector<CPosition *> boxes = generator->Boxes();
    ASSERT_GE(boxes.size(), 2u);
    std::vector<std::uint32_t> own;
    for (CPosition *box : boxes)
        own.push_back(BackgroundOf(box, false));
    ASSERT_NE(own.front(), ruleColour);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SwitchOn(rule.Get(), row.ruleOn);
        setRulesOff(row.chartRulesOff);
        for (std::size_t at = 0; at < boxes.size(); ++at) {
            SCOPED_TRACE(at);
            EXPECT_EQ(BackgroundOf(boxes[at], true), row.ruleGivesLook ? ruleColour : own[at]);
            EXPECT_EQ(BackgroundOf(boxes[at], false), own[at]) << "without the rules";
        }
    }
}

} // namespace kvx::test::BoxRuleQuestionTest
