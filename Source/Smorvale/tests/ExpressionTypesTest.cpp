#include "Platform/Locale/Locale.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprTypeHolder.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/tests/ExpressionTestDoubles.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace ExpressionTypesTest {

using namespace expression;
using namespace exprtest;

namespace {

XPtr<CFakeFieldDef> field(long id, const QString &name, int type)
{
    return XPtr<CFakeFieldDef>(new CFakeFieldDef(id, name, type));
}

IExprNodePtr isEmpty(XObj *f)
{
    return IExprNodePtr(new CExprIsHiddenNode(f, CExprIsHiddenNode::opEmpty));
}

// Sets the user's locale for one test and puts the previous one back.
class UserLocale
{
public:
    explicit UserLocale(zt::platform::LCID lcid)
        : m_previous(zt::platform::userDefaultLCID())
    {
        zt::platform::setUserDefaultLCID(lcid);
    }
    ~UserLocale() { zt::platform::setUserDefaultLCID(m_previous); }

private:
    zt::platform::LCID m_previous;
};

constexpr zt::platform::LCID germanGermany = 0x0407;
constexpr zt::platform::LCID englishUS = 0x0409;

} // namespace

TEST(ExpressionTypes, AcceptableTypesTable)
{
    struct Row
    {
        ERetValueType left, right;
        EBinaryOper oper;
        bool accepted;
    };
    const Row rows[] = {
        {rvName, rvText, boEqual, true},
        {rvText, rvName, boLike, true},
        {rvAnyField, rvText, boContains, true},
        {rvLogical, rvLogical, boEqual, true},
        {rvNumber, rvText, boEqual, false},
        {rvText, rvAnyField, boEqual, false},
        {rvDate, rvDate, boAdd, false},
        {rvLogical, rvLogical, boLess, false},
        {rvDate, rvDate, boGreater, true},
        {rvText, rvText, boAdd, true},
        {rvNumber, rvNumber, boDivide, true},
        {rvText, rvText, boMultiply, false},
        {rvNone, rvNone, boEqual, false},
        {rvAnyField, rvText, boAdd, false},
        {rvAnyField, rvNumber, boEqual, false},
        {rvObject, rvObject, boNotEqual, true},
        {rvObject, rvObject, boLess, false},
        {rvNumber, rvNumber, boLike, false},
        {rvNumber, rvNumber, EBinaryOper(40), true}, // unknown operators count as "-"
        {rvText, rvText, EBinaryOper(40), false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(CExprBinaryNode::AcceptableTypes(row.left, row.right, row.oper), row.accepted)
            << row.left << " " << row.oper << " " << row.right;
    }
}

TEST(ExpressionTypes, CheckStatesWithAndWithoutOverrides)
{
    const auto f = field(1, "F", 1);
    const auto g = field(2, "G", 4);
    XVariant three;
    three.SetDouble(3, kvx::xvAmount);
    const IExprNodePtr condition =
        logical(isEmpty(f.Get()), oaAnd, binary(valueOf(g.Get()), boEqual, constOf(three)));
    ERetValueType type = rvNone;
    EXPECT_EQ(condition->CheckTypes(nullptr, type), IExprNode::tcsConsistent);
    EXPECT_EQ(type, rvLogical);

    CFieldTypesMap untyped;
    untyped.Set(f.Get(), 0);
    EXPECT_EQ(condition->CheckTypes(&untyped, type), IExprNode::tcsInvalid);

    // g becomes a text field: the comparison can be corrected.
    CFieldTypesMap retyped;
    retyped.Set(g.Get(), 1);
    EXPECT_EQ(condition->CheckTypes(&retyped, type), IExprNode::tcsCorrectable);

    const XPtr<CExpression> expression(new CExpression(condition.Get(), nullptr));
    EXPECT_EQ(expression->CheckFDTypes(&untyped), IExprNode::tcsInvalid);
    EXPECT_EQ(expression->CheckFDTypes(nullptr), IExprNode::tcsConsistent);
}

TEST(ExpressionTypes, OperandsThatCannotConvertAreInvalid)
{
    const auto name = field(1, "Name", 1);
    const auto pay = field(2, "Pay", 3);
    ERetValueType type = rvNone;
    EXPECT_EQ(
        binary(valueOf(name.Get()), boMultiply, valueOf(name.Get()))->CheckTypes(nullptr, type),
        IExprNode::tcsInvalid);
    EXPECT_EQ(type, rvNumber);
    // A number field is no condition and cannot become one.
    EXPECT_EQ(notOf(valueOf(pay.Get()))->CheckTypes(nullptr, type), IExprNode::tcsInvalid);
    EXPECT_EQ(type, rvLogical);
    // A comparison of a number with a text can be repaired.
    EXPECT_EQ(binary(valueOf(pay.Get()), boEqual, valueOf(name.Get()))->CheckTypes(nullptr, type),
              IExprNode::tcsCorrectable);
}

TEST(ExpressionTypes, TextConstantsBecomeNumbersByTheUsersLocale)
{
    struct Row
    {
        zt::platform::LCID locale;
        const char16_t *text;
        bool converts;
        double amount;
    };
    const Row rows[] = {
        {germanGermany, u"12,5", true, 12.5}, {englishUS, u"12,5", true, 125.0},
        {englishUS, u"12.5", true, 12.5},     {germanGermany, u"abc", false, 0.0},
        {englishUS, u"abc", false, 0.0},
    };
    for (const Row &row : rows) {
        const UserLocale locale(row.locale);
        const IExprNodePtr constant = textConst(QString::fromUtf16(row.text));
        EXPECT_EQ(constant->CanConvertToType(rvNumber, nullptr), row.converts);
        const IExprNodePtr converted = constant->ConvertToType(rvNumber, nullptr);
        ASSERT_TRUE(converted);
        auto *result = dynamic_cast<CExprConstNode *>(converted.Get());
        ASSERT_NE(result, nullptr);
        if (row.converts) {
            EXPECT_TRUE(converted == constant);
            EXPECT_EQ(result->GetValue().GetKind(), kvx::xvAmount);
            EXPECT_DOUBLE_EQ(result->GetValue().GetDouble(), row.amount);
            EXPECT_EQ(converted->GetReturnValueType(nullptr), rvNumber);
        } else {
            // The replacement is a number, not the text.
            EXPECT_FALSE(converted == constant);
            EXPECT_EQ(converted->GetReturnValueType(nullptr), rvNumber);
        }
    }
}

TEST(ExpressionTypes, ReplacementsByRequestedType)
{
    const auto when = field(1, "When", 6);
    const IExprNodePtr value = valueOf(when.Get());

    const double before = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    const IExprNodePtr date = value->ConvertToType(rvDate, nullptr);
    EXPECT_TRUE(date == value); // a date field already is one
    const IExprNodePtr level(new CExprLevelNode());
    const IExprNodePtr today = level->ConvertToType(rvDate, nullptr);
    auto *constant = dynamic_cast<CExprConstNode *>(today.Get());
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->GetValue().GetKind(), kvx::xvDate);
    EXPECT_EQ(today->GetReturnValueType(nullptr), rvDate);
    EXPECT_GE(constant->GetValue().GetDouble(), before);
    EXPECT_LT(constant->GetValue().GetDouble(), before + 2);

    EXPECT_FALSE(level->ConvertToType(rvObject, nullptr));
    EXPECT_FALSE(level->CanConvertToType(rvObject, nullptr));
    const IExprNodePtr truth = level->ConvertToType(rvLogical, nullptr);
    EXPECT_TRUE(dynamic_cast<CExprConstNode *>(truth.Get())->GetValue().GetBool());
    EXPECT_EQ(level->ConvertToType(rvAnyField, nullptr)->GetType(), etAnyField);
    EXPECT_TRUE(dynamic_cast<CExprConstNode *>(level->ConvertToType(rvNone, nullptr).Get())
                    ->GetValue()
                    .IsEmpty());

    XVariant one;
    one.SetDouble(1, kvx::xvAmount);
    const IExprNodePtr sum = binary(constOf(one), boAdd, constOf(one));
    const IExprNodePtr shown = sum->ConvertToType(rvText, nullptr);
    ASSERT_EQ(shown->GetType(), etToText);
    EXPECT_TRUE(dynamic_cast<CExprToTextNode *>(shown.Get())->GetOper() == sum);
    // Converting the text conversion back to the operand's type drops it.
    EXPECT_TRUE(shown->ConvertToType(rvNumber, nullptr) == sum);
}

