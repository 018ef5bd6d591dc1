// The measuring's fixed-size question as a box answers it in a layout run (from the flag word
// with conditional formats the node keeps for the run) and outside one (from the position's
// layout): the same for boxes fixed by their own layout, by a rule of the chart and by
// neither, with and without the conditional formats, and again after the rule is switched off
// and on, and after a box's own fixed size is taken away by a command and the command undone.
// The flag words and the offset a node keeps for a run, read in one question of the position,
// as the position answers each outside a run, after an edit and its undo.

#include "ChartRuleSupport.h"
#include "ChartTestSupport.h"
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
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "LevelCondition.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTContourStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::RunFlagAnswersTest {

using Shape = COrgGenerator::EShape;

class RunFlagAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        // Every third box fixed by its own layout, as the sizing command fixes it.
        int k = 0;
        for (CPosition *position : org.generator->Boxes()) {
            if (k++ % 3 != 0)
                continue;
            XPropAuto<CPosLayoutProp> fixed(CPosLayout::mFixedSize);
            fixed.m_options = poFixedSize;
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &fixed)), 0);
        }
    }
    /// A rule of the chart, switched on, whose criteria holds at `level`, giving the boxes a
    /// fixed size.
    void giveFixedSizeRule(double level)
    {
        XPtr<CDesignList> list;
        ASSERT_NO_FATAL_FAILURE(MakeChartRule(org, 1, LevelIsCondition(level), item, list));
        XPtr<CDesignItem> entry = list->EnsureItem(xpPosLayout);
        ASSERT_TRUE(entry);
        XPropAuto<CPosLayoutProp> fixed(CPosLayout::mFixedSize);
        fixed.m_options = poFixedSize;
        CDoingScope step(org.project.Get());
        const std::int32_t mask = fixed.GetMembers();
        entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
        entry->SetProp(&fixed);
        switchRule(true);
    }
    void switchRule(bool on)
    {
        CDoingScope step(org.project.Get());
        XVariant value;
        value.SetBool(on);
        item->SetValue(value);
    }
    /// Each box's answer, in a layout run of `chart` or outside one.
    static std::vector<bool> fixedAnswers(CTessarin &chart, bool inRun, bool condForm)
    {
        if (inRun)
            chart.Outline().OpenLayoutRun();
        std::vector<bool> answers;
        std::vector<CZTGroupBox *> pending{chart.GetRootGroupBox()};
        while (!pending.empty()) {
            CZTGroupBox *node = pending.back();
            pending.pop_back();
            if (CZTBox *box = node->AsBox())
                answers.push_back(box->Sizing().IsRecFixedSize(condForm));
            for (CZTGroupBox *child : node->GetChildList())
                pending.push_back(child);
        }
        if (inRun)
            chart.Outline().CloseLayoutRun();
        return answers;
    }
    /// The answers in a run and outside, with and without the conditional formats, are
    /// alike; answers how many boxes are fixed with them and without them.
    std::pair<long, long> expectRunAnswersAsOutside(CTessarin &chart)
    {
        std::pair<long, long> fixed;
        for (const bool condForm : {true, false}) {
            const std::vector<bool> outside = fixedAnswers(chart, false, condForm);
            EXPECT_EQ(fixedAnswers(chart, true, condForm), outside) << "conditional " << condForm;
            EXPECT_EQ(fixedAnswers(chart, true, condForm), outside) << "answered again";
            (condForm ? fixed.first : fixed.second) =
                std::count(outside.begin(), outside.end(), true);
        }
        return fixed;
    }

    CGeneratedChart org{60, Shape::Organisation, false, 7, COrgGenerator::EDesign::Default};
    XPtr<CClampingItem> item;
};

TEST_F(RunFlagAnswers, FixedSizeInARunAnswersAsTheLayoutOutsideWithTheRulesAndWithout)
{
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const auto plain = expectRunAnswersAsOutside(chart);
    EXPECT_GT(plain.first, 0) << "boxes fixed by their own layout";
    EXPECT_EQ(plain.first, plain.second) << "no rule yet";

    giveFixedSizeRule(2);
    chart.Init();
    const auto ruled = expectRunAnswersAsOutside(chart);
    EXPECT_GT(ruled.first, plain.first) << "the rule fixes more boxes";
    EXPECT_EQ(ruled.second, plain.second) << "the rule gives nothing without the formats";

    switchRule(false);
    EXPECT_EQ(expectRunAnswersAsOutside(chart), plain) << "the rule off";
    switchRule(true);
    EXPECT_EQ(expectRunAnswersAsOutside(chart), ruled) << "the rule on again";

    // The top box loses its own fixed size by the sizing command, and gets it back by the
    // command's undo.
    XPropAuto<CPosLayoutProp> free(CPosLayout::mFixedSize);
    free.m_options = 0;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(org.generator->Boxes().front(), &free)), 0);
    const auto unfixed = expectRunAnswersAsOutside(chart);
    EXPECT_EQ(unfixed.first, ruled.first - 1);
    EXPECT_EQ(unfixed.second, ruled.second - 1);
    ASSERT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_EQ(expectRunAnswersAsOutside(chart), ruled) << "the command undone";
}

