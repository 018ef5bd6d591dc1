// The formula property with the formula editor's values: the operand lines and the condition
// choices travel under their member bit, and a line outside the list is never touched.

#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

constexpr std::int32_t edit = CCmnPropFormulaFmt::mEditValues;

XPtr<CCmnPropFormulaFmt> formula(std::vector<long> lines, long cond1 = -1, long cond2 = -1,
                                 std::int32_t members = CFormula6::mFunction | edit)
{
    XPtr<CCmnPropFormulaFmt> made(new CCmnPropFormulaFmt);
    made->m_members = members;
    made->m_function = ThreeLetterCode("cnt");
    made->copyList(lines);
    made->setCondFdIds(cond1, cond2);
    return made;
}

TEST(PropFormulaFmt, AMadePropertyHasThreeEmptyLines)
{
    XPtr<CCmnPropFormulaFmt> made(new CCmnPropFormulaFmt);
    EXPECT_EQ(made->lineFdIds(), (std::vector<long>{-1, -1, -1}));
    EXPECT_EQ(made->condFdId1(), -1);
    EXPECT_EQ(made->condFdId2(), -1);
    EXPECT_EQ(made->GetPropId(), xpFormula6);
}

TEST(PropFormulaFmt, IntersectingAndComparing)
{
    struct Row
    {
        const char *what;
        std::vector<long> otherLines;
        long otherCond2;
        bool equal;
        bool keepsEditBit;
    } rows[] = {
        {"the same values", {4, 5, 6}, 8, true, true},
        {"the second line differs", {4, 9, 6}, 8, false, false},
        {"a condition choice differs", {4, 5, 6}, 2, false, false},
        {"a line more", {4, 5, 6, 7}, 8, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        XPtr<CCmnPropFormulaFmt> one = formula({4, 5, 6}, 7, 8);
        XPtr<CCmnPropFormulaFmt> other = formula(row.otherLines, 7, row.otherCond2);
        EXPECT_EQ(one->IsEqual(*other), row.equal);
        EXPECT_TRUE(one->Intersect(*other));
        EXPECT_EQ((one->GetMembers() & edit) != 0, row.keepsEditBit);
        EXPECT_TRUE(one->GetMembers() & CFormula6::mFunction) << "the function agrees";
    }
    // Without the bit only the formula itself is compared.
    XPtr<CCmnPropFormulaFmt> plain = formula({1, 2, 3}, -1, -1, CFormula6::mFunction);
    XPtr<CCmnPropFormulaFmt> other = formula({3, 2, 1}, -1, -1, CFormula6::mFunction);
    EXPECT_TRUE(plain->IsEqual(*other));
}

TEST(PropFormulaFmt, CompletingByMembers)
{
    struct Row
    {
        std::int32_t members;
        std::vector<long> lines;
        long function;
    } rows[] = {
        {edit, {7, 8, 9}, ThreeLetterCode("cnt")},                   // only the edit values
        {CFormula6::mFunction, {1, 2, 3}, ThreeLetterCode("sum")},   // only the function
        {0, {7, 8, 9}, ThreeLetterCode("cnt")},                      // what this one lacks
    };
    for (const Row &row : rows) {
        XPtr<CCmnPropFormulaFmt> one = formula({1, 2, 3});
        XPtr<CCmnPropFormulaFmt> other = formula({7, 8, 9}, 4, 5);
        other->m_function = ThreeLetterCode("sum");
        EXPECT_TRUE(one->CompleteFrom(*other, row.members));
        EXPECT_EQ(one->lineFdIds(), row.lines) << row.members;
        EXPECT_EQ(one->m_function, row.function) << row.members;
        EXPECT_TRUE(one->GetMembers() & edit);
    }
}

TEST(PropFormulaFmt, CopyingTakesTheEditValuesOnlyUnderTheirBit)
{
    XPtr<CCmnPropFormulaFmt> one = formula({1, 2, 3});
    XPtr<CCmnPropFormulaFmt> without = formula({7, 8, 9}, 4, 5, CFormula6::mFunction);
    EXPECT_TRUE(one->CopyFrom(*without));
    EXPECT_EQ(one->lineFdIds(), (std::vector<long>{1, 2, 3}));
    XPtr<CCmnPropFormulaFmt> with = formula({7, 8, 9}, 4, 5);
    EXPECT_TRUE(one->CopyFrom(*with));
    EXPECT_EQ(one->lineFdIds(), (std::vector<long>{7, 8, 9}));
    EXPECT_EQ(one->condFdId2(), 5);
    XPtr<XProperty> duplicate;
    ASSERT_TRUE(one->Duplicate(&duplicate));
    XPtr<XProperty> held;
    held.Attach(duplicate.Detach());
    ASSERT_NE(dynamic_cast<CCmnPropFormulaFmt *>(held.Get()), nullptr);
    EXPECT_TRUE(held->IsEqual(*one));
    EXPECT_EQ(held->refCount(), 1);
}

TEST(PropFormulaFmt, AnotherKindIsRefused)
{
    XPtr<CCmnPropFormulaFmt> one = formula({1, 2, 3});
    XPtr<CFormula6Prop> plain(new CFormula6Prop);
    plain->m_members = CFormula6::mFunction;
    XPtr<CFieldDefStyleProp> style(new CFieldDefStyleProp);
    for (XProperty *other : {static_cast<XProperty *>(plain.Get()),
                             static_cast<XProperty *>(style.Get())}) {
        EXPECT_FALSE(one->CopyFrom(*other));
        EXPECT_FALSE(one->CompleteFrom(*other, 0));
        EXPECT_FALSE(one->Intersect(*other));
        EXPECT_FALSE(one->IsEqual(*other));
    }
    EXPECT_EQ(one->lineFdIds(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(one->GetMembers(), CFormula6::mFunction | edit);
}

TEST(PropFormulaFmt, ALineOutsideTheListIsNeverTouched)
{
    struct Row
    {
        long line;
        long read;
    } rows[] = {{0, 1}, {2, 3}, {3, -1}, {-1, -1}, {1000000, -1}};
    for (const Row &row : rows) {
        XPtr<CCmnPropFormulaFmt> one = formula({1, 2, 3});
        EXPECT_EQ(one->getLineFdId(row.line), row.read) << row.line;
        one->setLineFdId(row.line, 42);
        const bool inside = row.line >= 0 && row.line < 3;
        EXPECT_EQ(one->lineFdIds().size(), 3u) << row.line;
        EXPECT_EQ(one->getLineFdId(row.line), inside ? 42 : -1) << row.line;
    }
}

} // namespace
} // namespace kvx
