// The expressions warning over a generated chart whose groups and report hold criteria: each
// kind of holder is listed when a planned field type touches it, nothing (and no dialog) for a
// field no criteria uses, the last found first, the items to be deleted, and the answers.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "CriteriaTestChart.h"
#include "Panovex/Expressions/ExpressionsWarning.h"
#include "Smorvale/Expression/ExprTypeHolder.h"

#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace kvx::test::ExpressionsWarningTest {

using zt::test::RecordingPrompter;

/// The lines of the warning as it shows them, top first.
QStringList shownLines(QDialog &dialog)
{
    QStringList lines;
    auto *warning = dynamic_cast<CExpressionsWarning *>(&dialog);
    if (!warning)
        return lines;
    QTreeWidget *list = warning->List();
    for (int at = 0; at < list->topLevelItemCount(); ++at)
        lines << list->topLevelItem(at)->text(0);
    return lines;
}

class ExpressionsWarning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.built);
        ASSERT_TRUE(chart.AddGroup(QStringLiteral("G1"), QStringLiteral("[Salary] > 10")));
        ASSERT_TRUE(chart.AddGroup(QStringLiteral("Names"), QStringLiteral("[Name] LIKE 'A%'")));
        ASSERT_TRUE(chart.AddGroup(QStringLiteral("G2"), QStringLiteral("[Salary] < 100")));
        ASSERT_TRUE(chart.AddReport(QStringLiteral("Payroll"), QStringLiteral("[Salary] = 5")));
    }
    /// Salary planned as a text field.
    expression::CFieldTypesMap salaryAsText()
    {
        expression::CFieldTypesMap types;
        types.Set(chart.FieldObject(QStringLiteral("Salary")), 1);
        return types;
    }
    CCriteriaTestChart chart;
};

TEST_F(ExpressionsWarning, EveryTouchedHolderIsListedTheLastFoundFirst)
{
    // The first chart split on a condition over the field.
    auto *split = dynamic_cast<CChart *>(chart.generator->Charts().front());
    ASSERT_NE(split, nullptr);
    XPtr<CExpression> condition = chart.Read(QStringLiteral("[Salary] > 3"));
    ASSERT_TRUE(condition);
    {
        XPropAuto<CSplitStyleProp> style(CSplitStyle::mSplitKind | CSplitStyle::mCriterion);
        style.m_splitKind = skLevelCondition;
        style.m_criterion.SetObject(condition.Get());
        CDoingScope step(chart.project.Get());
        split->SetProp(&style);
    }
    RecordingPrompter prompter;
    QStringList shown;
    prompter.OnModal([&shown](QDialog &dialog) {
        shown = shownLines(dialog);
        dialog.accept();
    });
    expression::CFieldTypesMap types = salaryAsText();
    const int result = CExpressionsWarning::CheckExpressions(
        chart.project.Get(), types, nullptr, {QStringLiteral("Temp")});
    EXPECT_EQ(result, CExpressionsWarning::erConfirmed);
    ASSERT_FALSE(shown.isEmpty());
    // The walk's order reversed: the deleted item, the chart rules, the conditional
    // formatting of each chart, the report, then the groups (G2 above G1).
    EXPECT_EQ(shown.front(), QStringLiteral("Temp(will be deleted)"));
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("Conditional sub-charting")) << "found last of the walk";
    const auto at = [&shown](const char *line) { return shown.indexOf(QString::fromUtf8(line)); };
    EXPECT_GE(at("Chart rule \"G2\""), 0);
    EXPECT_GE(at("Conditional formatting group \"G1\""), 0);
    EXPECT_GE(at("Report \"Payroll\""), 0);
    EXPECT_LT(at("Group \"G2\""), at("Group \"G1\""));
    EXPECT_LT(at("Report \"Payroll\""), at("Group \"G2\""));
    EXPECT_EQ(shown.indexOf(QStringLiteral("Group \"Names\"")), -1)
        << "a criteria over other fields is not touched";
    EXPECT_EQ(shown.back(), QStringLiteral("Group \"G1\""));
}

TEST_F(ExpressionsWarning, AnUnusedFieldTouchesNothingAndShowsNoDialog)
{
    RecordingPrompter prompter;
    expression::CFieldTypesMap types;
    types.Set(chart.FieldObject(QStringLiteral("Unused")), 1);
    EXPECT_EQ(CExpressionsWarning::CheckExpressions(chart.project.Get(), types, nullptr, {}),
              CExpressionsWarning::erNothingTouched);
    EXPECT_EQ(prompter.ModalRuns(), 0);
}

TEST_F(ExpressionsWarning, EscapeAndCancelGiveSevenOkSix)
{
    struct SCase
    {
        const char *what;
        std::function<void(QDialog &)> close;
        int result;
    };
    const SCase cases[] = {
        {"Escape", [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
         CExpressionsWarning::erCancelled},
        {"Cancel", [](QDialog &dialog) { dialog.reject(); }, CExpressionsWarning::erCancelled},
        {"Enter on OK", [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Return); },
         CExpressionsWarning::erConfirmed},
    };
    for (const SCase &row : cases) {
        RecordingPrompter prompter;
        prompter.OnModal(row.close);
        expression::CFieldTypesMap types = salaryAsText();
        EXPECT_EQ(CExpressionsWarning::CheckExpressions(chart.project.Get(), types, nullptr, {}),
                  row.result)
            << row.what;
        EXPECT_EQ(prompter.ModalRuns(), 1) << row.what;
    }
}

TEST_F(ExpressionsWarning, TheListHasOneColumnHeadedItemName)
{
    RecordingPrompter prompter;
    QString header;
    int columns = 0;
    prompter.OnModal([&](QDialog &dialog) {
        auto &warning = dynamic_cast<CExpressionsWarning &>(dialog);
        header = warning.List()->headerItem()->text(0);
        columns = warning.List()->columnCount();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Warning"));
        dialog.reject();
    });
    expression::CFieldTypesMap none;
    CExpressionsWarning::CheckExpressions(chart.project.Get(), none, nullptr,
                                          {QStringLiteral("Temp")});
    EXPECT_EQ(header, QStringLiteral("Item name"));
    EXPECT_EQ(columns, 1);
}

} // namespace kvx::test::ExpressionsWarningTest
