// The line-label and increment styles (kinds 60 and 61): case-sensitive label texts, flags
// compared and completed bit by bit, and the whole flags word taken when copying.

#include "Corvalin/Styles/LineLabelStyles.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::LineLabelStylesTest {

TEST(LineLabelStyle, NewPropertyHoldsNoLabelAndOffersBothMembers)
{
    XPtr<XProperty> made;
    ASSERT_TRUE(XCreateProp(&made, xpLineLabelStyle));
    const auto *label = dynamic_cast<const CLineLabelStyle *>(made.Get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_labelMode, 0);
    EXPECT_TRUE(label->m_labelText.isEmpty());
    EXPECT_EQ(made->GetMembers(), 0);
    EXPECT_EQ(made->GetApplicableMembers(), 0x3);
}

TEST(LineLabelStyle, MembersTable)
{
    CLineLabelStyle base(CLineLabelStyle::AllMembers);
    base.m_labelMode = CLineLabelStyle::labelShown;
    base.m_labelText = QStringLiteral("Dotted line");
    using Row = MemberRow<CLineLabelStyle>;
    runMemberTable(
        base,
        std::vector<Row>{
            {"same", [](CLineLabelStyle &) {}, 0, true},
            {"no label", [](CLineLabelStyle &s) { s.m_labelMode = 0; }, 0x1, false},
            {"another non-zero mode", [](CLineLabelStyle &s) { s.m_labelMode = 2; }, 0x1, false},
            {"letter case",
             [](CLineLabelStyle &s) { s.m_labelText = QStringLiteral("dotted line"); }, 0x2, false},
            {"empty text", [](CLineLabelStyle &s) { s.m_labelText.clear(); }, 0x2, false},
        });
    CLineLabelStyle emptyA(CLineLabelStyle::mLabelText);
    CLineLabelStyle emptyB(CLineLabelStyle::mLabelText);
    emptyB.m_labelText = QString(""); // empty, not null
    EXPECT_TRUE(emptyA.EqualMembers(emptyB));
}

TEST(IncrementStyle, MembersTable)
{
    CIncrementStyle base(CIncrementStyle::AllMembers);
    base.m_flags = 0x3;
    base.m_firstValue = 1;
    base.m_secondValue = 10;
    base.m_thirdValue = 100;
    using Row = MemberRow<CIncrementStyle>;
    runMemberTable(
        base,
        std::vector<Row>{
            {"only bit 5 of the word", [](CIncrementStyle &s) { s.m_flags |= 0x20; }, 0, true},
            {"first flag", [](CIncrementStyle &s) { s.m_flags &= ~0x1u; }, 0x1, false},
            {"second flag", [](CIncrementStyle &s) { s.m_flags &= ~0x2u; }, 0x2, false},
            {"first value", [](CIncrementStyle &s) { s.m_firstValue = 2; }, 0x4, false},
            {"second value", [](CIncrementStyle &s) { s.m_secondValue = 11; }, 0x8, false},
            {"third value", [](CIncrementStyle &s) { s.m_thirdValue = -1; }, 0x10, false},
        });
}

TEST(IncrementStyle, CompletionTakesFlagsBitByBit)
{
    XPropAuto<CIncrementStyleProp> full(CIncrementStyle::AllMembers);
    full.m_flags = 0x3;
    full.m_firstValue = 7;
    full.m_secondValue = 8;
    full.m_thirdValue = 9;

    XPropAuto<CIncrementStyleProp> own(CIncrementStyle::mFirstValue);
    own.m_flags = 0x40;
    own.m_firstValue = 1;
    ASSERT_TRUE(own.CompleteFrom(full, 0));
    EXPECT_EQ(own.m_flags, 0x43u);
    EXPECT_EQ(own.m_firstValue, 1);
    EXPECT_EQ(own.m_secondValue, 8);
    EXPECT_EQ(own.m_thirdValue, 9);
    EXPECT_EQ(own.GetMembers(), 0x1F);

    // A mask naming the second flag takes bit 1 and leaves bit 0 as it was.
    XPropAuto<CIncrementStyleProp> masked(0);
    masked.m_flags = 0x0;
    XPropAuto<CIncrementStyleProp> source(0);
    source.m_flags = 0x2;
    ASSERT_TRUE(masked.CompleteFrom(source, CIncrementStyle::mSecondFlag));
    EXPECT_EQ(masked.m_flags, 0x2u);
    masked.m_flags = 0x1;
    source.m_flags = 0x0;
    ASSERT_TRUE(masked.CompleteFrom(source, CIncrementStyle::mSecondFlag));
    EXPECT_EQ(masked.m_flags, 0x1u);
    EXPECT_EQ(masked.GetMembers(), CIncrementStyle::mSecondFlag);
}

TEST(IncrementStyle, CopyingTakesTheWholeFlagsWord)
{
    XPropAuto<CIncrementStyleProp> source(CIncrementStyle::mFirstFlag);
    source.m_flags = 0xF0F1;
    XPropAuto<CIncrementStyleProp> target(CIncrementStyle::AllMembers);
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_EQ(target.m_flags, 0xF0F1u);
    EXPECT_EQ(target.GetMembers(), CIncrementStyle::mFirstFlag);
}

} // namespace kvx::test::LineLabelStylesTest
