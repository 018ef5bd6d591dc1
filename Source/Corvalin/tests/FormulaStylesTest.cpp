// The formula styles of both generations (kinds 27 and 53) and the expression-group style
// (kind 31): deep copies of expressions and value maps, identity comparison, the shared bits
// of grouped members and the tolerances of the bounds.

#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace kvx {

namespace {

// A value map that maps integers to integers.
class TestValueMap final : public XMapsTo6, public CObj
{
public:
    bool CopyEx(bool deep, XPtr<XMapsTo6> *out) const override
    {
        auto *copy = new TestValueMap;
        copy->entries = entries;
        copy->deepCopies = deep ? 1 : 0;
        *out = XPtr<XMapsTo6>(copy);
        return true;
    }
    std::map<int, int> entries;
    int deepCopies = 0;
};

// A value map that cannot be copied.
class UncopyableMap final : public XMapsTo6, public CObj
{
public:
    bool CopyEx(bool, XPtr<XMapsTo6> *out) const override
    {
        *out = nullptr;
        return false;
    }
};

class TestField final : public CObj
{};

XPtr<CExpression> condition()
{
    return CExpression::New(true);
}

template <class Prop> XPtr<Prop> make(EXProperty id)
{
    XPtr<XProperty> made;
    EXPECT_TRUE(XCreateProp(&made, id));
    return XPtr<Prop>(dynamic_cast<Prop *>(made.Get()));
}

} // namespace

TEST(FormulaCodes, ThreeLettersPackFirstLetterHighest)
{
    EXPECT_EQ(ThreeLetterCode("cnt"), 6516340);
    EXPECT_EQ(ThreeLetterCode("sum"), 7566701);
    EXPECT_EQ(ThreeLetterCode("all"), 6384748);
    EXPECT_EQ(ThreeLetterCode("sub"), 7566690);
    EXPECT_EQ(ThreeLetterCode("map"), 7168368);
    EXPECT_EQ(ThreeLetterCode("ref"), 7497062);
    EXPECT_EQ(CFormula6::mapFunction, 0x6D6170);
}

// Formula in its earlier form ---------------------------------------------------------------

TEST(FormulaStyle, MembersTable)
{
    XPtr<XObj> field(static_cast<XObj *>(new TestField));
    CFormulaStyle base(CFormulaStyle::AllMembers);
    base.m_option1 = 1;
    base.m_option2 = 2;
    base.m_option3 = 1;
    base.m_option4 = 0;
    base.m_option5 = 1;
    base.m_function = ThreeLetterCode("sum");
    base.m_scope = ThreeLetterCode("sub");
    base.m_field = field;
    base.m_argKind = 2;
    base.m_argValue = 0.5;
    base.m_lower = -1.0;
    base.m_upper = 100.0;
    using Row = test::MemberRow<CFormulaStyle>;
    test::runMemberTable<CFormulaStyle>(
        base,
        {
            Row{"first option", [](CFormulaStyle &s) { s.m_option1 = 0; }, CFormulaStyle::mOption1,
                false},
            Row{"second option", [](CFormulaStyle &s) { s.m_option2 = 1; }, CFormulaStyle::mOption2,
                false},
            Row{"third option", [](CFormulaStyle &s) { s.m_option3 = 0; }, CFormulaStyle::mOption3,
                false},
            Row{"fourth option", [](CFormulaStyle &s) { s.m_option4 = 1; }, CFormulaStyle::mOption4,
                false},
            Row{"fifth option", [](CFormulaStyle &s) { s.m_option5 = 2; }, CFormulaStyle::mOption5,
                false},
            Row{"function", [](CFormulaStyle &s) { s.m_function = ThreeLetterCode("cnt"); },
                CFormulaStyle::mFunction, false},
            Row{"scope", [](CFormulaStyle &s) { s.m_scope = ThreeLetterCode("all"); },
                CFormulaStyle::mFunction, false},
            Row{"another field object",
                [](CFormulaStyle &s) { s.m_field = XPtr<XObj>(new TestField); },
                CFormulaStyle::mFunction, false},
            Row{"an expression on one side only",
                [](CFormulaStyle &s) { s.m_expression = condition(); }, CFormulaStyle::mExpression,
                false},
            Row{"argument kind", [](CFormulaStyle &s) { s.m_argKind = 3; }, CFormulaStyle::mRange,
                false},
            Row{"argument value", [](CFormulaStyle &s) { s.m_argValue = 0.5 + 1e-6; },
                CFormulaStyle::mRange, false},
            Row{"lower bound", [](CFormulaStyle &s) { s.m_lower = -2.0; }, CFormulaStyle::mRange,
                false},
            Row{"upper bound off by 1e-6", [](CFormulaStyle &s) { s.m_upper += 1e-6; },
                CFormulaStyle::mRange, false},
            Row{"upper bound off by 1e-8", [](CFormulaStyle &s) { s.m_upper += 1e-8; }, 0, true},
        });
}

