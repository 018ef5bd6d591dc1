// The criteria text parser over a generated chart: every edge case of the text form in one
// table (the code, the message, the place and the tree's text), currency amounts and dates
// by their values, strict and loose names, variables, the group test of formula fields and a
// caller's field finder.

#include "CriteriaTestChart.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Parsing/ExprParserTexts.h"
#include "Panovex/Parsing/FieldFinder.h"
#include "Platform/DateTime/OleDate.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"

#include <gtest/gtest.h>

#include <optional>

namespace kvx::test::ExprParserTest {

using namespace expression;

/// The first constant node of a tree, in post-order.
std::optional<XVariant> firstConstant(CExpression &tree)
{
    std::optional<XVariant> found;
    tree.ForEach(
        [&found](IExprNodePtr &node, unsigned long) {
            if (auto *constant = dynamic_cast<CExprConstNode *>(node.Get()); constant && !found)
                found = constant->GetValue();
        },
        0);
    return found;
}

struct SRead
{
    XPtr<CExpression> tree;
    int code = -1;
    QString message;
    int position = 0;
};

SRead read(CCriteriaTestChart &chart, const QString &text, bool refuseRelative = false,
           bool strict = true)
{
    CExprParser parser(false, nullptr, refuseRelative, strict);
    SRead result;
    result.tree = parser.ReadExpression(text, chart.project.Get());
    result.code = parser.GetLastErrorCode();
    result.message = parser.GetLastError();
    result.position = parser.TokenStart();
    return result;
}

class ExprParser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.built);
        XVariant rate;
        rate.SetAmount(1.5);
        ASSERT_TRUE(chart.AddConstant(QStringLiteral("Rate"), xvAmount, rate));
        ASSERT_TRUE(chart.AddConstant(QStringLiteral("Rate Two"), xvAmount, rate));
    }
    CCriteriaTestChart chart;
};

