#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/tests/ExpressionTestDoubles.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ExpressionTreeTest {

using namespace expression;
using namespace exprtest;

namespace {

// Normalize is for type correction; the test reaches it through a subclass.
struct NormalizingLogNode : CExprLogNode
{
    using CExprLogNode::CExprLogNode;
    using CExprLogNode::Normalize;
};

XPtr<CFakeFieldDef> field(long id, const QString &name, int type = 1)
{
    return XPtr<CFakeFieldDef>(new CFakeFieldDef(id, name, type));
}

} // namespace

TEST(ExpressionTree, ConstantExpressionsAreEmptyOrFalse)
{
    const XPtr<CExpression> yes = CExpression::New(true);
    const XPtr<CExpression> no = CExpression::New(false);
    const XPtr<CExpression> none(new CExpression());
    EXPECT_TRUE(yes->IsEmpty());
    EXPECT_FALSE(yes->IsFalse());
    EXPECT_FALSE(no->IsEmpty());
    EXPECT_TRUE(no->IsFalse());
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_FALSE(none->IsFalse());

    IExprNode *root = nullptr;
    EXPECT_FALSE(none->GetRootNode(&root));
    EXPECT_EQ(root, nullptr);
    ASSERT_TRUE(yes->GetRootNode(&root));
    EXPECT_EQ(root->GetType(), etConst);
    IExprNodePtr holder;
    holder.Attach(root); // the reference GetRootNode handed out
    EXPECT_EQ(static_cast<kvx::CObj *>(static_cast<CExprConstNode *>(root))->refCount(), 2);
}

TEST(ExpressionTree, EmptyAndFalseOfConstants)
{
    struct Row
    {
        XVariant value;
        bool empty, isFalse;
    };
    XVariant empty, yes, no, zero, text;
    yes.SetBool(true);
    no.SetBool(false);
    zero.SetInt(0);
    text.SetText(u"x");
    const std::vector<Row> rows = {
        {empty, true, false}, {yes, true, false},   {no, false, true},
        {zero, false, false}, {text, false, false},
    };
    for (const Row &row : rows) {
        const CExprConstNode node(row.value, false);
        EXPECT_EQ(node.IsEmpty(), row.empty) << row.value.GetKind();
        EXPECT_EQ(node.IsFalse(), row.isFalse) << row.value.GetKind();
    }
}

TEST(ExpressionTree, PrioritiesAndOperatorTests)
{
    const IExprNodePtr a = intConst(1);
    EXPECT_EQ(logical(a, oaOr, a)->GetPriority(), epOr);
    EXPECT_EQ(logical(a, oaAnd, a)->GetPriority(), epAnd);
    EXPECT_EQ(logical(a, EOrAndOper(5), a)->GetPriority(), epAnd);
    EXPECT_EQ(binary(a, EBinaryOper(13), a)->GetPriority(), epOutermost);

    struct Row
    {
        int oper;
        bool valid, compare;
        EPriority priority;
    };
    const Row rows[] = {
        {0, true, true, epCompare},    {5, true, true, epCompare},
        {8, true, true, epCompare},    {9, true, false, epAdd},
        {10, true, false, epAdd},      {11, true, false, epMultiply},
        {12, true, false, epMultiply}, {13, false, false, epOutermost},
        {-1, false, true, epCompare},
    };
    for (const Row &row : rows) {
        const auto oper = EBinaryOper(row.oper);
        EXPECT_EQ(CExprBinaryNode::IsValidOper(oper), row.valid) << row.oper;
        EXPECT_EQ(CExprBinaryNode::IsCompare(oper), row.compare) << row.oper;
        EXPECT_EQ(CExprBinaryNode::GetOperPriority(oper), row.priority) << row.oper;
    }
    EXPECT_TRUE(IExprNode::IsValidPriority(EPriority(0)));
    EXPECT_TRUE(IExprNode::IsValidPriority(EPriority(8)));
    EXPECT_FALSE(IExprNode::IsValidPriority(EPriority(9)));
    EXPECT_FALSE(IExprNode::IsValidPriority(EPriority(-1)));
}

