// Connector segments under a chart's rules: the line a rule gives a segment, taken away where
// the next box's line differs, the segments with a line of their own known while they live, and
// what the rules give followed from layout to layout as they come, go and are switched. The
// rules are given through the model's own records and commands.

#include "ChartRuleSupport.h"
#include "ChartTestSupport.h"
#include "ConnectorSegmentsFixture.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "LevelCondition.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace kvx::test::ConnectorSegmentRulesTest {

class ConnectorSegmentRules : public CConnectorSegmentsFixture
{
protected:
    void SetUp() override { LayOutWithLinePieces(true); }

    /// A rule of the chart, switched on, whose criteria holds where `condition` holds
    /// (everywhere when it is empty), giving the boxes' lines a dashed pattern.
    void giveDashedRule(int id, const QByteArray &condition)
    {
        XPtr<CClampingItem> item;
        XPtr<CDesignList> list;
        ASSERT_NO_FATAL_FAILURE(MakeChartRule(org, id, condition, item, list));
        XPtr<CDesignItem> entry;
        ASSERT_TRUE(list->FindItem(xpLineStyle, &entry) && entry);
        XPropAuto<CLineStyleProp> dashed(CLineStyle::mPattern);
        dashed.m_pattern = lsDashed;
        CDoingScope step(org.project.Get());
        const std::int32_t mask = dashed.GetMembers();
        entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
        entry->SetProp(&dashed);
        XVariant on;
        on.SetBool(true);
        item->SetValue(on);
    }
    /// Every segment's own line (members and pattern), node by node from the root of `of`.
    static std::vector<std::pair<std::int32_t, std::int32_t>> segmentLines(CTessarin &of)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> lines;
        std::vector<CZTGroupBox *> pending{of.GetRootGroupBox()};
        while (!pending.empty()) {
            CZTGroupBox *node = pending.back();
            pending.pop_back();
            for (int i = 0; i < node->SegmentCount(); ++i) {
                const CLineStyle &own = node->SegmentAt(i)->GetOwnLineStyle();
                lines.emplace_back(own.m_members, own.m_pattern);
            }
            for (CZTGroupBox *child : node->GetChildList())
                pending.push_back(child);
        }
        return lines;
    }
    /// The level of the record `node` shows.
    double levelOf(CZTGroupBox *node)
    {
        auto *box = dynamic_cast<XChRecordBox *>(node->GetXPosition());
        XPtr<XChRecord> record;
        return box && box->GetRecord(&record) && record ? record->GetLevel() : -1;
    }
};

TEST_F(ConnectorSegmentRules, TheRulesLineStyleStandsAndGoesWhereTheNextBoxDiffers)
{
    setSolid(2.0 / 72, 0);
    CZTGroupBox *child = owner->GetChildList().GetHead();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(levelOf(owner), levelOf(child));
    CZTConnectorSegment *segment = segments.front();
    CLineStyle style(0);

    // One rule for every box: the segment takes its line, which stands over the connector's,
    // and a next box with the same line keeps it.
    giveDashedRule(1, {});
    segment->LineCond(owner, nullptr);
    EXPECT_EQ(segment->GetOwnLineStyle().m_members, CLineStyle::mPattern);
    segment->GetLineStyle(style);
    EXPECT_EQ(style.m_pattern, lsDashed);
    EXPECT_DOUBLE_EQ(style.m_width, 2.0 / 72) << "the connector fills in the rest";
    segment->NextCond(child, nullptr);
    EXPECT_EQ(segment->GetOwnLineStyle().m_members, CLineStyle::mPattern);

    // The next segment takes it from the one before.
    CZTConnectorSegment *next = segments.back();
    next->LineCond(nullptr, segment);
    EXPECT_EQ(next->GetOwnLineStyle().m_pattern, lsDashed);
}

TEST_F(ConnectorSegmentRules, ANextBoxWithAnotherLineTakesTheRulesStyleAway)
{
    setSolid(2.0 / 72, 0);
    CZTGroupBox *child = owner->GetChildList().GetHead();
    ASSERT_NE(child, nullptr);
    giveDashedRule(1, LevelIsCondition(levelOf(owner)));
    CZTConnectorSegment *segment = segments.front();
    segment->LineCond(owner, nullptr);
    ASSERT_EQ(segment->GetOwnLineStyle().m_members, CLineStyle::mPattern) << "the rule holds";
    segment->NextCond(child, nullptr);
    EXPECT_EQ(segment->GetOwnLineStyle().m_members, 0) << "the child's line has no rule";
    CLineStyle style(0);
    segment->GetLineStyle(style);
    EXPECT_EQ(style.m_pattern, lsSolid) << "the connector's own line again";
}