TEST(FormulaStyle, CopyFromMakesANewTreeSoTheCopyDiffers)
{
    auto source = make<CFormulaStyleProp>(xpFormulaStyle);
    auto target = make<CFormulaStyleProp>(xpFormulaStyle);
    source->m_members = CFormulaStyle::mExpression | CFormulaStyle::mOption1;
    source->m_expression = condition();
    ASSERT_TRUE(target->CopyFrom(*source));
    ASSERT_TRUE(target->m_expression);
    EXPECT_NE(target->m_expression.Get(), source->m_expression.Get());
    EXPECT_EQ(target->m_expression->Stringize(), source->m_expression->Stringize());
    EXPECT_EQ(source->m_expression->refCount(), 1) << "nothing shares the source's tree";
    EXPECT_FALSE(target->IsEqual(*source));
    EXPECT_FALSE(source->IsEqual(*target));

    // Without the expression bit the trees are not compared.
    source->m_members = CFormulaStyle::mOption1;
    target->m_members = CFormulaStyle::mOption1;
    EXPECT_TRUE(target->IsEqual(*source));
    // Two records without an expression are equal in that member.
    CFormulaStyle a(CFormulaStyle::mExpression);
    CFormulaStyle b(CFormulaStyle::mExpression);
    EXPECT_TRUE(a.EqualMembers(b));
}

TEST(FormulaStyle, AssignKeepsHighBitsAndCompleteDoesNot)
{
    CFormulaStyle source(0);
    source.m_members = 0x1100 | CFormulaStyle::mOption2;
    source.m_option2 = 9;
    CFormulaStyle assigned(CFormulaStyle::mOption1);
    assigned.AssignMembers(source);
    EXPECT_EQ(assigned.m_members, 0x1100 | CFormulaStyle::mOption2);
    EXPECT_EQ(assigned.m_option2, 9);

    CFormulaStyle completed(CFormulaStyle::mOption1);
    completed.CompleteMembers(source);
    EXPECT_EQ(completed.m_members, CFormulaStyle::mOption1 | CFormulaStyle::mOption2);
    EXPECT_EQ(completed.m_option2, 9);

    // Completing the expression copies it; a defined expression is kept.
    CFormulaStyle withTree(CFormulaStyle::mExpression);
    withTree.m_expression = condition();
    CFormulaStyle empty(CFormulaStyle::mOption1);
    empty.CompleteMembers(withTree);
    ASSERT_TRUE(empty.m_expression);
    EXPECT_NE(empty.m_expression.Get(), withTree.m_expression.Get());
    CExpression *kept = empty.m_expression.Get();
    empty.CompleteMembers(withTree);
    EXPECT_EQ(empty.m_expression.Get(), kept);
}

TEST(FormulaStyle, FieldIsSharedAndReleased)
{
    XPtr<XObj> field(static_cast<XObj *>(new TestField));
    auto *counted = dynamic_cast<TestField *>(field.Get());
    {
        CFormulaStyle a(CFormulaStyle::mFunction);
        a.m_field = field;
        CFormulaStyle b(a);
        EXPECT_EQ(b.m_field.Get(), field.Get());
        EXPECT_EQ(counted->refCount(), 3);
        EXPECT_TRUE(a.EqualMembers(b));
    }
    EXPECT_EQ(counted->refCount(), 1);
}

