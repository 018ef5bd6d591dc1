#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/tests/ExpressionTestDoubles.h"

#include <gtest/gtest.h>

#include <set>

namespace ExpressionCopyTest {

using namespace expression;
using namespace exprtest;

namespace {

std::set<IExprNode *> nodesOf(CExpression &expression)
{
    std::set<IExprNode *> nodes;
    expression.ForEach([&](IExprNodePtr &node, unsigned long) { nodes.insert(node.Get()); }, 0);
    return nodes;
}

XPtr<CExpression> wrap(const IExprNodePtr &root, const CountOptions *options = nullptr)
{
    return XPtr<CExpression>(new CExpression(root.Get(), options));
}

XVariant amount(double value)
{
    XVariant v;
    v.SetAmount(value);
    return v;
}

struct Source
{
    XPtr<CFakeFieldDef> salary{new CFakeFieldDef(7, "Salary", 4)};
    XPtr<CFakeFieldDef> note{new CFakeFieldDef(8, "Note")};
    XPtr<CFakeConstant> budget{new CFakeConstant(5, "Budget", amount(3.5))};
};

} // namespace

TEST(ExpressionCopy, CopySharesNoNode)
{
    Source source;
    const IExprNodePtr constant = intConst(2);
    const IExprNodePtr tree = logical(
        binary(valueOf(source.salary.Get()), boGreater,
               binary(IExprNodePtr(new CExprVarNode(source.budget.Get())), boMultiply, constant)),
        oaOr,
        IExprNodePtr(new CExprNotNode(
            IExprNodePtr(new CExprIsHiddenNode(source.note.Get(), CExprIsHiddenNode::opEmpty))
                .Get())));
    const CountOptions options{true, true};
    const XPtr<CExpression> original = wrap(tree, &options);
    const XPtr<CExpression> copy = original->Copy();

    EXPECT_EQ(copy->Stringize(), original->Stringize());
    EXPECT_EQ(copy->ToBytes(), original->ToBytes());
    EXPECT_EQ(copy->GetCountOptions(), options);
    const std::set<IExprNode *> a = nodesOf(*original), b = nodesOf(*copy);
    EXPECT_EQ(a.size(), 8u);
    EXPECT_EQ(b.size(), 8u);
    for (IExprNode *node : b)
        EXPECT_EQ(a.count(node), 0u);

    // Within the project the copy refers to the same field definitions and constants.
    auto *copiedValue = dynamic_cast<CExprValueNode *>(
        dynamic_cast<CExprBinaryNode *>(dynamic_cast<CExprLogNode *>(copy->Root())->GetLeft().Get())
            ->GetLeft()
            .Get());
    ASSERT_NE(copiedValue, nullptr);
    EXPECT_EQ(copiedValue->GetHeader(), source.salary.Get());

    // Changing a constant of the copy leaves the source alone.
    copy->ForEach(
        [](IExprNodePtr &node, unsigned long) {
            if (auto *c = dynamic_cast<CExprConstNode *>(node.Get()))
                c->GetValue().SetInt(9);
        },
        0);
    EXPECT_EQ(static_cast<CExprConstNode *>(constant.Get())->GetValue().GetInt(), 2);
    EXPECT_EQ(copy->Stringize(), "[Salary] > [$Budget] * 9 OR NOT [Note] IS EMPTY");
}

TEST(ExpressionCopy, CopyToMapsFieldsByTheAssigner)
{
    Source source;
    XPtr<CFakeProject> target(new CFakeProject());
    XPtr<CFakeFieldDef> pay(new CFakeFieldDef(12, "Pay", 4));
    target->addField(pay.Get());
    CFakeAssigner assigner;
    assigner.map[7] = 12;

    const XPtr<CExpression> original =
        wrap(binary(valueOf(source.salary.Get()), boEqual, valueOf(source.note.Get())));
    const XPtr<CExpression> copy = original->CopyTo(target.Get(), &assigner);
    // Salary maps to the target's field 12; Note (8) has no counterpart there.
    EXPECT_EQ(copy->Stringize(), "[Pay] = ANYFIELD");
    auto *value = dynamic_cast<CExprValueNode *>(
        dynamic_cast<CExprBinaryNode *>(copy->Root())->GetLeft().Get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetHeader(), pay.Get());

    // Without the field 12 in the target the mapped field is lost too.
    XPtr<CFakeProject> bare(new CFakeProject());
    EXPECT_EQ(original->CopyTo(bare.Get(), &assigner)->Stringize(), "ANYFIELD = ANYFIELD");
}

TEST(ExpressionCopy, FieldTestsOnMissingFieldsBecomeConstants)
{
    Source source;
    XPtr<CFakeProject> target(new CFakeProject());
    CFakeAssigner assigner;
    struct Row
    {
        IExprNodePtr node;
        const char *expected;
    };
    XObj *note = source.note.Get();
    const Row rows[] = {
        {IExprNodePtr(new CExprIsHiddenNode(note, CExprIsHiddenNode::opHidden)), "TRUE"},
        {IExprNodePtr(new CExprIsHiddenNode(note, CExprIsHiddenNode::opNotHidden)), "FALSE"},
        {IExprNodePtr(new CExprIsHiddenNode(note, CExprIsHiddenNode::opEmpty)), "TRUE"},
        {IExprNodePtr(new CExprIsHiddenNode(note, CExprIsHiddenNode::opNotEmpty)), "FALSE"},
        {IExprNodePtr(new CExprIsCountExcludedNode(note)), "TRUE"},
        {IExprNodePtr(new CExprIsCalculateExcludedNode(note)), "TRUE"},
    };
    for (const Row &row : rows) {
        const IExprNodePtr copy = row.node->Copy(target.Get(), &assigner);
        EXPECT_EQ(copy->GetType(), etConst);
        EXPECT_EQ(wrap(copy)->Stringize(), row.expected);
    }
    // With the field present the test stays a test of the target's field.
    XPtr<CFakeFieldDef> targetNote(new CFakeFieldDef(8, "Remark"));
    target->addField(targetNote.Get());
    const IExprNodePtr kept = rows[3].node->Copy(target.Get(), &assigner);
    EXPECT_EQ(wrap(kept)->Stringize(), "[Remark] IS NOT EMPTY");
}

TEST(ExpressionCopy, ConstantsAreMatchedByNameOrFrozen)
{
    Source source;
    const IExprNodePtr variable(new CExprVarNode(source.budget.Get()));
    CFakeAssigner assigner;

    XPtr<CFakeProject> withBudget(new CFakeProject());
    XPtr<CFakeConstant> targetBudget(new CFakeConstant(40, "Budget", amount(9)));
    XPtr<CFakeConstant> lowerCase(new CFakeConstant(41, "budget", amount(1)));
    withBudget->addConstant(lowerCase.Get());
    withBudget->addConstant(targetBudget.Get());
    const IExprNodePtr matched = variable->Copy(withBudget.Get(), &assigner);
    auto *var = dynamic_cast<CExprVarNode *>(matched.Get());
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->GetId(), 40);
    EXPECT_EQ(var->GetConstant(), targetBudget.Get());

