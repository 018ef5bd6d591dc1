// The version-5 box layout (kind 19) and item (kind 22) styles: margins equal within a
// hundredth of a millimetre but intersecting only when nearly equal, the top margin's bit
// before the left one's, and the item options packed in one word.

#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::LSBoxLayoutStylesTest {

TEST(LSBoxLayoutStyle, StartsClearAndMasked)
{
    const CLSBoxLayoutStyle layout(-1);
    EXPECT_EQ(layout.m_members, 0x1ff);
    EXPECT_EQ(layout.m_margins.left, 0.0);
    EXPECT_EQ(layout.m_margins.bottom, 0.0);
    EXPECT_EQ(layout.m_rows, 0);

    const CLSBoxLayoutStyle design = CLSBoxLayoutStyle::DesignDefault();
    EXPECT_EQ(design.m_members, 0x1ff);
    EXPECT_DOUBLE_EQ(design.m_margins.top * 72.0, 2.0);
    EXPECT_DOUBLE_EQ(design.m_margins.right * 72.0, 2.0);
    EXPECT_EQ(design.m_rows, 1);
    EXPECT_EQ(design.m_columns, 1);
    EXPECT_EQ(design.m_setting3, 0);
}

TEST(LSBoxLayoutStyle, MembersTable)
{
    using S = CLSBoxLayoutStyle;
    runMemberTable<S>(
        S::DesignDefault(),
        {
            {"left margin", [](S &s) { s.m_margins.left += 0.1; }, S::mLeftMargin, false},
            {"top margin", [](S &s) { s.m_margins.top += 0.1; }, S::mTopMargin, false},
            {"right margin", [](S &s) { s.m_margins.right += 0.1; }, S::mRightMargin, false},
            {"bottom margin", [](S &s) { s.m_margins.bottom += 0.1; }, S::mBottomMargin, false},
            {"left within the equal tolerance", [](S &s) { s.m_margins.left += 0.0003; },
             S::mLeftMargin, true},
            {"top within the equal tolerance", [](S &s) { s.m_margins.top -= 0.0003; },
             S::mTopMargin, true},
            {"nearly equal margin", [](S &s) { s.m_margins.bottom += 1e-12; }, 0, true},
            {"rows", [](S &s) { s.m_rows = 2; }, S::mRows, false},
            {"columns", [](S &s) { s.m_columns = 3; }, S::mColumns, false},
            {"setting 1", [](S &s) { s.m_setting1 = 1; }, S::mSetting1, false},
            {"setting 2", [](S &s) { s.m_setting2 = 1; }, S::mSetting2, false},
            {"setting 3", [](S &s) { s.m_setting3 = 1; }, S::mSetting3, false},
        });
}

TEST(LSBoxLayoutStyle, LeftMarginsAHairApartAreEqualButDoNotIntersect)
{
    CLSBoxLayoutStyle a(CLSBoxLayoutStyle::mLeftMargin);
    CLSBoxLayoutStyle b(CLSBoxLayoutStyle::mLeftMargin);
    a.m_margins.left = 0.5;
    b.m_margins.left = 0.5003;
    EXPECT_TRUE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, 0);
    b.m_margins.left = 0.5 + 0.0004;
    EXPECT_FALSE(CLSBoxLayoutStyle(b).EqualMembers(a)) << "outside the tolerance";
}

TEST(LSBoxLayoutStyle, CompletingTheTopBitCopiesTheSecondDouble)
{
    CLSBoxLayoutStyle own(0);
    CLSBoxLayoutStyle other(CLSBoxLayoutStyle::AllMembers);
    other.m_margins = {1.0, 2.0, 3.0, 4.0};
    other.m_rows = 5;
    other.m_members = CLSBoxLayoutStyle::mTopMargin;
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_members, CLSBoxLayoutStyle::mTopMargin);
    EXPECT_EQ(own.m_margins.left, 0.0);
    EXPECT_EQ(own.m_margins.top, 2.0);
    EXPECT_EQ(own.m_margins.right, 0.0);
    EXPECT_EQ(own.m_margins.bottom, 0.0);
    EXPECT_EQ(own.m_rows, 0);
}

// Items --------------------------------------------------------------------------------------