// Expression group --------------------------------------------------------------------------

TEST(ExpGroupStyle, IntersectingLeavesNothingInCommon)
{
    XPropAuto<CExpGroupStyleProp> a(CExpGroupStyle::AllMembers);
    XPropAuto<CExpGroupStyleProp> b(CExpGroupStyle::AllMembers);
    a.SetApplicableMembers(0x1);
    b.SetApplicableMembers(0x4);
    ASSERT_TRUE(a.IsEqual(b));
    ASSERT_TRUE(a.Intersect(b));
    EXPECT_EQ(a.GetMembers(), 0);
    EXPECT_EQ(a.GetApplicableMembers(), 0x5);
}

TEST(ExpGroupStyle, CompletingTakesTheWholeRecordOnlyWhenNothingIsDefined)
{
    XPropAuto<CExpGroupStyleProp> other(CExpGroupStyle::AllMembers);
    other.m_expression = condition();
    other.m_groupValue = 0x2;
    other.m_groupFlag = 1;

    struct Case
    {
        const char *why;
        std::int32_t ownWord;
        std::int32_t mask;
        std::int32_t wordAfter;
        bool takesAll;
    } cases[] = {
        {"mask 0, something defined: unchanged", 0x2, 0, 0x2, false},
        {"mask 0, nothing defined: a full copy", 0x0, 0, 0x7, true},
        {"mask 0x2 on 0x2: cleared, then all taken", 0x2, 0x2, 0x2, true},
        {"mask 0x2 on 0x3: the expression stays", 0x3, 0x2, 0x1, false},
        {"mask 0x5 on 0x1: all taken, word is the mask", 0x1, 0x5, 0x5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        XPropAuto<CExpGroupStyleProp> own(c.ownWord);
        own.m_groupValue = 0x1;
        ASSERT_TRUE(own.CompleteFrom(other, c.mask));
        EXPECT_EQ(own.GetMembers(), c.wordAfter);
        EXPECT_EQ(own.m_groupValue, c.takesAll ? 0x2 : 0x1);
        EXPECT_EQ(own.m_groupFlag, c.takesAll ? 1 : 0);
        EXPECT_EQ(own.m_expression.Get() != nullptr, c.takesAll);
        if (c.takesAll) {
            EXPECT_NE(own.m_expression.Get(), other.m_expression.Get());
        }
    }
}

TEST(ExpGroupStyle, EqualityByBit)
{
    XPtr<CExpression> tree = condition();
    CExpGroupStyle a(CExpGroupStyle::AllMembers);
    a.m_expression = tree;
    a.m_groupValue = 0x3;
    a.m_groupFlag = 1;
    CExpGroupStyle b(a);
    EXPECT_FALSE(a.EqualMembers(b)) << "the copy holds its own tree";
    b.m_expression = tree;
    EXPECT_TRUE(a.EqualMembers(b));
    b.m_groupValue = 0x1;
    EXPECT_FALSE(a.EqualMembers(b));
    b.m_groupValue = 0x3;
    b.m_groupFlag = 0;
    EXPECT_FALSE(a.EqualMembers(b));
    b.m_members = a.m_members = CExpGroupStyle::mGroupValue;
    EXPECT_TRUE(a.EqualMembers(b));
    b.m_members = CExpGroupStyle::mGroupFlag;
    EXPECT_FALSE(a.EqualMembers(b));
    // Odd display values are kept as they are.
    CExpGroupStyle odd(CExpGroupStyle::mGroupValue);
    odd.m_groupValue = 0x7c;
    EXPECT_EQ(CExpGroupStyle(odd).m_groupValue, 0x7c);
}

// Version-6 formula --------------------------------------------------------------------------

namespace {

CFormula6 fullFormula6()
{
    CFormula6 formula(CFormula6::AllMembers);
    formula.m_option1 = 1;
    formula.m_option2 = 2;
    formula.m_option3 = 1;
    formula.m_option5 = 1;
    formula.m_hasExpression = 0;
    formula.m_function = ThreeLetterCode("sum");
    formula.m_scope = ThreeLetterCode("sub");
    formula.m_arguments.push_back({0, {}});
    formula.m_arguments[0].value.SetInt(12);
    formula.m_arguments.push_back({3, {}});
    formula.m_arguments[1].value.SetAmount(2.5);
    formula.m_lower = 1.0;
    formula.m_upper = 10.0;
    formula.m_extraSelector = 2;
    formula.m_extraValue = 5;
    return formula;
}

} // namespace

TEST(Formula6, MembersTable)
{
    using Row = test::MemberRow<CFormula6>;
    test::runMemberTable<CFormula6>(
        fullFormula6(),
        {
            Row{"first option", [](CFormula6 &s) { s.m_option1 = 0; }, CFormula6::mOption1, false},
            Row{"second option", [](CFormula6 &s) { s.m_option2 = 0; }, CFormula6::mOption2, false},
            Row{"third option", [](CFormula6 &s) { s.m_option3 = 0; }, CFormula6::mOption3, false},
            Row{"fourth option", [](CFormula6 &s) { s.m_option4 = 1; }, CFormula6::mOption4, false},
            Row{"fifth option", [](CFormula6 &s) { s.m_option5 = 0; }, CFormula6::mOption5, false},
            Row{"has-expression flag", [](CFormula6 &s) { s.m_hasExpression = 1; },
                CFormula6::mExpression, false},
            Row{"function", [](CFormula6 &s) { s.m_function = CFormula6::mapFunction; },
                CFormula6::mFunction, false},
            Row{"scope", [](CFormula6 &s) { s.m_scope = 0; }, CFormula6::mFunction, false},
            Row{"argument value", [](CFormula6 &s) { s.m_arguments[0].value.SetInt(13); },
                CFormula6::mFunction, false},
            Row{"argument key", [](CFormula6 &s) { s.m_arguments[1].key = 4; },
                CFormula6::mFunction, false},
            Row{"arguments in another order",
                [](CFormula6 &s) { std::swap(s.m_arguments[0], s.m_arguments[1]); },
                CFormula6::mFunction, false},
            Row{"one argument more",
                [](CFormula6 &s) { s.m_arguments.push_back(s.m_arguments.back()); },
                CFormula6::mFunction, false},
            Row{"lower bound off by 1e-9", [](CFormula6 &s) { s.m_lower = 1.0 + 1e-9; }, 0, true},
            Row{"lower bound off by 1e-6", [](CFormula6 &s) { s.m_lower = 1.0 + 1e-6; },
                CFormula6::mRange, false},
            Row{"upper bound off by exactly 2^-23",
                [](CFormula6 &s) { s.m_upper = 10.0 + 1.1920928955078125e-07; }, CFormula6::mRange,
                false},
            Row{"extra value", [](CFormula6 &s) { s.m_extraValue = 6; }, CFormula6::mExtra, false},
            Row{"extra selector", [](CFormula6 &s) { s.m_extraSelector = 1; }, CFormula6::mExtra,
                false},
            Row{"a value map on one side",
                [](CFormula6 &s) { s.m_valueMap = XPtr<XMapsTo6>(new TestValueMap); },
                CFormula6::mValueMap, false},
        });
}

TEST(Formula6, ExtraValueCountsOnlyWithASelector)
{
    CFormula6 a(CFormula6::mExtra);
    CFormula6 b(CFormula6::mExtra);
    a.m_extraValue = 1;
    b.m_extraValue = 2;
    EXPECT_TRUE(a.EqualMembers(b));
    a.m_extraSelector = b.m_extraSelector = 2;
    EXPECT_FALSE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, 0);
}

