// The branch layout and spacing styles: member operations and the branch-style values.

#include "Corvalin/Styles/BranchStyles.h"
#include "Smorvale/Model/XPtr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kvx {

TEST(BranchStyle, AssistantFamilyIsRecognisedByItsLowFiveBits)
{
    struct Case
    {
        std::int32_t value;
        bool assistant;
    } cases[] = {{21, true},  {53, true},  {85, true},  {117, true}, {149, true},
                 {181, true}, {213, true}, {245, true}, {20, false}, {0, false},
                 {23, false}, {24, false}, {22, false}, {-11, true}, {246, false}};
    for (const Case &c : cases)
        EXPECT_EQ(IsAssistantStyle(c.value), c.assistant) << c.value;
}

TEST(BranchStyle, XmlWordsFollowTheValueTable)
{
    struct Case
    {
        std::int32_t value;
        const char *word;
    } cases[] = {{0, "tree"},
                 {2, "tree"},
                 {4, "stagger_tree"},
                 {7, "two_columns_tree"},
                 {13, "one_column_center_left"},
                 {20, "comanagers"},
                 {23, "one_column"},
                 {24, "one_column_left"},
                 {53, "one_column_left_assistants"},
                 {245, "box_assistants"},
                 {22, nullptr},
                 {25, nullptr},
                 {-1, nullptr}};
    for (const Case &c : cases) {
        const char *word = BranchStyleXmlWord(c.value);
        if (!c.word)
            EXPECT_EQ(word, nullptr) << c.value;
        else
            EXPECT_STREQ(word, c.word) << c.value;
    }
}

TEST(BranchLayout, DisplacementsCompareNearlyEqual)
{
    struct Case
    {
        double dx;
        double dy;
        bool equal;
    } cases[] = {{1e-12, 0, true}, {0, 1e-12, true}, {1e-6, 0, false}, {0, -1e-6, false}};
    for (const Case &c : cases) {
        XPropAuto<CBranchLayoutProp> a(CBranchLayout::AllMembers);
        XPropAuto<CBranchLayoutProp> b(CBranchLayout::AllMembers);
        a.m_displacement = {2.0, 3.0};
        b.m_displacement = {2.0 + c.dx, 3.0 + c.dy};
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.dx << " " << c.dy;
    }
    XPropAuto<CBranchLayoutProp> a(CBranchLayout::AllMembers);
    XPropAuto<CBranchLayoutProp> b(CBranchLayout::AllMembers);
    b.m_branchStyle = bsList;
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(BranchLayout, CompleteCopiesOnlyTheMissingMembers)
{
    XPropAuto<CBranchLayoutProp> target(CBranchLayout::mBranchStyle);
    target.m_branchStyle = bsCoManagers;
    XPropAuto<CBranchLayoutProp> source(CBranchLayout::AllMembers);
    source.m_branchStyle = bsList;
    source.m_assistantStyle = bsAssistOneColumnLeft;
    source.m_displacement = {0.5, -0.25};
    ASSERT_TRUE(target.CompleteFrom(source, 0));
    EXPECT_EQ(target.GetMembers(), CBranchLayout::AllMembers);
    EXPECT_EQ(target.m_branchStyle, bsCoManagers);
    EXPECT_EQ(target.m_assistantStyle, bsAssistOneColumnLeft);
    EXPECT_EQ(target.m_displacement.x, 0.5);
    EXPECT_EQ(target.m_displacement.y, -0.25);
}

TEST(SpacingStyle, IntersectClearsOnlyTheDifferingGroupDistance)
{
    XPropAuto<CSpacingStyleProp> a(CSpacingStyle::AllMembers);
    XPropAuto<CSpacingStyleProp> b(CSpacingStyle::AllMembers);
    for (auto *s : {static_cast<CSpacingStyle *>(&a), static_cast<CSpacingStyle *>(&b)}) {
        s->m_top = s->m_bottom = s->m_horizontal = 11.0 / 72;
        s->m_vertical = 7.0 / 72;
        s->m_groupDistance = 11.0 / 72;
    }
    b.m_groupDistance = 12.0 / 72;
    b.m_top += 1e-12; // nearly equal: kept
    ASSERT_TRUE(a.Intersect(b));
    EXPECT_EQ(a.GetMembers(), 0x0f);
}

TEST(SpacingStyle, RecordsThatDefineNothingAreEqual)
{
    XPropAuto<CSpacingStyleProp> a;
    XPropAuto<CSpacingStyleProp> b;
    a.m_top = 1;
    b.m_vertical = 5;
    EXPECT_TRUE(a.IsEqual(b));
    a.SetMembers(CSpacingStyle::mTop);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(SpacingStyle, KindsAreMadeByIdAndCombineWithTheirOwnClassOnly)
{
    XPtr<XProperty> spacing;
    ASSERT_TRUE(XCreateProp(&spacing, xpSpacingStyle));
    XPtr<XProperty> branch;
    ASSERT_TRUE(XCreateProp(&branch, xpBranchLayout));
    EXPECT_EQ(spacing->GetAllMembers(), 0x1f);
    EXPECT_EQ(branch->GetAllMembers(), 0x7);
    EXPECT_FALSE(spacing->CopyFrom(*branch));
    EXPECT_FALSE(branch->IsEqual(*spacing));

    XPropAuto<CSpacingStyleProp> source(CSpacingStyle::mVertical | CSpacingStyle::mTop);
    source.m_vertical = 7.0 / 72;
    source.m_top = 0.25;
    ASSERT_TRUE(spacing->CompleteFrom(source, CSpacingStyle::mVertical));
    EXPECT_EQ(spacing->GetMembers(), CSpacingStyle::mVertical);
    EXPECT_EQ(dynamic_cast<CSpacingStyle &>(*spacing).m_vertical, 7.0 / 72);
    EXPECT_EQ(dynamic_cast<CSpacingStyle &>(*spacing).m_top, 0.0);
}

} // namespace kvx
