#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprMapIterator.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/tests/ExpressionTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ExpressionEditsTest {

using namespace expression;
using namespace exprtest;

namespace {

XPtr<CFakeFieldDef> field(long id, const QString &name, int type)
{
    return XPtr<CFakeFieldDef>(new CFakeFieldDef(id, name, type));
}

XPtr<CExpression> expr(const IExprNodePtr &root)
{
    return XPtr<CExpression>(new CExpression(root.Get(), nullptr));
}

IExprNodePtr amount(double value)
{
    return constOf(amountValue(value));
}

IExprNodePtr varOf(kvx::XChConstant *constant)
{
    return IExprNodePtr(new CExprVarNode(constant));
}

std::vector<XObj *> listed(kvx::XIterator *iterator)
{
    std::vector<XObj *> objects;
    XPtr<XObj> element;
    while (iterator->Next(element))
        objects.push_back(element.Get());
    return objects;
}

class RecordedChange : public ITypeChange
{
public:
    RecordedChange(bool removed, const XVariant &value)
        : m_removed(removed)
        , m_value(value)
    {}
    bool IsRemoved() const override { return m_removed; }
    bool GetRecordedValue(XVariant &out) const override
    {
        out = m_value;
        return !out.IsEmpty();
    }

private:
    bool m_removed;
    XVariant m_value;
};

struct Fields
{
    XPtr<CFakeFieldDef> f = field(1, "f", 4);
    XPtr<CFakeFieldDef> g = field(2, "g", 4);
    XPtr<CFakeFieldDef> h = field(3, "h", 1);
};

} // namespace

TEST(ExpressionEdits, FieldQueriesListEachFieldOnce)
{
    Fields x;
    const IExprNodePtr root = logical(
        logical(binary(valueOf(x.f.Get()), boEqual, amount(3)), oaAnd,
                binary(valueOf(x.f.Get()), boLess, valueOf(x.g.Get()))),
        oaOr,
        logical(IExprNodePtr(new CExprIsCountExcludedNode(static_cast<XObj *>(x.h.Get()))), oaOr,
                IExprNodePtr(new CExprIsHiddenNode(x.g.Get(), CExprIsHiddenNode::opHidden))));
    const XPtr<CExpression> e = expr(root);
    XPtr<kvx::XIterator> fields;
    EXPECT_FALSE(e->GetFieldDefs(&fields));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->Count(), 2);
    std::vector<XObj *> expected = {x.f.Get(), x.g.Get()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed(fields.Get()), expected);
    auto *map = dynamic_cast<CStdMapIterator *>(fields.Get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Uses(x.f.Get()), 2);
    EXPECT_EQ(map->Uses(x.g.Get()), 2);
    EXPECT_EQ(map->Uses(x.h.Get()), 0); // used only by IS EXCLUDED_FROM_COUNT
    XPtr<XObj> past;
    EXPECT_FALSE(fields->Next(past)); // stays at the end
    EXPECT_FALSE(past);

    const XPtr<CExpression> any =
        expr(logical(binary(valueOf(x.h.Get()), boEqual, textConst("a")), oaAnd,
                     binary(IExprNodePtr(new CExprAnyFieldNode()), boEqual, textConst("b"))));
    EXPECT_TRUE(any->GetFieldDefs(nullptr));
}

TEST(ExpressionEdits, ConstantQueriesSkipTheLevelVariables)
{
    const XPtr<CFakeConstant> rate(new CFakeConstant(5, "rate", amountValue(2)));
    const XPtr<CFakeConstant> floor(new CFakeConstant(6, "floor", amountValue(1)));
    const XPtr<CExpression> e = expr(binary(
        binary(varOf(rate.Get()), boMultiply, varOf(rate.Get())), boGreater,
        binary(varOf(floor.Get()), boAdd, IExprNodePtr(new CExprVarNode(u"ABSLEVEL", rvNumber)))));
    XPtr<kvx::XIterator> constants;
    e->GetConstants(&constants);
    ASSERT_TRUE(constants);
    std::vector<XObj *> expected = {rate.Get(), floor.Get()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed(constants.Get()), expected);
}