TEST(Formula6, DuplicateAndCopiesMakeNewTreesAndMaps)
{
    auto source = make<CFormula6Prop>(xpFormula6);
    EXPECT_EQ(source->GetAllMembers(), 0x3ff);
    EXPECT_EQ(source->GetApplicableMembers(), 0x3ff);
    source->m_members = CFormula6::mExpression | CFormula6::mValueMap | CFormula6::mFunction;
    source->m_hasExpression = 1;
    source->m_expression = condition();
    auto *map = new TestValueMap;
    map->entries = {{1, 10}, {2, 20}};
    source->m_valueMap = XPtr<XMapsTo6>(map);
    source->m_function = CFormula6::mapFunction;

    XPtr<XProperty> duplicate;
    ASSERT_TRUE(source->Duplicate(&duplicate));
    EXPECT_FALSE(duplicate->IsEqual(*source)) << "the copy holds a new tree";
    auto &copy = dynamic_cast<CFormula6 &>(*duplicate);
    ASSERT_TRUE(copy.m_expression && copy.m_valueMap);
    EXPECT_NE(copy.m_expression.Get(), source->m_expression.Get());
    EXPECT_NE(copy.m_valueMap.Get(), source->m_valueMap.Get());
    auto &copiedMap = dynamic_cast<TestValueMap &>(*copy.m_valueMap);
    EXPECT_EQ(copiedMap.deepCopies, 1);
    copiedMap.entries[1] = 11;
    EXPECT_EQ(map->entries[1], 10) << "changing the copy's map leaves the source's alone";
    EXPECT_EQ(map->refCount(), 1);

    // A map that cannot be copied leaves the target without one rather than sharing it.
    CFormula6 uncopyable(CFormula6::mValueMap);
    uncopyable.m_valueMap = XPtr<XMapsTo6>(new UncopyableMap);
    CFormula6 target(uncopyable);
    EXPECT_EQ(target.m_valueMap.Get(), nullptr);
}