TEST_F(ExprParser, EveryEdgeCaseGivesItsTreeOrItsCodeMessageAndPlace)
{
    const QString typeMismatch = ExprParserTexts::Message(7);
    struct SCase
    {
        const char16_t *text;
        int code; ///< -1: read
        const char16_t *textForm;  ///< the tree's text, when read
        const char16_t *message;   ///< the message, when failed
        int position;
        bool refuseRelative = false;
    };
    const SCase cases[] = {
        {u"[Name] LIKE 'A%'", -1, u"[Name] LIKE \"A%\"", nullptr, 0},
        {u"[Salary] <= $2,000", 12, nullptr,
         u"Criteria field name value is missing or incorrect.", 14},
        {u"[Pay] = $ - 12.5", -1, u"[Pay] = $ -12.50", nullptr, 0},
        {u"[Pay] = $12.34567", -1, u"[Pay] = $ 12.34", nullptr, 0},
        {u"[Salary] = -5", -1, u"[Salary] = -5", nullptr, 0},
        {u"-[Salary] < 0", -1, u"0 - [Salary] < 0", nullptr, 0},
        {u"[Hired] = 1.2.003", 7, nullptr, u"Type mismatch", 13},
        {u"NOT [Salary] = 1", -1, u"NOT [Salary] = 1", nullptr, 0},
        {u"NOT [Name]", 7, nullptr, u"Type mismatch", 4},
        {u"ANYFIELD LIKE '120 %'", -1, u"ANYFIELD LIKE \"120 %\"", nullptr, 0},
        {u"ANYFIELD + 1", 6, nullptr, nullptr, 11},
        {u"1 = ANYFIELD", 6, nullptr, nullptr, 4},
        {u"[Name] IS EMPTY", -1, u"[Name] IS EMPTY", nullptr, 0},
        {u"1 IS EMPTY", 0, nullptr, u"Expected field name", 2},
        {u"[Salary] = 1 2", 4, nullptr, u"Unexpected symbol", 13},
        {u"[Salary] = 1 'x'", 11, nullptr, u"Criteria comparison value is missing.", 13},
        {u"", 10, nullptr,
         u"Criteria content value is missing. Please add criteria content value in quotes.", 0},
        {u"[Salary] =", 10, nullptr, nullptr, 9},
        {u"[Name = 'x'", 5, nullptr, u"", 0},
        {u"[$level] > 1", -1, u"LEVEL > 1", nullptr, 0},
        {u"[$LEVEL] > 1", -1, u"LEVEL > 1", nullptr, 0},
        {u"ABSLEVEL > 2", -1, u"ABSLEVEL > 2", nullptr, 0},
        {u"RELLEVEL > 2", 12, nullptr, nullptr, 0, true},
        {u"ANYFIELD RELLEVEL", 11, nullptr, nullptr, 9, true},
        {u"TRUE RELLEVEL", 11, nullptr, nullptr, 5, true},
        {u"RELLEVEL > 2", -1, u"RELLEVEL > 2", nullptr, 0},
        {u"1 ORANGE", 12, nullptr, nullptr, 4},
        {u"(1 = 1", 3, nullptr, u"Expected a closing bracket", 5},
        {u"[Salary] = 1 = 1", 4, nullptr, u"Unexpected symbol", 13},
        {u"[Nobody] = 'x'", 2, nullptr, u"Could not find a field with the given name", 0},
        // A [$name] that names nothing fails at its bracket.
        {u"[Salary] > [$Nobody]", 2, nullptr, nullptr, 11},
        // An exact name wins over a name it begins with; the rest of a name after a blank
        // still finds the shorter one.
        {u"[$rate two] > [$Rate] + 1", -1, u"[$Rate Two] > [$Rate] + 1", nullptr, 0},
        {u"[$Rate (old)] > 1", -1, u"[$Rate] > 1", nullptr, 0},
        // More digits than a 64-bit count of ten-thousandths holds.
        {u"[Pay] = $123456789012345678901234", 4, nullptr, u"Unexpected symbol", 8},
        {u"[Pay] = -$ -922337203685477.5808", 4, nullptr, nullptr, 9},
        // Brackets where the text form needs them; a negated text is refused.
        {u"([Name] IS EMPTY) = TRUE", -1, u"([Name] IS EMPTY) = TRUE", nullptr, 0},
        {u"NOT (NOT [Salary] = 1)", -1, u"NOT (NOT [Salary] = 1)", nullptr, 0},
        {u"-'abc' = 1", 7, nullptr, u"Type mismatch", 1},
        {u"[Name] = 'a\\'b' OR [Name] = \"c\\\\d\"", -1, u"[Name] = \"a'b\" OR [Name] = \"c\\\\d\"",
         nullptr, 0},
        {u"[Name] = 'open", 5, nullptr, u"", 9},
        {u"[Name] = ''  ''", 11, nullptr, nullptr, 13},
    };
    for (const SCase &row : cases) {
        const QString text = QString::fromUtf16(row.text);
        SCOPED_TRACE(text.toStdString());
        const SRead got = read(chart, text, row.refuseRelative);
        EXPECT_EQ(got.code, row.code);
        if (row.code < 0) {
            ASSERT_TRUE(got.tree);
            EXPECT_EQ(got.tree->Stringize(), QString::fromUtf16(row.textForm));
            EXPECT_TRUE(got.message.isEmpty());
            continue;
        }
        EXPECT_FALSE(got.tree);
        EXPECT_EQ(got.position, row.position);
        EXPECT_EQ(got.message, ExprParserTexts::Message(row.code));
        if (row.message) {
            EXPECT_EQ(got.message, QString::fromUtf16(row.message));
        }
    }
    EXPECT_EQ(typeMismatch, QStringLiteral("Type mismatch"));
}

