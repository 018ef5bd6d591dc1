// The position layout (kind 18): its option members packed in one word, the multi-record value
// that counts only with its option, the box size compared with an exact maximum width, and the
// bit that carries no value.

#include "Corvalin/Styles/PosLayout.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::PosLayoutTest {

CPosLayout fullPosLayout()
{
    CPosLayout layout = CPosLayout::DesignDefault();
    layout.m_members = CPosLayout::AllMembers;
    layout.m_options |= poMultiRecord | poClone;
    layout.m_multiRecord = 3;
    layout.m_further = 7;
    layout.m_offset = {0.5, 0.25};
    return layout;
}

TEST(PosLayout, StartsWithTheTableDefaults)
{
    CPosLayout empty(0);
    EXPECT_EQ(empty.m_posKind, -1);
    EXPECT_EQ(empty.m_further, -1);
    EXPECT_EQ(empty.m_options, 0u);
    EXPECT_EQ(empty.m_boxSize.cx, 0.0);
    EXPECT_EQ(empty.m_boxSize.cy, 0.0);
    EXPECT_EQ(empty.m_maxWidth, 0.0);
    EXPECT_EQ(empty.m_multiRecord, 0);
    EXPECT_EQ(CPosLayout(-1).m_members, 0x3f7ff) << "bit 11 is no member";
    EXPECT_EQ(empty.GetAllMembers(), 0x3f7ff);

    const CPosLayout design = CPosLayout::DesignDefault();
    EXPECT_EQ(design.m_members, 0x3f7ff & ~0x1004);
    EXPECT_EQ(design.m_posKind, 4);
    EXPECT_EQ(design.m_options, 0x1800u);
    EXPECT_DOUBLE_EQ(design.m_boxSize.cx * 72.0, 45.0);
    EXPECT_DOUBLE_EQ(design.m_boxSize.cy * 72.0, 9.0);
    EXPECT_EQ(design.m_maxWidth, 0.625);
}

TEST(PosLayout, MembersTable)
{
    using S = CPosLayout;
    auto flip = [](std::uint32_t bit) { return [bit](S &s) { s.m_options ^= bit; }; };
    runMemberTable<S>(fullPosLayout(),
                      {
                          {"position kind", [](S &s) { s.m_posKind = 3; }, S::mPosKind, false},
                          {"mark bit 2", flip(poClone), S::mMarks, false},
                          {"mark bit 23", flip(0x00800000), S::mMarks, false},
                          {"option 13", flip(poOption13), S::mOption13, false},
                          {"hidden", flip(poHidden), S::mHidden, false},
                          {"picture hidden", flip(poPictureHidden), S::mPictureHidden, false},
                          {"auto width", flip(poAutoWidth), S::mAutoWidth, false},
                          {"auto height", flip(poAutoHeight), S::mAutoHeight, false},
                          {"collapsed", flip(poCollapsed), S::mCollapsed, false},
                          {"option 21", flip(poOption21), S::mOption21, false},
                          {"free form", flip(poFreeForm), S::mFreeForm, false},
                          {"multi-record option", flip(poMultiRecord), S::mMultiRecord, false},
                          {"fixed size", flip(poFixedSize), S::mFixedSize, false},
                          {"option 25", flip(poOption25), S::mOption25, false},
                          {"option bits of no member", flip(0xFC0FC000), 0, true},
                          {"multi-record value while set", [](S &s) { s.m_multiRecord = 4; },
                           S::mMultiRecord, false},
                          {"width nearly equal", [](S &s) { s.m_boxSize.cx += 1e-12; }, 0, true},
                          {"height", [](S &s) { s.m_boxSize.cy += 0.01; }, S::mBoxSize, false},
                          {"maximum width compares exactly", [](S &s) { s.m_maxWidth = 0.6250001; },
                           S::mBoxSize, false},
                          {"offset", [](S &s) { s.m_offset.y += 0.1; }, S::mOffset, false},
                          {"further setting", [](S &s) { s.m_further = -1; }, S::mFurther, false},
                      });
}

TEST(PosLayout, MultiRecordValueCountsOnlyWithItsOption)
{
    CPosLayout a(CPosLayout::mMultiRecord);
    CPosLayout b(CPosLayout::mMultiRecord);
    a.m_multiRecord = 1;
    b.m_multiRecord = 2;
    EXPECT_TRUE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, CPosLayout::mMultiRecord);

    a.m_options = b.m_options = poMultiRecord;
    EXPECT_FALSE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, 0);
}