TEST(Formula6, CopyFromWithoutAnExpressionEmptiesTheTarget)
{
    auto target = make<CFormula6Prop>(xpFormula6);
    target->m_members = CFormula6::AllMembers;
    target->m_hasExpression = 1;
    target->m_expression = condition();
    target->m_valueMap = XPtr<XMapsTo6>(new TestValueMap);
    target->m_arguments.resize(3);
    auto source = make<CFormula6Prop>(xpFormula6);
    source->SetMembers(0x800 | CFormula6::mExpression);
    ASSERT_TRUE(target->CopyFrom(*source));
    EXPECT_EQ(target->m_expression.Get(), nullptr);
    EXPECT_EQ(target->m_valueMap.Get(), nullptr);
    EXPECT_TRUE(target->m_arguments.empty());
    EXPECT_EQ(target->m_hasExpression, 0);
    EXPECT_EQ(target->GetMembers(), 0x800 | CFormula6::mExpression) << "the word is taken whole";
    EXPECT_TRUE(target->IsEqual(*source));
}

TEST(Formula6, CompleteFillsGroupsTheOtherDefines)
{
    CFormula6 own(CFormula6::mOption1 | CFormula6::mRange);
    own.m_option1 = 7;
    own.m_lower = -5;
    CFormula6 other = fullFormula6();
    other.m_members |= 0x1000;
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_members, CFormula6::AllMembers) << "bits above the mask are not taken";
    EXPECT_EQ(own.m_option1, 7);
    EXPECT_EQ(own.m_lower, -5);
    EXPECT_EQ(own.m_arguments.size(), 2u);
    EXPECT_EQ(own.m_arguments[1].key, 3);
    EXPECT_EQ(own.m_arguments[1].value.GetDouble(), 2.5);
    EXPECT_EQ(own.m_extraValue, 5);

    // A masked completion copies the group's values whether the other defines them or not.
    XPropAuto<CFormula6Prop> masked(CFormula6::mOption1);
    XPropAuto<CFormula6Prop> source(0);
    source.m_function = ThreeLetterCode("cnt");
    source.m_arguments.push_back({0, {}});
    ASSERT_TRUE(masked.CompleteFrom(source, CFormula6::mFunction));
    EXPECT_EQ(masked.GetMembers(), CFormula6::mOption1 | CFormula6::mFunction);
    EXPECT_EQ(masked.m_function, ThreeLetterCode("cnt"));
    EXPECT_EQ(masked.m_arguments.size(), 1u);
}

} // namespace kvx
