// The criteria the Advanced Find rows give, over an engine-built project whose boxes show their
// fields: each tree printed in its text form against the tree the criteria text parser reads
// from the same criterion (rows joined left to right, up to the first empty And/Or; any field;
// number, money and date contents read as their field reads values), the tests of a field
// (hidden, empty, excluded) on a field or on any field, and a rebuild at every change of a row
// or of the match-case or whole-word option, the option alone too.

#include "FindTestProjects.h"
#include "Panovex/Find/AdvFindExpression.h"
#include "Panovex/Find/Binders.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/CriteriaMaker.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"

#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <string>
#include <optional>

namespace kvx::test::FindCriteriaTest {

using namespace nsFind;

struct FindCriteria : ::testing::Test
{
    CFindTestProjects projects;
    std::shared_ptr<CommonSettings> common = std::make_shared<CommonSettings>();
    std::shared_ptr<FindInfoSettings> chart = std::make_shared<FindInfoSettings>(common);

    void SetUp() override
    {
        chart->FieldDefs.Set(std::make_shared<CProviderFieldDefs>(projects.first.project.Get()));
    }
    void Row(int row, EAdvOperation operation, const char *field, ECondition condition,
             const char *contents)
    {
        CAdvFindExpression &r = *chart->Expressions[row];
        if (row > 0)
            r.Operation.Set(operation);
        r.Field.Set(field ? projects.first.Field(field) : nullptr);
        r.Condition.Set(condition);
        r.Value.Set(QString::fromUtf8(contents));
    }
    /// Every row back to its start: no field, contains, no contents, no And/Or.
    void TearDownRows()
    {
        for (int row = FindInfoSettings::kRows - 1; row >= 0; --row) {
            CAdvFindExpression &r = *chart->Expressions[row];
            if (row > 0)
                r.Operation.Set(eAdvNotUsed);
            r.Field.Set(nullptr);
            r.Condition.Set(eCondContains);
            r.Value.Set(QString());
        }
    }
    QString Built() const
    {
        const XPtr<CExpression> &criteria = chart->Criteria.Value();
        return criteria ? criteria->Stringize() : QStringLiteral("(none)");
    }
    QString Read(const char *text) const
    {
        CExprParser parser(false, nullptr, false, true);
        XPtr<CExpression> read =
            parser.ReadExpression(QString::fromUtf8(text), projects.first.project.Get());
        EXPECT_TRUE(read) << text << ": " << parser.GetLastError().toStdString();
        return read ? read->Stringize() : QString();
    }
};

TEST_F(FindCriteria, EachTreeIsTheOneTheParserReadsFromTheSameCriterion)
{
    const struct
    {
        const char *name;
        std::function<void(FindCriteria &)> rows;
        const char *criterion;
    } cases[] = {
        {"is empty on any field",
         [](FindCriteria &t) { t.Row(0, eAdvFirstRow, nullptr, eCondIsEmpty, ""); },
         "ANYFIELD = \"\""},
        {"a number and a text row; an empty And/Or ends the rows",
         [](FindCriteria &t) {
             t.Row(0, eAdvFirstRow, "Rank", eCondGreater, "1000");
             t.Row(1, eAdvAnd, "Department", eCondContains, "boss");
             t.Row(3, eAdvOr, "Head", eCondEqual, "never read");
             t.Row(2, eAdvNotUsed, "Head", eCondEqual, "never read");
         },
         "[Rank] > 1000 AND [Department] CONTAINS \"boss\""},
        {"A or B and C, left to right",
         [](FindCriteria &t) {
             t.Row(0, eAdvFirstRow, "Head", eCondContains, "a");
             t.Row(1, eAdvOr, "Department", eCondNotEqual, "b");
             t.Row(2, eAdvAnd, "Rank", eCondLessOrEqual, "3");
         },
         "([Head] CONTAINS \"a\" OR [Department] <> \"b\") AND [Rank] <= 3"},
        {"any field contains the contents as text",
         [](FindCriteria &t) { t.Row(0, eAdvFirstRow, nullptr, eCondContains, "12"); },
         "ANYFIELD CONTAINS \"12\""},
        {"every comparison's operator",
         [](FindCriteria &t) {
             t.Row(0, eAdvFirstRow, "Rank", eCondLess, "1");
             t.Row(1, eAdvOr, "Rank", eCondGreaterOrEqual, "2");
             t.Row(2, eAdvOr, "Rank", eCondEqual, "3");
             t.Row(3, eAdvAnd, "Hired", eCondIsNotEmpty, "");
         },
         "(([Rank] < 1 OR [Rank] >= 2) OR [Rank] = 3) AND [Hired] IS NOT EMPTY"},
        {"is hidden and is empty on a field",
         [](FindCriteria &t) {
             t.Row(0, eAdvFirstRow, "Head", eCondIsHidden, "");
             t.Row(1, eAdvAnd, "Department", eCondIsEmpty, "");
         },
         "[Head] IS HIDDEN AND [Department] IS EMPTY"},
        {"a picture field's contents as text",
         [](FindCriteria &t) { t.Row(0, eAdvFirstRow, "Portrait", eCondIsEmpty, ""); },
         "[Portrait] IS EMPTY"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        TearDownRows();
        row.rows(*this);
        EXPECT_EQ(Built(), Read(row.criterion));
    }
}

TEST_F(FindCriteria, TheTestsOfAFieldOnAFieldOrOnAnyField)
{
    const struct
    {
        const char *field;
        ECondition condition;
        expression::EType type;
    } cases[] = {
        {nullptr, eCondIsHidden, expression::etIsHidden},
        {"Head", eCondIsHidden, expression::etIsHidden},
        {nullptr, eCondCalcExcluded, expression::etIsCalculateExcluded},
        {"Rank", eCondCalcExcluded, expression::etIsCalculateExcluded},
        {nullptr, eCondCountExcluded, expression::etIsCountExcluded},
        {"Pay", eCondCountExcluded, expression::etIsCountExcluded},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.field ? row.field : "any field") + " " +
                     std::to_string(row.condition));
        Row(0, eAdvFirstRow, row.field, row.condition, "");
        const XPtr<CExpression> &criteria = chart->Criteria.Value();
        ASSERT_TRUE(criteria && criteria->Root());
        EXPECT_EQ(criteria->Root()->GetType(), row.type);
        auto *test = dynamic_cast<expression::CExprFieldRefNode *>(criteria->Root());
        ASSERT_NE(test, nullptr);
        XObj *expected = row.field ? static_cast<XObj *>(projects.first.Field(row.field)) : nullptr;
        EXPECT_EQ(test->GetFieldDef(), expected);
    }
}