TEST(ExpressionEdits, RemovingAndRetypingFields)
{
    Fields x;
    struct Row
    {
        IExprNodePtr root;
        int newType; // 0 removes the field, -1 retypes it to field type 0
        const char *expected;
    };
    const Row rows[] = {
        {logical(binary(valueOf(x.f.Get()), boEqual, amount(3)), oaAnd,
                 binary(valueOf(x.g.Get()), boEqual, amount(4))),
         0, "[g] = 4"},
        {binary(valueOf(x.f.Get()), boEqual, amount(3)), 0, "FALSE"},
        {binary(valueOf(x.f.Get()), boEqual, amount(3)), -1, "TRUE"}, // retyped to type 0
        {binary(valueOf(x.f.Get()), boEqual, amount(3)), 7, "TRUE"},  // no such type
        {logical(IExprNodePtr(new CExprIsHiddenNode(x.f.Get(), CExprIsHiddenNode::opHidden)), oaAnd,
                 binary(valueOf(x.g.Get()), boEqual, amount(4))),
         0, "[g] = 4"},
        {binary(valueOf(x.g.Get()), boEqual, amount(4)), 0, "[g] = 4"},
    };
    for (const Row &row : rows) {
        const XPtr<CExpression> e = expr(row.root);
        if (row.newType == 0)
            e->RemoveFieldDef(x.f.Get());
        else
            e->ChangeFieldDefType(x.f.Get(), std::max(row.newType, 0));
        EXPECT_EQ(e->Stringize(), QString::fromLatin1(row.expected));
    }

    // A number field that becomes a date field: both sides are compared as texts.
    const XPtr<CFakeFieldDef> date = field(9, "d", 6);
    const XPtr<CExpression> e = expr(binary(valueOf(date.Get()), boEqual, amount(3)));
    e->ChangeFieldDefType(date.Get(), 6);
    auto *root = dynamic_cast<CExprBinaryNode *>(e->Root());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(dynamic_cast<CExprValueNode *>(root->GetLeft().Get())->IsTextForm());
    EXPECT_EQ(root->GetRight()->GetReturnValueType(nullptr), rvText);
}

TEST(ExpressionEdits, EditsNeverReachAnExpressionThatSharesTheTree)
{
    Fields x;
    const IExprNodePtr shared = logical(binary(valueOf(x.f.Get()), boEqual, amount(3)), oaAnd,
                                        binary(valueOf(x.g.Get()), boEqual, amount(4)));
    const XPtr<CExpression> original = expr(notOf(shared));
    const QString before = original->Stringize();
    const XPtr<CExpression> copy(new CExpression(*original));

    copy->DeleteNots();
    EXPECT_EQ(copy->Stringize(), QStringLiteral("[f] <> 3 OR [g] <> 4"));
    copy->RemoveFieldDef(x.f.Get());
    EXPECT_EQ(copy->Stringize(), QStringLiteral("[g] <> 4"));
    copy->DecrementLimitTo(2);
    EXPECT_EQ(original->Stringize(), before);
    EXPECT_EQ(shared->GetType(), etLog);
    EXPECT_EQ(dynamic_cast<CExprLogNode *>(shared.Get())->GetOper(), oaAnd);
}

TEST(ExpressionEdits, DeleteNotsPushesNegationsDown)
{
    Fields x;
    const auto b = field(4, "b", 1);
    const auto c = field(5, "c", 4);
    struct Row
    {
        IExprNodePtr root;
        const char *expected;
    };
    const Row rows[] = {
        {notOf(logical(binary(valueOf(x.f.Get()), boEqual, amount(1)), oaAnd,
                       binary(valueOf(b.Get()), boLike, textConst("x%")))),
         "[f] <> 1 OR [b] NOT LIKE \"x%\""},
        {notOf(notOf(binary(valueOf(c.Get()), boEqual, amount(1)))), "[c] = 1"},
        {notOf(binary(valueOf(b.Get()), boContains, textConst("x"))), "NOT [b] CONTAINS \"x\""},
        {notOf(binary(valueOf(c.Get()), boLessOrEqual, amount(1))), "[c] > 1"},
        {notOf(IExprNodePtr(new CExprIsHiddenNode(b.Get(), CExprIsHiddenNode::opEmpty))),
         "[b] IS NOT EMPTY"},
        {notOf(boolConst(true)), "FALSE"},
    };
    for (const Row &row : rows) {
        const XPtr<CExpression> e = expr(row.root);
        e->DeleteNots();
        EXPECT_EQ(e->Stringize(), QString::fromLatin1(row.expected));
    }

    const XPtr<CExpression> text = expr(notOf(textConst("abc")));
    const QString before = text->Stringize();
    EXPECT_THROW(text->DeleteNots(), CExprGeneralError);
    EXPECT_EQ(text->Stringize(), before); // left as it was
}