TEST_F(ConnectorSegmentRules, SegmentsWithALineOfTheirOwnAreKnownWhileTheyLive)
{
    // While no segment has a line style of its own, every segment's width is the one its
    // model connector gives (the index then takes the widths its layout noted, reading no
    // segment): a rule's line counts from the layout that gives it until its segments go.
    auto dashed = [](CTessarin &of) {
        int count = 0;
        for (const auto &[members, pattern] : segmentLines(of))
            count += members == CLineStyle::mPattern && pattern == lsDashed;
        return count;
    };
    ASSERT_TRUE(CZTConnectorSegment::NoneStyled()) << "no rule";
    giveDashedRule(1, {});
    {
        CTessarin other(org.subChart.Get());
        other.Init();
        ASSERT_GT(dashed(other), 0) << "a chart laid out with the rule";
        EXPECT_FALSE(CZTConnectorSegment::NoneStyled()) << "its lines are the rule's";
    }
    EXPECT_EQ(dashed(chart), 0) << "the chart laid out before the rule";
    EXPECT_TRUE(CZTConnectorSegment::NoneStyled()) << "the rule's lines gone with their chart";
    chart.Outline().LayOutOutline(nullptr);
    ASSERT_GT(dashed(chart), 0);
    EXPECT_FALSE(CZTConnectorSegment::NoneStyled()) << "the chart laid out with the rule";
}

TEST_F(ConnectorSegmentRules, CopiesAndAssignmentsTakeTheLineStyleOfWhatTheyCopy)
{
    // A segment given the rule's line keeps it apart from the segment itself: a copy or an
    // assignment takes the line of what it copies, whatever the segment held before, and
    // answers the width that one answers.
    setSolid(2.0 / 72, 0);
    CZTConnectorSegment *plain = segments.back();
    ASSERT_EQ(plain->GetOwnLineStyle().m_members, 0) << "laid out before the rule";
    giveDashedRule(1, {});
    CZTConnectorSegment *styled = segments.front();
    styled->LineCond(owner, nullptr);
    ASSERT_EQ(styled->GetOwnLineStyle().m_pattern, lsDashed);
    struct Row
    {
        const char *why;
        std::vector<CZTConnectorSegment *> assigned; // in turn, the last one copied
    };
    for (const Row &row : {Row{"the styled one", {styled}}, Row{"the plain one", {plain}},
                           Row{"styled, then plain", {styled, plain}},
                           Row{"plain, then styled", {plain, styled}},
                           Row{"styled, plain, styled", {styled, plain, styled}}}) {
        const CZTConnectorSegment &last = *row.assigned.back();
        CZTConnectorSegment target({0, 0}, {1, 1});
        for (CZTConnectorSegment *each : row.assigned)
            target = *each;
        CZTConnectorSegment copy(target);
        for (const CZTConnectorSegment *got : {&target, &copy}) {
            EXPECT_EQ(got->GetOwnLineStyle().m_members, last.GetOwnLineStyle().m_members)
                << row.why;
            EXPECT_EQ(got->GetOwnLineStyle().m_pattern, last.GetOwnLineStyle().m_pattern)
                << row.why;
            EXPECT_EQ(got->GetLineWidth(), last.GetLineWidth()) << row.why;
            CLineStyle want(0), have(0);
            last.GetLineStyle(want);
            got->GetLineStyle(have);
            EXPECT_EQ(have.m_pattern, want.m_pattern) << row.why;
        }
    }
    EXPECT_EQ(styled->GetOwnLineStyle().m_pattern, lsDashed) << "the copied one keeps its own";
    EXPECT_EQ(plain->GetOwnLineStyle().m_members, 0);
}

TEST_F(ConnectorSegmentRules, ARuleGivenBetweenTwoLayoutsReachesTheSegmentsOfTheNext)
{
    // The nodes keep what the rules gave their lines for as long as the model is unchanged:
    // a rule given in between is read by the next layout.
    auto dashedSegments = [&] {
        int dashed = 0;
        for (int i = 0; i < owner->SegmentCount(); ++i) {
            const CLineStyle &own = owner->SegmentAt(i)->GetOwnLineStyle();
            dashed += own.m_members == CLineStyle::mPattern && own.m_pattern == lsDashed;
        }
        return dashed;
    };
    chart.Outline().LayOutOutline(nullptr);
    ASSERT_EQ(dashedSegments(), 0) << "no rule yet";
    giveDashedRule(1, {});
    chart.Outline().LayOutOutline(nullptr);
    EXPECT_GT(dashedSegments(), 0) << "the rule reaches the lines of the next layout";
    const int count = owner->SegmentCount();
    chart.Outline().LayOutOutline(nullptr);
    EXPECT_EQ(owner->SegmentCount(), count) << "a layout of the same chart makes the same segments";
    EXPECT_GT(dashedSegments(), 0) << "and keeps what the rule gave them";
}