TEST(ExpressionTree, NormalizeReducesLogicalNodesWithAConstant)
{
    const auto a = field(1, "A");
    const auto b = field(2, "B");
    const IExprNodePtr valueA = valueOf(a.Get()), valueB = valueOf(b.Get());
    const IExprNodePtr no = boolConst(false), yes = boolConst(true);

    XPtr<NormalizingLogNode> andFalse(new NormalizingLogNode(valueA.Get(), no.Get(), oaAnd));
    EXPECT_TRUE(andFalse->Normalize() == no);
    XPtr<NormalizingLogNode> orFalse(new NormalizingLogNode(no.Get(), valueB.Get(), oaOr));
    EXPECT_TRUE(orFalse->Normalize() == valueB);
    XPtr<NormalizingLogNode> orTrue(new NormalizingLogNode(valueA.Get(), yes.Get(), oaOr));
    EXPECT_TRUE(orTrue->Normalize() == yes);
    XPtr<NormalizingLogNode> andTrue(new NormalizingLogNode(yes.Get(), valueB.Get(), oaAnd));
    EXPECT_TRUE(andTrue->Normalize() == valueB);
    XPtr<NormalizingLogNode> plain(new NormalizingLogNode(valueA.Get(), valueB.Get(), oaAnd));
    EXPECT_TRUE(plain->Normalize() == plain);
    // The operands are shared, never changed.
    EXPECT_TRUE(andFalse->GetLeft() == valueA);
    EXPECT_TRUE(andFalse->GetRight() == no);
}