TEST(ExpressionEdits, ChangingConstants)
{
    const XPtr<CFakeConstant> rate(new CFakeConstant(5, "rate", amountValue(2)));
    const XPtr<CFakeConstant> other(new CFakeConstant(6, "other", amountValue(9)));
    Fields x;
    const XPtr<CExpression> e =
        expr(logical(binary(varOf(rate.Get()), boLess, valueOf(x.f.Get())), oaOr,
                     binary(valueOf(x.g.Get()), boEqual, varOf(rate.Get()))));
    const QString before = e->Stringize();
    EXPECT_FALSE(e->ChangeConstant(other.Get(), amountValue(1), true));
    EXPECT_EQ(e->Stringize(), before);
    EXPECT_TRUE(e->ChangeConstant(rate.Get(), amountValue(1), false));
    EXPECT_EQ(e->Stringize(), before);
    EXPECT_TRUE(e->ChangeConstant(rate.Get(), amountValue(7), true));
    EXPECT_EQ(e->Stringize(), QStringLiteral("7 < [f] OR [g] = 7"));
}

TEST(ExpressionEdits, PlayingThroughRecordedChanges)
{
    Fields x;
    const XPtr<CFakeConstant> rate(new CFakeConstant(5, "rate", amountValue(2)));
    const auto make = [&] {
        return expr(logical(binary(valueOf(x.f.Get()), boEqual, varOf(rate.Get())), oaAnd,
                            binary(valueOf(x.g.Get()), boEqual, amount(4))));
    };
    // f is an amount field and the record says it held amounts: nothing changed.
    const RecordedChange unchanged(false, amountValue(0));
    XPtr<CExpression> e = make();
    const QString before = e->Stringize();
    EXPECT_FALSE(e->ChangeTypes({{x.f.Get(), &unchanged}}));
    EXPECT_EQ(e->Stringize(), before);

    const RecordedChange removed(true, XVariant());
    EXPECT_TRUE(e->ChangeTypes({{x.f.Get(), &removed}}));
    EXPECT_EQ(e->Stringize(), QStringLiteral("[g] = 4"));

    // A removed constant is replaced by its last value.
    e = make();
    const RecordedChange lastValue(true, amountValue(8));
    EXPECT_TRUE(e->ChangeTypes({{rate.Get(), &lastValue}}));
    EXPECT_EQ(e->Stringize(), QStringLiteral("[f] = 8 AND [g] = 4"));

    // f held texts before: its type changed, the tree is repaired for the current type.
    e = make();
    const RecordedChange wasText(false, textValue("x"));
    EXPECT_TRUE(e->ChangeTypes({{x.f.Get(), &wasText}}));
}

TEST(ExpressionEdits, DecrementLimitToShiftsAbsoluteLevels)
{
    const XPtr<CExpression> e =
        expr(binary(IExprNodePtr(new CExprVarNode(u"ABSLEVEL", rvNumber)), boGreater, amount(3)));
    e->DecrementLimitTo(2);
    EXPECT_EQ(e->Stringize(), QStringLiteral("ABSLEVEL + 2 > 3"));
    const XPtr<CExpression> rel =
        expr(binary(IExprNodePtr(new CExprVarNode(u"RELLEVEL", rvNumber)), boGreater, amount(3)));
    rel->DecrementLimitTo(2);
    EXPECT_EQ(rel->Stringize(), QStringLiteral("RELLEVEL > 3"));
}