CLSItemStyle fullItem()
{
    CLSItemStyle item(CLSItemStyle::AllMembers);
    item.m_options = 0x121E;
    item.m_setting = 1;
    item.m_size = {1.5, 0.25};
    item.m_data.SetInt(42);
    return item;
}

TEST(LSItemStyle, MembersTable)
{
    using S = CLSItemStyle;
    auto flip = [](std::uint32_t bit) { return [bit](S &s) { s.m_options ^= bit; }; };
    runMemberTable<S>(fullItem(),
                      {
                          {"option A", flip(lioOptionA), S::mOptionA, false},
                          {"option B", flip(lioOptionB), S::mOptionB, false},
                          {"option C", flip(lioOptionC), S::mOptionC, false},
                          {"option D", flip(lioOptionD), S::mOptionD, false},
                          {"item value", flip(0x1), S::mValue, false},
                          {"item value top bit", flip(0x400), S::mValue, false},
                          {"bit 11", flip(0x800), 0, true},
                          {"bits above 15", flip(0xFFFF0000), 0, true},
                          {"item setting", [](S &s) { s.m_setting = 2; }, S::mSetting, false},
                          {"size", [](S &s) { s.m_size.cy = 0.5; }, S::mSize, false},
                          {"size nearly equal", [](S &s) { s.m_size.cx += 1e-12; }, 0, true},
                          {"data", [](S &s) { s.m_data.SetInt(43); }, S::mData, false},
                          {"data emptied", [](S &s) { s.m_data = XVariant(); }, S::mData, false},
                      });
}

TEST(LSItemStyle, UnownedOptionBitsNeverMatterWhateverTheWord)
{
    for (std::int32_t word : {0, 0x01, 0x20, 0x7f, 0xff}) {
        SCOPED_TRACE(word);
        CLSItemStyle a(word);
        CLSItemStyle b(word);
        a.m_options = 0x121E;
        b.m_options = 0xFFFF121E | 0x800;
        EXPECT_TRUE(a.EqualMembers(b));
        a.IntersectMembers(b);
        EXPECT_EQ(a.m_members, word);
    }
}

TEST(LSItemStyle, CompletingCopiesOnlyTheMembersBits)
{
    CLSItemStyle own(0);
    own.m_options = 0xFFFF0000;
    CLSItemStyle other(CLSItemStyle::mValue);
    other.m_options = 0x121E;
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_options, 0xFFFF021Eu);

    CLSItemStyle clearD(0);
    clearD.m_options = lioOptionD;
    CLSItemStyle noD(CLSItemStyle::mOptionD);
    noD.m_options = 0xFFFFEFFF;
    clearD.CompleteMembers(noD);
    EXPECT_EQ(clearD.m_options, 0u) << "the option is cleared to the other's";
}

TEST(LSItemStyle, AssigningCopiesTheWholeWordAndTheData)
{
    CLSItemStyle source = fullItem();
    source.m_options = 0xABCD921E;
    source.m_members = CLSItemStyle::mSetting;
    CLSItemStyle copy(CLSItemStyle::AllMembers);
    copy = source;
    EXPECT_EQ(copy.m_members, CLSItemStyle::mSetting);
    EXPECT_EQ(copy.m_options, 0xABCD921Eu);
    EXPECT_TRUE(copy.m_data == source.m_data);
    EXPECT_EQ(copy.m_size.cx, 1.5);
}

TEST(LSBoxLayoutStyles, MadeByTheirKinds)
{
    for (EXProperty kind : {xpLSBoxLayoutStyle, xpLSItemStyle}) {
        XPtr<XProperty> prop;
        ASSERT_TRUE(XCreateProp(&prop, kind));
        EXPECT_EQ(prop->GetPropId(), kind);
    }
    XPtr<XProperty> layout;
    XPtr<XProperty> item;
    ASSERT_TRUE(XCreateProp(&layout, xpLSBoxLayoutStyle));
    ASSERT_TRUE(XCreateProp(&item, xpLSItemStyle));
    EXPECT_NE(dynamic_cast<CLSBoxLayoutStyle *>(layout.Get()), nullptr);
    EXPECT_NE(dynamic_cast<CLSItemStyle *>(item.Get()), nullptr);
    EXPECT_FALSE(layout->CopyFrom(*item)) << "different records do not combine";
}

} // namespace kvx::test::LSBoxLayoutStylesTest