TEST(ExpressionTree, TruthValueOfEveryKind)
{
    XVariant v;
    EXPECT_FALSE(TruthValue(v));
    v.SetInt(0);
    EXPECT_FALSE(TruthValue(v));
    v.SetInt(-3);
    EXPECT_TRUE(TruthValue(v));
    v.SetInt64(std::int64_t(1) << 40);
    EXPECT_TRUE(TruthValue(v)); // only the high word is set
    v.SetMoney(0);
    EXPECT_FALSE(TruthValue(v));
    v.SetAmount(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(TruthValue(v));
    v.SetAmount(0.0);
    EXPECT_FALSE(TruthValue(v));
    v.SetText(u"TRUE");
    EXPECT_FALSE(TruthValue(v));
    v.SetNumbers(1, nullptr);
    EXPECT_TRUE(TruthValue(v));
    v.SetObject(nullptr);
    EXPECT_FALSE(TruthValue(v));
}

TEST(ExpressionTree, ValueTypes)
{
    const IExprNodePtr level(new CExprLevelNode());
    const auto salary = field(1, "Salary", 4);
    EXPECT_EQ(binary(level, boAdd, intConst(1))->GetReturnValueType(nullptr), rvNumber);
    EXPECT_EQ(binary(textConst("a"), boEqual, level)->GetReturnValueType(nullptr), rvLogical);
    EXPECT_EQ(textConst("a", true)->GetReturnValueType(nullptr), rvText);
    EXPECT_EQ(intConst(4)->GetReturnValueType(nullptr), rvNone); // integers have no value type
    EXPECT_EQ(valueOf(salary.Get())->GetReturnValueType(nullptr), rvNumber);
    EXPECT_EQ(IExprNodePtr(new CExprToTextNode(level.Get()))->GetReturnValueType(nullptr), rvText);
    EXPECT_EQ(IExprNodePtr(new CExprDotNode(valueOf(salary.Get()).Get(), level.Get()))
                  ->GetReturnValueType(nullptr),
              rvNumber);

    const std::pair<int, ERetValueType> kinds[] = {{0, rvNone},    {2, rvNone}, {3, rvText},
                                                   {4, rvLogical}, {5, rvNone}, {6, rvNumber},
                                                   {7, rvNumber},  {8, rvDate}, {9, rvNone}};
    for (auto [kind, type] : kinds)
        EXPECT_EQ(CExprConstNode::VarTypeToValType(kind), type) << kind;
    const std::pair<int, ERetValueType> fieldTypes[] = {{0, rvNone},   {1, rvText},   {2, rvName},
                                                        {3, rvNumber}, {4, rvNumber}, {5, rvText},
                                                        {6, rvDate},   {7, rvNone}};
    for (auto [fieldType, type] : fieldTypes)
        EXPECT_EQ(CExprConstNode::FieldTypeToValType(fieldType), type) << fieldType;

    ERetValueType checked = rvNone;
    EXPECT_EQ(level->CheckTypes(nullptr, checked), IExprNode::tcsConsistent);
    EXPECT_EQ(checked, rvNumber);
    EXPECT_TRUE(level->CorrectTypes(nullptr) == level);
}

TEST(ExpressionTree, CompareTextsByOperator)
{
    const CountOptions plain{false, false};
    const CountOptions cased{true, false};
    const CountOptions words{false, true};
    struct Row
    {
        const char16_t *left, *right;
        EBinaryOper oper;
        CountOptions options;
        bool expected;
    };
    const Row rows[] = {
        {u"SMITH", u"smith", boEqual, plain, true},
        {u"SMITH", u"smith", boEqual, cased, false},
        {u"SMITH", u"smith", boLess, cased, true}, // capitals sort first
        {u"SMITH", u"smith", boGreaterOrEqual, cased, false},
        {u"abc", u"abd", boLessOrEqual, plain, true},
        {u"abc", u"ab", boGreater, plain, true},
        {u"abc", u"abc", boNotEqual, plain, false},
        {u"abc", u"", boContains, plain, true},
        {u"", u"", boContains, plain, false},
        {u"", u"a", boContains, plain, false},
        {u"Head of Sales", u"SALES", boContains, plain, true},
        {u"Head of Sales", u"SALES", boContains, cased, false},
        {u"Head of Sales", u"of", boContains, words, true},  // after a blank
        {u"Head_of Sales", u"of", boContains, words, false}, // after "_"
        {u"Head of2 Sales", u"of", boContains, words, true}, // digits are no letters
        {u"Headof Sales", u"of", boContains, words, false},
        {u"offer of", u"of", boContains, words, true}, // the second match counts
        {u"Sales", u"S%s", boLike, plain, true},
        {u"Sales", u"s_les", boLike, cased, false},
        {u"Sales", u"[a-t]ales", boLike, plain, true},
        {u"Sales", u"[^S]ales", boLike, cased, false},
        {u"Sales", u"%x%", boNotLike, plain, true},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(CExprBinaryNode::DoCompare(row.left, row.right, row.oper, row.options),
                  row.expected)
            << QString::fromUtf16(row.left).toStdString() << " " << row.oper << " "
            << QString::fromUtf16(row.right).toStdString();
    }
    EXPECT_THROW(CExprBinaryNode::DoCompare(u"a", u"b", boAdd, plain), CExprGeneralError);
    EXPECT_THROW(CExprBinaryNode::DoCompare(u"a", u"b", EBinaryOper(-1), plain), CExprGeneralError);
}

TEST(ExpressionTree, LikePatterns)
{
    struct Row
    {
        const char16_t *text, *pattern;
        bool caseSensitive, expected;
    };
    const Row rows[] = {
        {u"", u"%", true, true},           {u"", u"_", true, false},
        {u"abc", u"abc", true, true},      {u"abc", u"ab", true, false},
        {u"ab", u"abc", true, false},      {u"abc", u"%%c", true, true},
        {u"abc", u"a%", true, true},       {u"abc", u"%b", true, false},
        {u"a-c", u"a[-]c", true, true},    {u"abc", u"a[xb]c", true, true},
        {u"aBc", u"a[b]c", false, true},   {u"aBc", u"a[b]c", true, false},
        {u"abc", u"a[c-", true, false}, // unterminated set
        {u"abc", u"a[^x-z]c", true, true},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(CExprBinaryNode::Compare(row.text, row.pattern, row.caseSensitive), row.expected)
            << QString::fromUtf16(row.text).toStdString() << " LIKE "
            << QString::fromUtf16(row.pattern).toStdString();
    }
}

TEST(ExpressionTree, ContainsTheEmptyTextRestrictsNothing)
{
    const auto name = field(1, "Name");
    EXPECT_TRUE(binary(valueOf(name.Get()), boContains, textConst(""))->IsEmpty());
    EXPECT_FALSE(binary(valueOf(name.Get()), boContains, textConst("x"))->IsEmpty());
    EXPECT_FALSE(binary(valueOf(name.Get()), boEqual, textConst(""))->IsEmpty());
    EXPECT_FALSE(binary(valueOf(name.Get()), boContains, intConst(0))->IsEmpty());
}

TEST(ExpressionTree, ForEachVisitsOperandsFirstAndMayReplace)
{
    const auto a = field(1, "A");
    const IExprNodePtr left = valueOf(a.Get()), right = intConst(2);
    const IExprNodePtr comparison = binary(left, boEqual, right);
    const IExprNodePtr negation(new CExprNotNode(comparison.Get()));
    XPtr<CExpression> expression(new CExpression(negation.Get(), nullptr));

    std::vector<IExprNode *> visited;
    expression->ForEach(
        [&](IExprNodePtr &node, unsigned long parameter) {
            EXPECT_EQ(parameter, 42u);
            visited.push_back(node.Get());
        },
        42);
    const std::vector<IExprNode *> expected = {left.Get(), right.Get(), comparison.Get(),
                                               negation.Get()};
    EXPECT_EQ(visited, expected);

    // Replacing every value node by ANYFIELD changes the shared tree in place.
    expression->ForEach(
        [](IExprNodePtr &node, unsigned long) {
            if (node->GetType() == etValue)
                node = IExprNodePtr(new CExprAnyFieldNode());
        },
        0);
    EXPECT_EQ(expression->Stringize(), "NOT ANYFIELD = 2");

    const IExprNodePtr toText(new CExprToTextNode(left.Get()));
    XPtr<CExpression> textExpression(new CExpression(toText.Get(), nullptr));
    visited.clear();
    textExpression->ForEach(
        [&](IExprNodePtr &node, unsigned long) { visited.push_back(node.Get()); }, 0);
    EXPECT_EQ(visited, (std::vector<IExprNode *>{left.Get(), toText.Get()}));
}

TEST(ExpressionTree, VariableNodes)
{
    const CExprVarNode abs(u"ABSLEVEL", rvNumber);
    const CExprVarNode rel(u"RELLEVEL", rvNone);
    const CExprVarNode small(u"abslevel", rvNumber);
    EXPECT_EQ(abs.GetId(), -1);
    EXPECT_EQ(rel.GetId(), -2);
    EXPECT_LT(small.GetId(), -2);
    EXPECT_EQ(small.Name(), QString());
    EXPECT_EQ(rel.Name(), "RELLEVEL");
    EXPECT_EQ(abs.Type(), rvNumber);

    XVariant value;
    value.SetText(u"North");
    XPtr<CFakeConstant> region(new CFakeConstant(9, "Region", value));
    const CExprVarNode variable(region.Get());
    EXPECT_EQ(variable.GetId(), 9);
    QString name;
    EXPECT_EQ(variable.Name(name), "Region");
    EXPECT_EQ(name, "Region");
    EXPECT_EQ(variable.Type(), rvText); // from the low four bits of the kind word only
}

TEST(ExpressionTree, FieldNodesAndTheirReferents)
{
    const auto salary = field(3, "Salary");
    XPtr<CFakeNamed> named(new CFakeNamed(4, "Draft"));
    const IExprNodePtr value = valueOf(salary.Get());

    const XPtr<CExprIsHiddenNode> hidden(
        new CExprIsHiddenNode(value.Get(), CExprIsHiddenNode::opNotEmpty));
    EXPECT_TRUE(hidden->GetFieldDef() == static_cast<kvx::XObj *>(salary.Get()));
    EXPECT_EQ(hidden->GetHeader(), salary.Get());
    EXPECT_EQ(hidden->OPer(), CExprIsHiddenNode::opNotEmpty);

    const XPtr<CExprIsCountExcludedNode> fromOther(new CExprIsCountExcludedNode(intConst(1).Get()));
    EXPECT_EQ(fromOther->GetFieldDef(), nullptr);

    const XPtr<CExprValueNode> editorValue(new CExprValueNode(named.Get()));
    EXPECT_EQ(editorValue->GetHeader(), nullptr);
    EXPECT_EQ(editorValue->GetReturnValueType(nullptr), rvText);
    const long before = named->refCount();
    editorValue->SetFieldDef(salary.Get());
    EXPECT_EQ(named->refCount(), before - 1);
    EXPECT_EQ(editorValue->GetHeader(), salary.Get());
}

TEST(ExpressionTree, CopyConstructorsShareOperands)
{
    const IExprNodePtr left = intConst(1), right = intConst(2);
    const CExprBinaryNode original(left.Get(), right.Get(), boAdd);
    const CExprBinaryNode copy(original);
    EXPECT_TRUE(copy.GetLeft() == left);
    EXPECT_TRUE(copy.GetRight() == right);
    EXPECT_EQ(copy.GetOperation(), boAdd);

    const CountOptions options{true, true};
    XPtr<CExpression> expression(new CExpression(left.Get(), &options));
    const CExpression copied(*expression);
    EXPECT_EQ(copied.GetCountOptions(), options);
    EXPECT_EQ(copied.Root(), left.Get());
}

} // namespace ExpressionTreeTest