TEST(ExpressionTypes, ValueNodesSwitchTheirTextForm)
{
    const auto pay = field(1, "Pay", 3);
    const IExprNodePtr value = valueOf(pay.Get());
    auto *node = dynamic_cast<CExprValueNode *>(value.Get());
    EXPECT_TRUE(value->ConvertToType(rvName, nullptr) == value);
    EXPECT_TRUE(node->IsTextForm());
    EXPECT_EQ(value->GetReturnValueType(nullptr), rvText);
    EXPECT_TRUE(value->ConvertToType(rvNumber, nullptr) == value);
    EXPECT_FALSE(node->IsTextForm());
    EXPECT_FALSE(value->CanConvertToType(rvDate, nullptr));
}

TEST(ExpressionTypes, CorrectingComparisonsWithTextConstants)
{
    const UserLocale locale(englishUS);
    const auto pay = field(1, "Pay", 4);
    const auto start = field(2, "Start", 6);

    // A text that is an amount becomes a number.
    IExprNodePtr amount = binary(valueOf(pay.Get()), boEqual, textConst("12.5"));
    EXPECT_TRUE(amount->CorrectTypes(nullptr) == amount);
    auto *binaryNode = dynamic_cast<CExprBinaryNode *>(amount.Get());
    EXPECT_EQ(binaryNode->GetRight()->GetReturnValueType(nullptr), rvNumber);
    EXPECT_FALSE(dynamic_cast<CExprValueNode *>(binaryNode->GetLeft().Get())->IsTextForm());
    ERetValueType type = rvNone;
    EXPECT_EQ(amount->CheckTypes(nullptr, type), IExprNode::tcsConsistent);

    // A text that is no amount makes the field compare as text.
    IExprNodePtr word = binary(valueOf(pay.Get()), boLess, textConst("abc"));
    word->CorrectTypes(nullptr);
    binaryNode = dynamic_cast<CExprBinaryNode *>(word.Get());
    EXPECT_TRUE(dynamic_cast<CExprValueNode *>(binaryNode->GetLeft().Get())->IsTextForm());
    EXPECT_EQ(word->CheckTypes(nullptr, type), IExprNode::tcsConsistent);

    // A date field always compares as text with a text constant.
    IExprNodePtr date = binary(textConst("1.1.2020"), boEqual, valueOf(start.Get()));
    date->CorrectTypes(nullptr);
    binaryNode = dynamic_cast<CExprBinaryNode *>(date.Get());
    EXPECT_TRUE(dynamic_cast<CExprValueNode *>(binaryNode->GetRight().Get())->IsTextForm());
    EXPECT_EQ(binaryNode->GetLeft()->GetReturnValueType(nullptr), rvText);
}

