#include "Smorvale/Expression/ExprCountContext.h"
#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/tests/ExpressionTestDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ExpressionCountTest {

using namespace expression;
using namespace exprtest;

namespace {

XPtr<CFakeFieldDef> field(long id, const QString &name, int type)
{
    return XPtr<CFakeFieldDef>(new CFakeFieldDef(id, name, type));
}

XPtr<CExpression> expr(const IExprNodePtr &root, CountOptions options = {})
{
    return XPtr<CExpression>(new CExpression(root.Get(), &options));
}

// Evaluates `root` into a fresh value; false when evaluation failed.
bool eval(const IExprNodePtr &root, CFakeCountContext &context, XVariant &out)
{
    out.Clear();
    return expr(root)->Count(&context, out);
}

IExprNodePtr level()
{
    return IExprNodePtr(new CExprLevelNode());
}

IExprNodePtr absLevel()
{
    return IExprNodePtr(new CExprVarNode(u"ABSLEVEL", rvNumber));
}

struct Fixture
{
    XPtr<CFakeCountContext> context{new CFakeCountContext()};
    XPtr<CFakeFieldDef> pay = field(1, "Pay", 3);
    XPtr<CFakeFieldDef> size = field(2, "Size", 4);
    XPtr<CFakeFieldDef> name = field(3, "Name", 1);
    XPtr<CFakeFieldDef> start = field(4, "Start", 6);
    XPtr<CFakeFieldDef> person = field(5, "Person", 2);
};

} // namespace

TEST(ExpressionCount, ShortCircuitSkipsAFailingRightOperand)
{
    Fixture f;
    // The right operand would fail: the context knows no ABSLEVEL.
    const IExprNodePtr failing = binary(absLevel(), boEqual, constOf(amountValue(1)));
    XVariant out;
    EXPECT_FALSE(eval(failing, *f.context, out));
    EXPECT_TRUE(expr(logical(boolConst(true), oaOr, failing))->Count(f.context.Get()));
    ASSERT_TRUE(eval(logical(boolConst(false), oaAnd, failing), *f.context, out));
    EXPECT_EQ(out.GetKind(), kvx::xvBool);
    EXPECT_FALSE(out.GetBool());
    EXPECT_FALSE(expr(logical(boolConst(false), oaOr, failing))->Count(f.context.Get()));
    // A non-boolean operand fails.
    EXPECT_FALSE(eval(logical(textConst("x"), oaOr, boolConst(true)), *f.context, out));
    EXPECT_FALSE(eval(notOf(constOf(amountValue(1))), *f.context, out));
}

TEST(ExpressionCount, MoneyAndAmountArithmetic)
{
    Fixture f;
    f.context->values[f.pay.Get()] = moneyValue(15000); // 1.5
    f.context->values[f.size.Get()] = amountValue(4);
    struct Row
    {
        IExprNodePtr left;
        EBinaryOper oper;
        IExprNodePtr right;
        XVariant expected;
    };
    const std::int64_t maxMoney = std::numeric_limits<std::int64_t>::max();
    const Row rows[] = {
        {valueOf(f.pay.Get()), boMultiply, constOf(moneyValue(20000)), moneyValue(30000)},
        {valueOf(f.pay.Get()), boDivide, constOf(moneyValue(20000)), amountValue(0.75)},
        {valueOf(f.pay.Get()), boAdd, constOf(moneyValue(5000)), moneyValue(20000)},
        {valueOf(f.pay.Get()), boSubtract, constOf(moneyValue(20000)), moneyValue(-5000)},
        {constOf(moneyValue(-15000)), boMultiply, constOf(moneyValue(3)), moneyValue(-4)},
        // Money meets an amount as an amount.
        {valueOf(f.pay.Get()), boMultiply, valueOf(f.size.Get()), amountValue(6)},
        {valueOf(f.size.Get()), boSubtract, constOf(amountValue(1.5)), amountValue(2.5)},
        {constOf(moneyValue(maxMoney)), boAdd, constOf(moneyValue(1)),
         moneyValue(std::numeric_limits<std::int64_t>::min())},
        {valueOf(f.pay.Get()), boLess, constOf(amountValue(2)), boolValue(true)},
        {valueOf(f.pay.Get()), boEqual, constOf(moneyValue(15000)), boolValue(true)},
        {level(), boAdd, constOf(amountValue(1)), amountValue(1)},
    };
    for (const Row &row : rows) {
        XVariant out;
        ASSERT_TRUE(eval(binary(row.left, row.oper, row.right), *f.context, out)) << row.oper;
        EXPECT_EQ(out.GetKind(), row.expected.GetKind()) << row.oper;
        EXPECT_TRUE(out == row.expected) << row.oper;
    }
    XVariant out;
    ASSERT_TRUE(
        eval(binary(constOf(amountValue(1)), boDivide, constOf(amountValue(0))), *f.context, out));
    EXPECT_TRUE(std::isinf(out.GetDouble()));
}