    XPtr<CFakeProject> without(new CFakeProject());
    const IExprNodePtr frozen = variable->Copy(without.Get(), &assigner);
    auto *constant = dynamic_cast<CExprConstNode *>(frozen.Get());
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->GetValue().GetDouble(), 3.5);
    EXPECT_FALSE(constant->IsTextForm());

    // Level variables and copies without a project keep the reference as it is.
    const IExprNodePtr abs(new CExprVarNode(u"ABSLEVEL", rvNumber));
    for (kvx::XProject *project :
         {static_cast<kvx::XProject *>(nullptr), static_cast<kvx::XProject *>(without.Get())}) {
        const IExprNodePtr held = abs->Copy(project, &assigner);
        auto *copy = dynamic_cast<CExprVarNode *>(held.Get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetId(), -1);
        EXPECT_NE(copy, abs.Get());
    }
    const IExprNodePtr sameHeld = variable->Copy(nullptr, nullptr);
    auto *same = dynamic_cast<CExprVarNode *>(sameHeld.Get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetConstant(), source.budget.Get());
}

TEST(ExpressionCopy, EditorItemsBecomeAnyField)
{
    XPtr<CFakeNamed> draft(new CFakeNamed(3, "Draft"));
    const XPtr<CExpression> original = wrap(binary(valueOf(draft.Get()), boEqual, textConst("x")));
    EXPECT_EQ(original->Stringize(), "[Draft] = \"x\"");
    EXPECT_EQ(original->Copy()->Stringize(), "ANYFIELD = \"x\"");
}

TEST(ExpressionCopy, CopiedTreeSurvivesTheSource)
{
    Source source;
    XPtr<CExpression> copy;
    {
        const XPtr<CExpression> original = wrap(IExprNodePtr(new CExprDotNode(
            valueOf(source.note.Get()).Get(),
            IExprNodePtr(new CExprToTextNode(IExprNodePtr(new CExprLevelNode()).Get())).Get())));
        copy = original->Copy();
    }
    EXPECT_EQ(copy->Stringize(), "[Note].TEXT(LEVEL)");
}

} // namespace ExpressionCopyTest