TEST(PosLayout, BoxSizeLosesItsBitOnEitherPart)
{
    CPosLayout a(CPosLayout::mBoxSize);
    a.m_boxSize = {0.625, 0.125};
    a.m_maxWidth = 0.625;
    CPosLayout widths(a);
    widths.m_maxWidth = 0.6250001;
    CPosLayout sizes(a);
    sizes.m_boxSize.cx = 0.7;
    for (const CPosLayout *other : {&widths, &sizes}) {
        CPosLayout own(a);
        EXPECT_FALSE(own.EqualMembers(*other));
        own.IntersectMembers(*other);
        EXPECT_EQ(own.m_members, 0);
    }
}

// Completing one member from a record whose option word is all ones touches only the option
// bits of that member.
TEST(PosLayout, CompletingAMemberCopiesOnlyItsOptionBits)
{
    struct Row
    {
        std::int32_t bit;
        std::uint32_t options;
    };
    const Row rows[] = {
        {CPosLayout::mPosKind, 0},
        {CPosLayout::mMarks, 0x008000FF},
        {CPosLayout::mNoValue, 0},
        {CPosLayout::mOption13, 0x2000},
        {CPosLayout::mHidden, 0x200},
        {CPosLayout::mPictureHidden, 0x400},
        {CPosLayout::mAutoWidth, 0x800},
        {CPosLayout::mAutoHeight, 0x1000},
        {CPosLayout::mCollapsed, 0x100},
        {CPosLayout::mBoxSize, 0},
        {CPosLayout::mOffset, 0},
        {CPosLayout::mFurther, 0},
        {CPosLayout::mOption21, 0x200000},
        {CPosLayout::mFreeForm, 0x100000},
        {CPosLayout::mMultiRecord, 0x400000},
        {CPosLayout::mFixedSize, 0x1000000},
        {CPosLayout::mOption25, 0x2000000},
    };
    CPosLayout source(CPosLayout::AllMembers);
    source.m_options = 0xFFFFFFFF;
    source.m_multiRecord = 9;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bit);
        CPosLayout own(0);
        CPosLayout other(source);
        other.m_members = row.bit;
        own.CompleteMembers(other);
        EXPECT_EQ(own.m_members, row.bit);
        EXPECT_EQ(own.m_options, row.options);
        EXPECT_EQ(own.m_multiRecord, row.bit == CPosLayout::mMultiRecord ? 9 : 0);
    }
}

TEST(PosLayout, CompletingTheMarksKeepsTheOtherOptions)
{
    CPosLayout own(0);
    own.m_options = 0x1800;
    CPosLayout other(CPosLayout::mMarks);
    other.m_options = 0x00800024;
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_options, 0x00801824u);
    EXPECT_EQ(own.m_members, CPosLayout::mMarks);
}

TEST(PosLayout, TheBitWithoutAValueStillCounts)
{
    CPosLayout marked(CPosLayout::mNoValue);
    marked.m_posKind = 5;
    CPosLayout plain(0);
    EXPECT_FALSE(marked.EqualMembers(plain));
    plain.CompleteMembers(marked);
    EXPECT_EQ(plain.m_members, CPosLayout::mNoValue);
    EXPECT_EQ(plain.m_posKind, -1) << "no value travels with the bit";
    EXPECT_TRUE(plain.EqualMembers(CPosLayout(CPosLayout::mNoValue)));
}

TEST(PosLayout, AssigningCopiesEveryField)
{
    CPosLayout source = fullPosLayout();
    source.m_members = CPosLayout::mHidden;
    source.m_options |= 0x40000000; // a bit of no member
    CPosLayout copy(0);
    copy = source;
    EXPECT_EQ(copy.m_members, CPosLayout::mHidden);
    EXPECT_EQ(copy.m_options, source.m_options);
    EXPECT_EQ(copy.m_multiRecord, 3);
    EXPECT_EQ(copy.m_further, 7);
    EXPECT_EQ(copy.m_offset.x, 0.5);
    EXPECT_EQ(copy.m_maxWidth, 0.625);
}

TEST(PosLayout, MadeByItsKind)
{
    XPtr<XProperty> prop;
    ASSERT_TRUE(XCreateProp(&prop, xpPosLayout));
    ASSERT_NE(dynamic_cast<CPosLayout *>(prop.Get()), nullptr);
    EXPECT_EQ(prop->GetPropId(), xpPosLayout);
    EXPECT_EQ(prop->GetMembers(), 0);
}

} // namespace kvx::test::PosLayoutTest