TEST(ExpressionCount, DatesCompareByDay)
{
    Fixture f;
    f.context->values[f.start.Get()] = dateValue(45000.25);
    XVariant out;
    ASSERT_TRUE(eval(binary(valueOf(f.start.Get()), boEqual, constOf(dateValue(45000.9))),
                     *f.context, out));
    EXPECT_TRUE(out.GetBool());
    ASSERT_TRUE(
        eval(binary(valueOf(f.start.Get()), boLess, constOf(dateValue(45001.0))), *f.context, out));
    EXPECT_TRUE(out.GetBool());
    EXPECT_FALSE(
        eval(binary(valueOf(f.start.Get()), boAdd, constOf(dateValue(1))), *f.context, out));
}

TEST(ExpressionCount, EmptyFieldsTakeTheOtherSidesEmptyValue)
{
    Fixture f;
    // No values stored: every field is empty.
    struct Row
    {
        IExprNodePtr root;
        bool succeeds, holds;
    };
    const Row rows[] = {
        {binary(valueOf(f.name.Get()), boEqual, textConst("")), true, true},
        {binary(valueOf(f.size.Get()), boEqual, constOf(amountValue(0))), true, true},
        {binary(valueOf(f.pay.Get()), boEqual, constOf(moneyValue(0))), true, true},
        {binary(valueOf(f.start.Get()), boEqual, constOf(dateValue(45000))), false, false},
        {binary(constOf(amountValue(3)), boGreater, valueOf(f.size.Get())), true, true},
        {binary(textConst("a"), boGreater, valueOf(f.name.Get())), true, true},
        {binary(valueOf(f.name.Get()), boEqual, valueOf(f.size.Get())), true, true},
        {binary(valueOf(f.name.Get()), boLess, valueOf(f.size.Get())), true, false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        XVariant out;
        EXPECT_EQ(eval(rows[i].root, *f.context, out), rows[i].succeeds) << i;
        EXPECT_EQ(expr(rows[i].root)->Count(f.context.Get()), rows[i].holds) << i;
    }
    XVariant out;
    ASSERT_TRUE(eval(IExprNodePtr(new CExprIsHiddenNode(f.start.Get(), CExprIsHiddenNode::opEmpty)),
                     *f.context, out));
    EXPECT_TRUE(out.GetBool());
}

TEST(ExpressionCount, FailuresAnswerFalse)
{
    Fixture f;
    XVariant out;
    EXPECT_FALSE(eval(binary(boolConst(true), boEqual, boolConst(true)), *f.context, out));
    EXPECT_FALSE(eval(binary(textConst("a"), boMultiply, textConst("b")), *f.context, out));
    EXPECT_FALSE(eval(binary(textConst("a"), boEqual, constOf(amountValue(1))), *f.context, out));
    EXPECT_FALSE(eval(absLevel(), *f.context, out));
    EXPECT_FALSE(eval(IExprNodePtr(new CExprVarNode(u"RELLEVEL", rvNumber)), *f.context, out));
    EXPECT_FALSE(eval(binary(intConst(1), boEqual, intConst(1)), *f.context, out));
    EXPECT_FALSE(expr(IExprNodePtr())->Count(f.context.Get(), out));
    EXPECT_FALSE(expr(boolConst(true))->Count(nullptr));

    f.context->variables[QStringLiteral("ABSLEVEL")] = amountValue(3);
    ASSERT_TRUE(eval(binary(absLevel(), boGreater, constOf(amountValue(2))), *f.context, out));
    EXPECT_TRUE(out.GetBool());
}

TEST(ExpressionCount, NodeFailuresThrowTheEnginesException)
{
    Fixture f;
    XVariant out;
    try {
        absLevel()->Count(f.context.Get(), out);
        FAIL() << "an unknown variable must fail";
    } catch (const CExprCountExcept &error) {
        EXPECT_EQ(error.Code(), CExprCountExcept::unknownVariable);
        EXPECT_TRUE(error.Description().isEmpty());
    }
    try {
        binary(absLevel(), boEqual, constOf(amountValue(1)))->Count(f.context.Get(), out);
        FAIL() << "a failing operand must fail the comparison";
    } catch (const CExprCountExcept &error) {
        EXPECT_EQ(error.Code(), CExprCountExcept::failed);
    }
}

TEST(ExpressionCount, TextsNamesAndOptions)
{
    Fixture f;
    f.context->values[f.name.Get()] = textValue("Smith");
    f.context->values[f.person.Get()] = textValue("Smith,  John");
    const IExprNodePtr like = binary(valueOf(f.name.Get()), boLike, textConst("s%"));
    EXPECT_TRUE(expr(like)->Count(f.context.Get()));
    EXPECT_FALSE(expr(like, CountOptions{true, false})->Count(f.context.Get()));
    // The context carries the options of the last evaluation.
    EXPECT_TRUE(f.context->m_countOptions.caseSensitive);

    // Person's names compare in one written form.
    EXPECT_TRUE(expr(binary(valueOf(f.person.Get()), boEqual, textConst("John Smith")))
                    ->Count(f.context.Get()));
    EXPECT_FALSE(
        expr(binary(valueOf(f.name.Get()), boEqual, textConst(" Smith")))->Count(f.context.Get()));

    XVariant out;
    ASSERT_TRUE(eval(binary(valueOf(f.name.Get()), boAdd, textConst("!")), *f.context, out));
    EXPECT_EQ(out.GetText(), QStringLiteral("Smith!"));

    // Text forms: money through the locale, the text conversion of a level.
    ASSERT_TRUE(eval(textConst("x", true), *f.context, out));
    EXPECT_EQ(out.GetText(), QStringLiteral("x"));
    ASSERT_TRUE(eval(IExprNodePtr(new CExprConstNode(moneyValue(25000), true)), *f.context, out));
    EXPECT_EQ(out.GetText(), QStringLiteral("2.5000 EUR"));
    f.context->level = 4;
    ASSERT_TRUE(eval(IExprNodePtr(new CExprToTextNode(level().Get())), *f.context, out));
    EXPECT_EQ(out.GetText(), QStringLiteral("4"));
}

TEST(ExpressionCount, AnyFieldTestsEachFieldUntilOneHolds)
{
    Fixture f;
    f.context->values[f.name.Get()] = textValue("Sales");
    f.context->values[f.person.Get()] = textValue("Doe, Jane");
    f.context->values[f.size.Get()] = amountValue(12);
    f.context->fieldList = {f.size.Get(), f.name.Get(), f.person.Get()};
    const IExprNodePtr any(new CExprAnyFieldNode());
    const auto holds = [&](EBinaryOper oper, const char *needle) {
        return expr(binary(any, oper, textConst(needle)))->Count(f.context.Get());
    };
    EXPECT_TRUE(holds(boEqual, "sales"));
    EXPECT_TRUE(holds(boEqual, "12"));
    EXPECT_TRUE(holds(boEqual, "Jane Doe")); // names in one form
    EXPECT_FALSE(holds(boContains, "Jane Doe"));
    EXPECT_TRUE(holds(boContains, "Jane"));
    EXPECT_FALSE(holds(boEqual, "Marketing"));
    XVariant out;
    EXPECT_FALSE(eval(binary(any, boAdd, textConst("x")), *f.context, out));
    EXPECT_FALSE(eval(binary(any, boEqual, constOf(amountValue(12))), *f.context, out));
    f.context->hasFieldList = false;
    EXPECT_FALSE(eval(binary(any, boEqual, textConst("Sales")), *f.context, out));
    f.context->hasFieldList = true;
    f.context->fieldList.clear();
    ASSERT_TRUE(eval(binary(any, boEqual, textConst("Sales")), *f.context, out));
    EXPECT_FALSE(out.GetBool());
}

TEST(ExpressionCount, FieldTestsAndInnerContexts)
{
    Fixture f;
    f.context->hidden.insert(f.name.Get());
    f.context->values[f.size.Get()] = amountValue(1);
    f.context->countExcluded = true;
    const auto test = [&](XObj *fieldObject, CExprIsHiddenNode::EOPerator oper) {
        return expr(IExprNodePtr(new CExprIsHiddenNode(fieldObject, oper)))->Count(f.context.Get());
    };
    EXPECT_TRUE(test(f.name.Get(), CExprIsHiddenNode::opHidden));
    EXPECT_FALSE(test(f.name.Get(), CExprIsHiddenNode::opNotHidden));
    EXPECT_FALSE(test(f.size.Get(), CExprIsHiddenNode::opEmpty));
    EXPECT_TRUE(test(f.size.Get(), CExprIsHiddenNode::opNotEmpty));
    EXPECT_TRUE(expr(IExprNodePtr(new CExprIsCountExcludedNode(static_cast<XObj *>(f.size.Get()))))
                    ->Count(f.context.Get()));
    EXPECT_FALSE(
        expr(IExprNodePtr(new CExprIsCalculateExcludedNode(static_cast<XObj *>(f.size.Get()))))
            ->Count(f.context.Get()));

    // The right side of a dot runs in the context that the left side yields.
    const XPtr<CFakeCountContext> inner(new CFakeCountContext());
    inner->level = 7;
    XVariant innerObject;
    innerObject.SetObject(inner.Get());
    XVariant out;
    const IExprNodePtr dot(new CExprDotNode(constOf(innerObject).Get(), level().Get()));
    ASSERT_TRUE(eval(dot, *f.context, out));
    EXPECT_DOUBLE_EQ(out.GetDouble(), 7.0);
    const IExprNodePtr notAContext(new CExprDotNode(constOf(amountValue(1)).Get(), level().Get()));
    EXPECT_FALSE(eval(notAContext, *f.context, out));
}

} // namespace ExpressionCountTest