TEST(ExpressionEdits, EditsKeepReferencesToNamedItems)
{
    // An editor's items stand in for field definitions; every edit must keep them.
    const XPtr<CFakeNamed> salary(new CFakeNamed(10, "Salary", 4));
    const XPtr<CFakeNamed> title(new CFakeNamed(11, "Title", 1));
    const XPtr<CFakeFieldDef> other = field(2, "Other", 4);
    const XPtr<CFakeConstant> rate(new CFakeConstant(5, "rate", amountValue(2)));
    const auto salaryIs = [&](double value) {
        return binary(valueOf(salary.Get()), boEqual, amount(value));
    };
    const auto titleTest = [&](CExprIsHiddenNode::EOPerator oper) {
        return IExprNodePtr(new CExprIsHiddenNode(title.Get(), oper));
    };
    const RecordedChange removed(true, XVariant());
    const RecordedChange wasText(false, textValue("x"));
    const RecordedChange lastValue(true, amountValue(8));
    enum Edit {
        DeleteNots,
        RemoveOther,
        RetypeOther,
        ChangeRate,
        TypesRemoveOther,
        TypesRetypeOther,
        TypesRemoveRate,
        DecrementLimit
    };
    struct Row
    {
        IExprNodePtr root;
        Edit edit;
        const char *expected;
    };
    const Row rows[] = {
        {notOf(salaryIs(1)), DeleteNots, "[Salary] <> 1"},
        {notOf(titleTest(CExprIsHiddenNode::opEmpty)), DeleteNots, "[Title] IS NOT EMPTY"},
        {notOf(logical(titleTest(CExprIsHiddenNode::opHidden), oaOr, salaryIs(3))), DeleteNots,
         "[Title] IS NOT HIDDEN AND [Salary] <> 3"},
        {logical(salaryIs(1), oaAnd, binary(valueOf(other.Get()), boEqual, amount(2))), RemoveOther,
         "[Salary] = 1"},
        {logical(titleTest(CExprIsHiddenNode::opNotEmpty), oaAnd,
                 binary(valueOf(other.Get()), boEqual, amount(2))),
         RemoveOther, "[Title] IS NOT EMPTY"},
        {logical(salaryIs(1), oaAnd, binary(valueOf(other.Get()), boEqual, amount(2))), RetypeOther,
         "[Salary] = 1 AND [Other] = 2"},
        {logical(salaryIs(1), oaOr, binary(valueOf(salary.Get()), boLess, varOf(rate.Get()))),
         ChangeRate, "[Salary] = 1 OR [Salary] < 7"},
        {logical(salaryIs(1), oaAnd, binary(valueOf(other.Get()), boEqual, amount(2))),
         TypesRemoveOther, "[Salary] = 1"},
        {logical(salaryIs(1), oaAnd, binary(valueOf(other.Get()), boEqual, amount(2))),
         TypesRetypeOther, "[Salary] = 1 AND [Other] = 2"},
        {binary(valueOf(salary.Get()), boEqual, varOf(rate.Get())), TypesRemoveRate,
         "[Salary] = 8"},
        {logical(
             salaryIs(1), oaAnd,
             binary(IExprNodePtr(new CExprVarNode(u"ABSLEVEL", rvNumber)), boGreater, amount(3))),
         DecrementLimit, "[Salary] = 1 AND ABSLEVEL + 2 > 3"},
    };
    for (const Row &row : rows) {
        const XPtr<CExpression> e = expr(row.root);
        const QString before = e->Stringize();
        SCOPED_TRACE(before.toStdString() + " edited " + std::to_string(int(row.edit)));
        switch (row.edit) {
        case DeleteNots:
            e->DeleteNots();
            break;
        case RemoveOther:
            e->RemoveFieldDef(other.Get());
            break;
        case RetypeOther:
            e->ChangeFieldDefType(other.Get(), 4);
            break;
        case ChangeRate:
            EXPECT_TRUE(e->ChangeConstant(rate.Get(), amountValue(7), true));
            break;
        case TypesRemoveOther:
            EXPECT_TRUE(e->ChangeTypes({{other.Get(), &removed}}));
            break;
        case TypesRetypeOther:
            EXPECT_TRUE(e->ChangeTypes({{other.Get(), &wasText}}));
            break;
        case TypesRemoveRate:
            EXPECT_TRUE(e->ChangeTypes({{rate.Get(), &lastValue}}));
            break;
        case DecrementLimit:
            e->DecrementLimitTo(2);
            break;
        }
        EXPECT_EQ(e->Stringize(), QString::fromLatin1(row.expected));
        // The edit worked on a copy: the tree it started from still reads as it did.
        EXPECT_EQ(expr(row.root)->Stringize(), before);
    }
}

} // namespace ExpressionEditsTest