TEST(ExpressionTypes, CorrectingConditionsFoldsConstants)
{
    const auto pay = field(1, "Pay", 3);
    const auto name = field(2, "Name", 1);
    // NOT over a number: the operand becomes true, the NOT folds it to false.
    const IExprNodePtr corrected = notOf(valueOf(pay.Get()))->CorrectTypes(nullptr);
    auto *constant = dynamic_cast<CExprConstNode *>(corrected.Get());
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->GetValue().GetKind(), kvx::xvBool);
    EXPECT_FALSE(constant->GetValue().GetBool());

    // AND with an untyped side keeps the other side.
    const IExprNodePtr kept = binary(valueOf(name.Get()), boEqual, textConst("x"));
    CFieldTypesMap untyped;
    untyped.Set(pay.Get(), 0);
    const IExprNodePtr both =
        logical(binary(valueOf(pay.Get()), boEqual, textConst("1")), oaAnd, kept);
    EXPECT_TRUE(both->CorrectTypes(&untyped) == kept);

    // Arithmetic with a text: "+" joins texts.
    const IExprNodePtr join = binary(valueOf(name.Get()), boAdd, valueOf(pay.Get()));
    EXPECT_TRUE(join->CorrectTypes(nullptr) == join);
    ERetValueType type = rvNone;
    EXPECT_EQ(join->CheckTypes(nullptr, type), IExprNode::tcsConsistent);
    EXPECT_EQ(type, rvText);
}

TEST(ExpressionTypes, NullHolderAndFieldValueTypes)
{
    const auto pay = field(1, "Pay", 3);
    const XPtr<CFakeNamed> named(new CFakeNamed(2, "Editor", 6));
    EXPECT_EQ(ITypeHolder::FieldValueType(nullptr, pay.Get()), rvNumber);
    EXPECT_EQ(ITypeHolder::FieldValueType(nullptr, named.Get()), rvDate);
    EXPECT_EQ(ITypeHolder::FieldValueType(nullptr, nullptr), rvText);
    CFieldTypesMap map;
    map.Set(pay.Get(), 2);
    EXPECT_EQ(ITypeHolder::FieldValueType(&map, pay.Get()), rvName);
    EXPECT_EQ(ITypeHolder::VariableValueType(nullptr, 4, rvDate), rvDate);
    EXPECT_EQ(ITypeHolder::VariableValueType(&map, 4, rvNumber), rvNumber);
}

} // namespace ExpressionTypesTest