/// A node's kept flag words and offset in a run, against its position's own answers outside
/// one; the parts asked in either order (the offset first, or the flags first).
struct SKeptWords
{
    std::uint32_t plain = 0;
    std::uint32_t withConditions = 0;
    double offset[2] = {};
    bool operator==(const SKeptWords &other) const
    {
        return plain == other.plain && withConditions == other.withConditions &&
               offset[0] == other.offset[0] && offset[1] == other.offset[1];
    }
};

std::vector<SKeptWords> wordsOf(CTessarin &chart, bool inRun)
{
    std::vector<CZTGroupBox *> nodes;
    std::vector<CZTGroupBox *> pending{chart.GetRootGroupBox()};
    while (!pending.empty()) {
        CZTGroupBox *node = pending.back();
        pending.pop_back();
        if (node->GetXPosition())
            nodes.push_back(node);
        for (CZTGroupBox *child : node->GetChildList())
            pending.push_back(child);
    }
    if (inRun)
        chart.Outline().OpenLayoutRun();
    std::vector<SKeptWords> words;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SKeptWords kept;
        if (inRun) {
            using Styles = CZTContourStyles;
            const Styles &styles = nodes[i]->Styles(i % 2 ? Styles::cpOffset : Styles::cpFlags);
            kept.plain = styles.m_flags;
            kept.withConditions = styles.m_condFlags;
            kept.offset[0] = styles.Offset(0);
            kept.offset[1] = styles.Offset(1);
        } else {
            XChPosition *position = nodes[i]->GetXPosition();
            kept.plain = position->GetFlags(false);
            kept.withConditions = position->GetFlags(true);
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset);
            position->AsDataUnknown()->GetProp(&layout, true);
            kept.offset[0] = layout.m_offset.x;
            kept.offset[1] = layout.m_offset.y;
        }
        words.push_back(kept);
    }
    if (inRun)
        chart.Outline().CloseLayoutRun();
    return words;
}

TEST_F(RunFlagAnswers, FlagWordsAndOffsetInARunAnswerAsThePositionsOwnAfterAnEditAndItsUndo)
{
    // Every fourth box moved off its place by the layout command; a rule fixes the size of
    // the boxes of one level.
    int k = 0;
    for (CPosition *position : org.generator->Boxes()) {
        if (k++ % 4 != 1)
            continue;
        XPropAuto<CPosLayoutProp> moved(CPosLayout::mOffset);
        moved.m_offset = CDPoint(0.25 * k, -0.125 * k);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &moved)), 0);
    }
    giveFixedSizeRule(2);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const std::vector<SKeptWords> before = wordsOf(chart, false);
    ASSERT_GT(std::count_if(before.begin(), before.end(),
                            [](const SKeptWords &w) { return w.offset[0] != 0.0; }),
              0);
    ASSERT_GT(std::count_if(before.begin(), before.end(),
                            [](const SKeptWords &w) { return w.plain != w.withConditions; }),
              0)
        << "the rule shows in the word with conditional formats";
    EXPECT_EQ(wordsOf(chart, true), before);

    XPropAuto<CPosLayoutProp> moved(CPosLayout::mOffset | CPosLayout::mHidden);
    moved.m_offset = CDPoint(-1.5, 0.75);
    moved.m_options = poHidden;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(org.generator->Boxes()[2], &moved)), 0);
    const std::vector<SKeptWords> edited = wordsOf(chart, false);
    EXPECT_NE(edited, before);
    EXPECT_EQ(wordsOf(chart, true), edited) << "the edit";
    ASSERT_EQ(org.project->UndoRedo(-1), 0);
    EXPECT_EQ(wordsOf(chart, false), before);
    EXPECT_EQ(wordsOf(chart, true), before) << "undone";
}

} // namespace kvx::test::RunFlagAnswersTest