TEST_F(ExprParser, CurrencyAmountsAndDatesReadAsTheirValues)
{
    struct SValue
    {
        const char16_t *text;
        int kind;
        std::int64_t money;
        double number;
    };
    const double february2003 = double(zt::platform::oleDayNumber(2003, 2, 1));
    const double lastOf1999 =
        zt::platform::oleDateOf(zt::platform::oleDayNumber(1999, 12, 31), 23 * 3600.0 + 59 * 60);
    const SValue values[] = {
        {u"[Pay] = $ - 12.5", xvMoney, -125000, 0},
        {u"[Pay] = $12.34567", xvMoney, 123456, 0},
        {u"[Pay] = $ 922337203685477.5807", xvMoney, 9223372036854775807LL, 0},
        {u"[Pay] = $-922337203685477.5808", xvMoney, std::numeric_limits<std::int64_t>::min(), 0},
        {u"[Salary] = -5", xvAmount, 0, -5.0},
        {u"[Salary] = 7.", xvAmount, 0, 7.0},
        {u"[Hired] = 1.2.03", xvDate, 0, february2003},
        {u"[Hired] = 12/31/99 23:59", xvDate, 0, lastOf1999},
        {u"[Hired] = 31.12.1999 23:59", xvDate, 0, lastOf1999},
        {u"[Hired] = 1/2/30", xvDate, 0, double(zt::platform::oleDayNumber(1930, 1, 2))},
    };
    for (const SValue &row : values) {
        const QString text = QString::fromUtf16(row.text);
        SCOPED_TRACE(text.toStdString());
        const SRead got = read(chart, text);
        ASSERT_TRUE(got.tree) << got.message.toStdString();
        const std::optional<XVariant> value = firstConstant(*got.tree);
        ASSERT_TRUE(value);
        ASSERT_EQ(value->GetKind(), row.kind);
        if (row.kind == xvMoney)
            EXPECT_EQ(value->GetMoney(), row.money);
        else
            EXPECT_NEAR(value->GetDouble(), row.number, 1e-9);
    }
    // A day the month does not have, and a time past the day.
    for (const char16_t *wrong : {u"[Hired] = 31.2.2003", u"[Hired] = 1.2.2003 24:00"}) {
        const SRead got = read(chart, QString::fromUtf16(wrong));
        EXPECT_EQ(got.code, 9) << QString::fromUtf16(wrong).toStdString();
        EXPECT_EQ(got.message, QStringLiteral("Wrong date format"));
        EXPECT_EQ(got.position, 10);
    }
    // A time that is not one is left for the next token, which then fails.
    const SRead cut = read(chart, QStringLiteral("[Hired] = 1.2.03 10:5x"));
    EXPECT_EQ(cut.code, 4);
    EXPECT_EQ(cut.position, 17);
}

TEST_F(ExprParser, LooseNamesBecomeAnyFieldAndStrictOnesFail)
{
    const SRead loose = read(chart, QStringLiteral("[Nobody] LIKE 'x%'"), false, false);
    ASSERT_TRUE(loose.tree);
    EXPECT_EQ(loose.tree->Stringize(), QStringLiteral("ANYFIELD LIKE \"x%\""));
    const SRead strict = read(chart, QStringLiteral("[Nobody] LIKE 'x%'"));
    EXPECT_EQ(strict.code, 2);
    // Names are found without regard to case; the tree shows the field's own name.
    const SRead cased = read(chart, QStringLiteral("[sALARY] > 3 AND [name] = 'x'"));
    ASSERT_TRUE(cased.tree);
    EXPECT_EQ(cased.tree->Stringize(), QStringLiteral("[Salary] > 3 AND [Name] = \"x\""));
}

/// The constant the first variable node of a tree stands for; none without one.
XChConstant *variableConstant(CExpression &tree, bool &seen)
{
    XChConstant *constant = nullptr;
    seen = false;
    tree.ForEach(
        [&](IExprNodePtr &node, unsigned long) {
            if (auto *variable = dynamic_cast<CExprVarNode *>(node.Get()); variable && !seen) {
                seen = true;
                constant = variable->GetConstant();
            }
        },
        0);
    return constant;
}

