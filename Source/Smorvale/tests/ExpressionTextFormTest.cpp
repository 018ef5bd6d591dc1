#include "Platform/CodePage/CodePage.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprNames.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/tests/ExpressionTestDoubles.h"

#include <gtest/gtest.h>

#include <limits>

namespace ExpressionTextFormTest {

using namespace expression;
using namespace exprtest;

namespace {

QString text(const IExprNodePtr &root, kvx::XLocaleInfo *locale = nullptr)
{
    return XPtr<CExpression>(new CExpression(root.Get(), nullptr))->Stringize(locale);
}

struct Fields
{
    XPtr<CFakeFieldDef> a{new CFakeFieldDef(1, "A")};
    XPtr<CFakeFieldDef> b{new CFakeFieldDef(2, "B")};
    XPtr<CFakeFieldDef> c{new CFakeFieldDef(3, "C")};
    IExprNodePtr A() const { return valueOf(a.Get()); }
    IExprNodePtr B() const { return valueOf(b.Get()); }
    IExprNodePtr C() const { return valueOf(c.Get()); }
};

IExprNodePtr eq(const IExprNodePtr &left, int right)
{
    return binary(left, boEqual, intConst(right));
}

IExprNodePtr negate(const IExprNodePtr &operand)
{
    return IExprNodePtr(new CExprNotNode(operand.Get()));
}

class LocaleScope
{
public:
    explicit LocaleScope(zt::platform::LCID lcid) { zt::platform::setUserDefaultLCID(lcid); }
    ~LocaleScope() { zt::platform::setUserDefaultLCID(0); }
};

} // namespace

TEST(ExpressionTextForm, ParenthesesFollowPriorities)
{
    Fields f;
    const IExprNodePtr abs(new CExprVarNode(u"ABSLEVEL", rvNumber));
    const IExprNodePtr level(new CExprLevelNode());
    struct Row
    {
        IExprNodePtr tree;
        const char *expected;
    };
    const Row rows[] = {
        {logical(logical(eq(f.A(), 1), oaOr, eq(f.B(), 2)), oaAnd, eq(f.C(), 3)),
         "([A] = 1 OR [B] = 2) AND [C] = 3"},
        {logical(logical(eq(f.A(), 1), oaAnd, eq(f.B(), 2)), oaAnd, eq(f.C(), 3)),
         "[A] = 1 AND [B] = 2 AND [C] = 3"},
        {logical(eq(f.A(), 1), oaAnd, logical(eq(f.B(), 2), oaAnd, eq(f.C(), 3))),
         "[A] = 1 AND ([B] = 2 AND [C] = 3)"},
        {logical(eq(f.A(), 1), oaOr, logical(eq(f.B(), 2), oaAnd, eq(f.C(), 3))),
         "[A] = 1 OR [B] = 2 AND [C] = 3"},
        {negate(eq(f.A(), 1)), "NOT [A] = 1"},
        {negate(logical(eq(f.A(), 1), oaAnd, eq(f.B(), 2))), "NOT ([A] = 1 AND [B] = 2)"},
        // A negation under a negation is bracketed: the text form reads back.
        {negate(negate(level)), "NOT (NOT LEVEL)"},
        {IExprNodePtr(new CExprToTextNode(f.A().Get())), "TEXT([Salary])"},
        {IExprNodePtr(new CExprToTextNode(intConst(5).Get())), "TEXT(5)"},
        {IExprNodePtr(new CExprToTextNode(IExprNodePtr(new CExprToTextNode(level.Get())).Get())),
         "TEXTTEXT(LEVEL)"},
        {binary(binary(f.A(), boMultiply, f.B()), boAdd, intConst(1)), "[A] * [B] + 1"},
        {binary(binary(f.A(), boAdd, f.B()), boMultiply, intConst(2)), "([A] + [B]) * 2"},
        {binary(f.A(), boSubtract, binary(f.B(), boSubtract, intConst(1))), "[A] - ([B] - 1)"},
        {binary(binary(f.A(), boSubtract, f.B()), boSubtract, intConst(1)), "[A] - [B] - 1"},
        {IExprNodePtr(new CExprDotNode(f.A().Get(), f.B().Get())), "[A].[B]"},
        {binary(f.A(), EBinaryOper(13), f.B()), "[A] ? [B]"},
        {binary(IExprNodePtr(new CExprAnyFieldNode()), boNotLike, textConst("x%")),
         "ANYFIELD NOT LIKE \"x%\""},
        {binary(abs, boGreaterOrEqual, level), "ABSLEVEL >= LEVEL"},
        {IExprNodePtr(new CExprIsHiddenNode(f.a.Get(), CExprIsHiddenNode::opHidden)),
         "[A] IS HIDDEN"},
        {IExprNodePtr(new CExprIsHiddenNode(f.a.Get(), CExprIsHiddenNode::opNotEmpty)),
         "[A] IS NOT EMPTY"},
        {negate(IExprNodePtr(new CExprIsCountExcludedNode(f.b.Get()))),
         "NOT [B] IS EXCLUDED_FROM_COUNT"},
        {IExprNodePtr(new CExprIsCalculateExcludedNode(f.c.Get())),
         "[C] IS EXCLUDED_FROM_CALCULATE"},
        {IExprNodePtr(new CExprValueNode(nullptr)), "[--invalid name--]"},
    };
    for (const Row &row : rows) {
        QString expected = QString::fromUtf8(row.expected);
        expected.replace("[Salary]", "[A]");
        EXPECT_EQ(text(row.tree), expected);
    }
}

TEST(ExpressionTextForm, StringizeAppends)
{
    QString out = "x: ";
    CExpression::New(false)->Stringize(out, nullptr);
    EXPECT_EQ(out, "x: FALSE");
    XPtr<CExpression>(new CExpression())->Stringize(out, nullptr);
    EXPECT_EQ(out, "x: FALSE");
    EXPECT_EQ(CExpression::New(true)->StringizeAnsi(), QByteArray("TRUE"));
}

TEST(ExpressionTextForm, StringizeInACodePage)
{
    using namespace zt::platform;
    XVariant value;
    value.SetText(QString::fromUtf8("\u00e9\u20ac\u4e2d"));
    const XPtr<CExpression> e(new CExpression(constOf(value).Get(), nullptr));
    struct Row
    {
        unsigned codePage;
        QByteArray expected;
        const char *why;
    };
    const Row rows[] = {
        {CP_UTF8, QByteArray("\"\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\""), "UTF-8 holds everything"},
        {CP_ACP, QByteArray("\"\xE9\x80?\""), "the ANSI code page, windows-1252 here"},
        {1252, QByteArray("\"\xE9\x80?\""), "a code page by its number"},
        {1251, QByteArray("\"?\x88?\""), "Cyrillic: no e acute"},
        {4242, QByteArray(), "no such code page"},
    };
    ASSERT_EQ(ansiCodePage(), QStringLiteral("windows-1252"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        QByteArray out("old text");
        e->Stringize(out, nullptr, row.codePage);
        EXPECT_EQ(out, row.expected);
    }
    EXPECT_EQ(e->StringizeAnsi(), QByteArray("\"\xE9\x80?\""));
}

TEST(ExpressionTextForm, ConstantValues)
{
    XVariant empty, yes, no, amount, integer, money, big, sum, text, quotes, nothing;
    yes.SetBool(true);
    no.SetBool(false);
    amount.SetAmount(3.5);
    integer.SetInt(-7);
    big.SetAmount(1e20);
    sum.SetAmount(0.1 + 0.2);
    text.SetText(u"");
    quotes.SetText(uR"(say "hi" \ ok)");
    struct Row
    {
        XVariant value;
        const char16_t *expected;
    };
    const Row rows[] = {
        {empty, u"{Nothing}"}, {yes, u"TRUE"},   {no, u"FALSE"},
        {amount, u"3.5"},      {integer, u"-7"}, {big, u"1e+20"},
        {sum, u"0.3"},         {text, u"\"\""},  {quotes, uR"("say \"hi\" \\ ok")"},
    };
    for (const Row &row : rows) {
        QString out = "stale";
        EXPECT_TRUE(CExprConstNode::VarToString(row.value, out, nullptr, true));
        EXPECT_EQ(out, QString::fromUtf16(row.expected));
    }
    // Unquoted, a text stays itself.
    QString out;
    EXPECT_TRUE(CExprConstNode::VarToString(quotes, out, nullptr, false));
    EXPECT_EQ(out, QString::fromUtf16(uR"(say "hi" \ ok)"));
}

TEST(ExpressionTextForm, MoneyQuotedDropsTheLastTwoDigits)
{
    const std::pair<std::int64_t, const char *> rows[] = {
        {1234567, "$ 123.45"},
        {50000, "$ 5.00"},
        {123, "$ 0.01"},
        {0, "$ 0.00"},
        {-1234, "$ -0.12"},
        {1234599, "$ 123.45"},
        {std::numeric_limits<std::int64_t>::min(), "$ -922337203685477.58"},
    };
    for (auto [amount, expected] : rows) {
        XVariant money;
        money.SetMoney(amount);
        QString out;
        EXPECT_TRUE(CExprConstNode::VarToString(money, out, nullptr, true));
        EXPECT_EQ(out, expected) << amount;
    }
    XVariant money;
    money.SetMoney(1234567);
    CFakeLocale locale;
    QString out;
    EXPECT_TRUE(CExprConstNode::VarToString(money, out, &locale, false));
    EXPECT_EQ(out, "123.4567 EUR");
    // The text form of an expression never uses the locale for money.
    EXPECT_EQ(text(IExprNodePtr(new CExprConstNode(money, true)), &locale), "$ 123.45");
}

TEST(ExpressionTextForm, KindsWithoutATextForm)
{
    XVariant object, wide, bytes;
    object.SetObject(nullptr);
    wide.SetInt64((std::int64_t(5) << 32) | 0xFFFFFFFE);
    bytes.SetBytes(1, "x");
    QString out;
    EXPECT_FALSE(CExprConstNode::VarToString(object, out, nullptr, true));
    EXPECT_EQ(out, "{Object}");
    EXPECT_FALSE(CExprConstNode::VarToString(wide, out, nullptr, true));
    EXPECT_EQ(out, "-2");
    EXPECT_FALSE(CExprConstNode::VarToString(bytes, out, nullptr, true));
    EXPECT_EQ(out, "");

    Fields f;
    const IExprNodePtr tree = binary(f.A(), boEqual, IExprNodePtr(new CExprConstNode(wide, false)));
    QString partial;
    EXPECT_THROW(
        XPtr<CExpression>(new CExpression(tree.Get(), nullptr))->Stringize(partial, nullptr),
        CExprGeneralError);
    EXPECT_EQ(partial, "[A] = "); // what was written before the error stays
}

TEST(ExpressionTextForm, DatesFollowTheUsersDateOrder)
{
    const double march1 = double(zt::platform::oleDayNumber(2020, 3, 1));
    struct Row
    {
        double date;
        const char *monthFirst, *dayFirst;
    };
    const Row rows[] = {
        {march1, "03/01/2020", "01.03.2020"},
        {march1 + 14.5 / 24, "03/01/2020 14:30", "01.03.2020 14:30"},
        {march1 + (14.5 * 3600 + 5) / 86400, "03/01/2020 14:30:05", "01.03.2020 14:30:05"},
        {march1 + 5.0 / 86400, "03/01/2020 00:00:05", "01.03.2020 00:00:05"},
        {0.0, "12/30/1899", "30.12.1899"},
        {-1.25, "12/29/1899 06:00", "29.12.1899 06:00"},
        {march1 + 0.9999999, "03/02/2020", "02.03.2020"}, // rounds to the next midnight
        {-700000.0, "Invalid DateTime", "Invalid DateTime"},
        {std::numeric_limits<double>::quiet_NaN(), "Invalid DateTime", "Invalid DateTime"},
    };
    for (const auto &[lcid, dayFirst] : {std::pair{0x0409u, false}, std::pair{0x0407u, true}}) {
        LocaleScope scope(lcid);
        for (const Row &row : rows) {
            XVariant date;
            date.SetDate(row.date);
            QString out;
            EXPECT_TRUE(CExprConstNode::VarToString(date, out, nullptr, true));
            EXPECT_EQ(out, dayFirst ? row.dayFirst : row.monthFirst) << row.date;
        }
    }
}

TEST(ExpressionTextForm, VariablesAndNames)
{
    XVariant value;
    value.SetInt(100);
    XPtr<CFakeConstant> budget(new CFakeConstant(3, "Budget", value));
    XPtr<CFakeConstant> odd(new CFakeConstant(4, "Q[1]]", value));
    XPtr<CFakeFieldDef> strange(new CFakeFieldDef(9, "Cost [EUR]"));
    XPtr<CFakeNamed> draft(new CFakeNamed(1, "Draft"));
    EXPECT_EQ(text(IExprNodePtr(new CExprVarNode(budget.Get()))), "[$Budget]");
    EXPECT_EQ(text(IExprNodePtr(new CExprVarNode(u"RELLEVEL", rvNumber))), "RELLEVEL");
    EXPECT_EQ(text(IExprNodePtr(new CExprVarNode(odd.Get()))), "[$Q[1]]]]]");
    EXPECT_EQ(text(valueOf(strange.Get())), "[Cost [EUR]]]");
    EXPECT_EQ(text(valueOf(draft.Get())), "[Draft]");
}

TEST(ExpressionTextForm, BracketNamesReadBack)
{
    const QString names[] = {"", "Salary", "Cost [EUR]", "]", "]]", "a]b]]c", "[$x]"};
    for (const QString &name : names) {
        const QString written = "[" + EscapeBracketName(name) + "] = 1";
        qsizetype pos = 1;
        QString read;
        ASSERT_TRUE(ReadBracketName(written, pos, read)) << name.toStdString();
        EXPECT_EQ(read, name);
        EXPECT_EQ(written.mid(pos), " = 1");
    }
    qsizetype pos = 1;
    QString read = "kept";
    EXPECT_FALSE(ReadBracketName(u"[open]]", pos, read));
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(read, "kept");
}

} // namespace ExpressionTextFormTest