TEST_F(FindCriteria, ContentsAreReadAsTheirFieldReadsValues)
{
    const double dotted = *zt::platform::dateFromText(u"1/2/2003");
    const struct
    {
        const char *text;
        int kind;
        int madeKind; // 0: an empty constant
        double value;
    } cases[] = {
        {"$1,000.50", 6, xvMoney, 10005000.0},
        {"1000", 6, xvAmount, 1000.0}, // the money format wants its symbol: a plain number
        {"abc", 6, 0, 0.0},
        {"1,000.50", 7, xvAmount, 1000.5},
        {"many", 7, 0, 0.0},
        {"1.2.2003", 8, xvDate, dotted},
        {"1/2/2003", 8, xvDate, dotted},
        {"1/2/2003 10:30", 8, xvDate, dotted},
        {"soon", 8, 0, 0.0},
        {"1000", 3, xvText, 0.0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.text) + " as kind " + std::to_string(row.kind));
        XPtr<expression::CExprConstNode> made =
            CriteriaMaker::MakeConstant(QString::fromUtf8(row.text), row.kind, nullptr);
        ASSERT_TRUE(made);
        const XVariant &value = made->GetValue();
        if (row.madeKind == 0) {
            EXPECT_TRUE(value.IsEmpty());
            continue;
        }
        ASSERT_EQ(value.GetKind(), row.madeKind);
        if (row.madeKind == xvMoney)
            EXPECT_EQ(static_cast<double>(value.GetMoney()), row.value);
        else if (row.madeKind == xvText)
            EXPECT_EQ(value.GetText(), QString::fromUtf8(row.text));
        else
            EXPECT_DOUBLE_EQ(value.GetDouble(), row.value);
    }
    // Through a row: a money field's plain number becomes a number constant.
    Row(0, eAdvFirstRow, "Pay", eCondGreater, "50000");
    EXPECT_EQ(Built(), Read("[Pay] > 50000"));
}

TEST_F(FindCriteria, EveryChangeRebuildsTheOptionsAloneToo)
{
    int built = 0;
    nsFind::Utils::Binders watch;
    watch.React(chart->Criteria, [&](const XPtr<CExpression> &) { ++built; }, false);
    Row(0, eAdvFirstRow, "Head", eCondContains, "Qorvex"); // field, then contents
    EXPECT_EQ(built, 2);
    ASSERT_TRUE(chart->Criteria.Value());
    EXPECT_FALSE(chart->Criteria.Value()->GetCountOptions().caseSensitive);
    built = 0;
    common->MatchCase.Set(1);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(chart->Criteria.Value()->GetCountOptions().caseSensitive);
    EXPECT_FALSE(chart->Criteria.Value()->GetCountOptions().wholeWord);
    common->WholeWord.Set(1);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(chart->Criteria.Value()->GetCountOptions().wholeWord);
    // A row after an empty And/Or changes nothing of the tree, and still rebuilds.
    chart->Expressions[3]->Value.Set(QStringLiteral("unread"));
    EXPECT_EQ(built, 3);
    EXPECT_EQ(Built(), Read("[Head] CONTAINS \"Qorvex\""));
}

} // namespace kvx::test::FindCriteriaTest
