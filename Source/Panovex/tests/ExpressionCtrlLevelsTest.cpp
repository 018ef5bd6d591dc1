// The criteria editor's full form reading level criteria into its level limit over a generated
// chart: exact level texts, criteria that only a set of level ranges reads (intersected by AND,
// united by OR, shown as levels, pairs, spans and open ends), comparisons outside the levels
// (inexact), mixed absolute and relative levels (inexact), a level plus a number compared, and
// the level part split off the end of an AND.

#include "Common/TestSupport/RecordingPrompter.h"
#include "CriteriaTestChart.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Expressions/ExpressionCtrl.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::ExpressionCtrlLevelsTest {

TEST(ExpressionCtrlLevels, LevelCriteriaReadAsExactTextsOrRangeSets)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    zt::test::RecordingPrompter prompter;
    const struct
    {
        const char *criteria;
        const char *levels; ///< the level edit's text
        bool exact;         ///< the rows and the level limit show it exactly
        int levelType;      ///< 0 chart, 1 sub-chart
    } cases[] = {
        {"ABSLEVEL = 2 OR ABSLEVEL = 3", "2, 3", true, 0},
        {"ABSLEVEL >= 2 AND ABSLEVEL <= 4", "2-4", true, 0},
        {"ABSLEVEL >= 2 AND ABSLEVEL < 5", "2-4", true, 0},
        {"ABSLEVEL > 1 AND ABSLEVEL < 4", "2, 3", true, 0},
        {"ABSLEVEL <> 1 AND ABSLEVEL <= 3", "2, 3", true, 0},
        {"ABSLEVEL <> 3 AND ABSLEVEL < 9", "1, 2, 4-8", true, 0},
        {"ABSLEVEL < 3 OR ABSLEVEL >= 3 AND ABSLEVEL < 2", "1, 2", true, 0},
        {"(ABSLEVEL > 4 AND ABSLEVEL < 7) OR (ABSLEVEL >= 7 AND ABSLEVEL < 8)", "5-7", true, 0},
        {"ABSLEVEL > 0 AND ABSLEVEL < 2", "1", true, 0},
        {"ABSLEVEL >= -1 AND ABSLEVEL < 3", "1, 2", false, 0},
        {"ABSLEVEL >= 2 AND RELLEVEL < 5", "2-4", false, 0},
        {"RELLEVEL > 1 AND RELLEVEL < 5", "2-4", true, 1},
        {"[Name] = \"a\" AND (ABSLEVEL > 1 AND ABSLEVEL < 4)", "2, 3", true, 0},
        {"[Name] = \"a\"", "", true, 0},
        {"ABSLEVEL + 1 = 3", "2", true, 0},
        {"RELLEVEL + 2 >= 4", ">=2", true, 1},
        {"ABSLEVEL + 0.5 < 3", "1, 2", false, 0},
    };
    for (const auto &c : cases) {
        XPtr<CExpression> criteria = chart.Read(QString::fromLatin1(c.criteria));
        ASSERT_TRUE(criteria) << c.criteria;
        CExpressionCtrl ctrl(chart.project.Get(), emFull, criteria.Get());
        EXPECT_EQ(ctrl.FillByExpression(), c.exact) << c.criteria;
        EXPECT_EQ(ctrl.levelEdit()->text().toStdString(), c.levels) << c.criteria;
        EXPECT_EQ(ctrl.limitTo()->isChecked(), *c.levels != 0) << c.criteria;
        if (*c.levels) {
            EXPECT_EQ(ctrl.levelType()->currentIndex(), c.levelType) << c.criteria;
        }
    }
    EXPECT_TRUE(prompter.Prompts().empty()) << "the editor shows its criteria silently";
}

// Level comparisons that a level text cannot hold as they stand (a level below 1, a number with
// a fraction, a span whose ends are reversed) are read through the range set, and whatever the
// level limit then shows builds again once the user changes the criterion.
TEST(ExpressionCtrlLevels, WhatTheLevelLimitShowsBuildsAgain)
{
    CCriteriaTestChart chart;
    ASSERT_TRUE(chart.built);
    zt::test::RecordingPrompter prompter;
    const struct
    {
        const char *criteria;
        const char *levels; ///< the level edit's text
        bool exact;
    } cases[] = {
        {"ABSLEVEL > 0", ">=1", true},
        {"ABSLEVEL = 0", "", false},
        {"ABSLEVEL <= 0 OR ABSLEVEL > 3", ">=4", false},
        {"ABSLEVEL = 1.5", "", false},
        {"ABSLEVEL <> 1.5", ">=1", false},
        {"ABSLEVEL > 0.5", ">=1", false},
        {"ABSLEVEL >= 1.5", ">=2", false},
        {"ABSLEVEL < 2.5", "1, 2", false},
        {"ABSLEVEL <= 2.5", "1, 2", false},
        {"ABSLEVEL >= 5 AND ABSLEVEL <= 3", "", false},
        {"ABSLEVEL >= 3 AND ABSLEVEL <= 5", "3-5", true},
        {"ABSLEVEL = 2 OR ABSLEVEL = 0", "2", false},
    };
    for (const auto &c : cases) {
        XPtr<CExpression> criteria = chart.Read(QString::fromLatin1(c.criteria));
        ASSERT_TRUE(criteria) << c.criteria;
        CExpressionCtrl ctrl(chart.project.Get(), emFull, criteria.Get());
        EXPECT_EQ(ctrl.FillByExpression(), c.exact) << c.criteria;
        EXPECT_EQ(ctrl.levelEdit()->text().toStdString(), c.levels) << c.criteria;
        EXPECT_TRUE(ctrl.limitTo()->isChecked()) << c.criteria;
        if (!*c.levels)
            continue;
        // Match Case clicked: the criterion is built from what the editor shows.
        ctrl.show();
        QTest::mouseClick(ctrl.matchCase(), Qt::LeftButton);
        XPtr<CExpression> built;
        EXPECT_TRUE(ctrl.getExpression(built, true) && built) << c.criteria;
    }
    EXPECT_TRUE(prompter.Prompts().empty()) << prompter.Prompts().front().text.toStdString();
}

} // namespace kvx::test::ExpressionCtrlLevelsTest