TEST_F(ConnectorSegmentRules, TheKeptRuleAnswersGiveTheLinesTheFirstLayoutGave)
{
    // The first layout of an unchanged model asks the rules through the positions, the next
    // ones take the answers the nodes kept: each segment comes out with the same own line,
    // where the rule holds (the owner's level) and where it does not.
    giveDashedRule(1, LevelIsCondition(levelOf(owner)));
    auto ownLines = [&] { return segmentLines(chart); };
    chart.Outline().LayOutOutline(nullptr);
    const auto first = ownLines();
    const std::pair<std::int32_t, std::int32_t> dashedLine{CLineStyle::mPattern, lsDashed};
    const auto dashed = std::count(first.begin(), first.end(), dashedLine);
    EXPECT_GT(dashed, 0) << "the rule holds for the owner's lines";
    EXPECT_LT(dashed, std::ptrdiff_t(first.size())) << "and not for every line";
    for (int run = 2; run <= 3; ++run) {
        chart.Outline().LayOutOutline(nullptr);
        EXPECT_EQ(ownLines(), first) << "layout " << run;
    }
}

TEST_F(ConnectorSegmentRules, WhatTheRulesGiveTheLinesFollowsThemFromLayoutToLayout)
{
    // A layout learns once whether its chart's rules can give any box a line (no rule in the
    // set, or the chart's rules off): then no box's rules are asked. Each layout learns it
    // anew, so the lines follow the rules as they are turned on and off between layouts, as a
    // chart made afresh shows them, and where no line comes the boxes' own questions agree.
    auto *chartView =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    ASSERT_NE(chartView, nullptr);
    auto setRulesOff = [&](bool off) {
        CDoingScope step(org.project.Get());
        const std::uint32_t flags = chartView->GetChartFlags();
        const std::uint32_t rulesOff = CPositionProps::chartRulesOffFlag;
        chartView->SetChartFlags(off ? (flags | rulesOff) : (flags & ~rulesOff));
    };
    auto switchRule = [&](bool on) {
        CDataUnknown *chartObject = org.generator->Charts().front();
        XPtr<XObj> found;
        ASSERT_TRUE(chartObject->FindChild(ciClamping, chartObject->GetId(), &found) && found);
        XPtr<CClampingItem> item;
        auto *rules = dynamic_cast<CClamping *>(found.Get());
        ASSERT_TRUE(rules && rules->GetItem(1, &item) && item);
        XVariant value;
        value.SetBool(on);
        CDoingScope step(org.project.Get());
        item->SetValue(value);
    };
    struct SRow
    {
        const char *what;
        std::function<void()> change;
        bool dashed; ///< every box's lines dashed; else no segment has a line of its own
    };
    const SRow rows[] = {
        {"no rule yet", [] {}, false},
        {"a rule for every box", [&] { giveDashedRule(1, {}); }, true},
        {"the chart's rules turned off", [&] { setRulesOff(true); }, false},
        {"and on again", [&] { setRulesOff(false); }, true},
        {"the rule switched off", [&] { switchRule(false); }, false},
        {"and on again", [&] { switchRule(true); }, true},
    };
    for (const SRow &row : rows) {
        row.change();
        chart.Outline().LayOutOutline(nullptr);
        const auto lines = segmentLines(chart);
        CTessarin fresh(org.subChart.Get());
        fresh.Init();
        EXPECT_EQ(lines, segmentLines(fresh)) << row.what;
        const std::pair<std::int32_t, std::int32_t> dashedLine{CLineStyle::mPattern, lsDashed};
        const auto dashed = std::count(lines.begin(), lines.end(), dashedLine);
        const auto plain = std::count_if(lines.begin(), lines.end(),
                                         [](const auto &line) { return line.first == 0; });
        ASSERT_FALSE(lines.empty());
        if (row.dashed) {
            EXPECT_GT(dashed, 0) << row.what;
            continue;
        }
        EXPECT_EQ(plain, std::ptrdiff_t(lines.size())) << row.what;
        for (CZTGroupBox *node : laidout::nodesOf(chart, wfHidden)) {
            if (!node->AsBox())
                continue;
            const CLineStyle *style = nullptr;
            EXPECT_EQ(node->RuleLine(style), CZTGroupBox::ERuleLine::NewStyle) << row.what;
            EXPECT_EQ(style, nullptr) << row.what;
        }
    }
}

} // namespace kvx::test::ConnectorSegmentRulesTest