TEST_F(ExprParser, CallersVariablesComeBeforeTheBuiltInOnes)
{
    CExprParser parser(false, nullptr, false, true);
    parser.AddVariable(QStringLiteral("Rate"), rvNumber);
    XPtr<CExpression> tree =
        parser.ReadExpression(QStringLiteral("[Salary] > [$rate]"), chart.project.Get());
    ASSERT_TRUE(tree) << parser.GetLastError().toStdString();
    bool seen = false;
    EXPECT_EQ(variableConstant(*tree, seen), nullptr) << "the caller's variable, no constant";
    EXPECT_TRUE(seen);
    CExprParser plain(false, nullptr, false, true);
    XPtr<CExpression> constant =
        plain.ReadExpression(QStringLiteral("[Salary] > [$rate]"), chart.project.Get());
    ASSERT_TRUE(constant);
    ASSERT_NE(variableConstant(*constant, seen), nullptr) << "the chart's constant";
    EXPECT_EQ(constant->Stringize(), QStringLiteral("[Salary] > [$Rate]"));
}

TEST_F(ExprParser, TheGroupTestRefusesFormulaFieldsNotCountedPerBox)
{
    XChFieldDef *sum = chart.AddFormulaField(QStringLiteral("Total"), 0);
    ASSERT_TRUE(sum);
    chart.AddFormulaField(QStringLiteral("Flagged"), 1);
    chart.AddFormulaField(QStringLiteral("Over total"), 1, ThreeLetterCode("sum"), sum);
    chart.AddFormulaField(QStringLiteral("Mapped"), 0, CFormula6::mapFunction,
                          chart.fields[QStringLiteral("Name")].Get());
    struct SCase
    {
        const char *field;
        bool passes;
    };
    for (const SCase row : {SCase{"Total", false}, SCase{"Flagged", true}, SCase{"Mapped", true},
                            SCase{"Over total", false}, SCase{"Salary", true}}) {
        const QString text =
            QStringLiteral("[%1] IS NOT EMPTY").arg(QString::fromUtf8(row.field));
        CExprParser groups(true, nullptr, false, true);
        XPtr<CExpression> tree = groups.ReadExpression(text, chart.project.Get());
        EXPECT_EQ(bool(tree), row.passes) << row.field;
        if (!row.passes) {
            EXPECT_EQ(groups.GetLastErrorCode(), 8);
            EXPECT_EQ(groups.GetLastError(),
                      QStringLiteral("Can not use this formula field for groups"));
        }
        CExprParser anywhere(false, nullptr, false, true);
        EXPECT_TRUE(anywhere.ReadExpression(text, chart.project.Get())) << row.field;
    }
}

class CTestFieldFinder final : public IFieldFinder
{
public:
    XObj *FindField(const QString &name) override
    {
        asked.push_back(name);
        return name == u"Boss" ? field : nullptr;
    }
    XObj *field = nullptr;
    std::vector<QString> asked;
};

TEST_F(ExprParser, AFieldFinderResolvesEveryName)
{
    CTestFieldFinder finder;
    finder.field = chart.fields[QStringLiteral("Name")].Get();
    CExprParser parser(false, &finder, false, true);
    XPtr<CExpression> tree = parser.ReadExpression(
        QStringLiteral("[Boss] = 'x'"), chart.project.Get());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Stringize(), QStringLiteral("[Name] = \"x\""));
    CExprParser again(false, &finder, false, true);
    EXPECT_FALSE(again.ReadExpression(QStringLiteral("[Salary] = 1"), chart.project.Get()))
        << "the project's own fields are not asked once a finder is given";
    EXPECT_EQ(again.GetLastErrorCode(), 2);
    EXPECT_EQ(finder.asked, (std::vector<QString>{QStringLiteral("Boss"), QStringLiteral("Salary")}));
}

} // namespace kvx::test::ExprParserTest
