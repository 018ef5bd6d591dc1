// The member tables that drive the record operations of every style class: each compare rule,
// members of several fields, bits of a flags word, and the intersect rule beside the equal one.

#include "Corvalin/Styles/StyleMembers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

namespace kvx::test {

namespace {

struct SampleHead
{
    double height = 0.0;
    double length = 0.0;
};

struct SampleOwnValue
{
    int kind = 0;
    /// Kind 9 equals nothing, itself included.
    bool IsEqual(const SampleOwnValue &other) const { return kind == other.kind && kind != 9; }
};

struct SampleStyle
{
    static constexpr std::int32_t AllMembers = 0x7ff;
    enum : std::int32_t {
        mCount = 0x001,
        mWidth = 0x002,
        mHeight = 0x004,
        mFace = 0x008,
        mHead = 0x010,
        mOwn = 0x020,
        mFlagA = 0x040,
        mFlagB = 0x080,
        mDecided = 0x100,
        mSizes = 0x200,
        mClose = 0x400,
    };

    std::int32_t m_members = 0;
    std::int32_t m_count = 0;
    double m_width = 0.0;
    std::int32_t m_height = 0;
    char16_t m_face[8] = {};
    SampleHead m_head;
    SampleOwnValue m_own;
    std::uint32_t m_flags = 0;
    std::array<double, 2> m_sizes{};
    double m_close = 0.0;
};

constexpr StyleMember<SampleStyle> kSampleMembers[] = {
    member<&SampleStyle::m_count>(SampleStyle::mCount),
    member<&SampleStyle::m_width>(SampleStyle::mWidth, ECompare::Nearly, ECompare::Exact),
    member<&SampleStyle::m_height>(SampleStyle::mHeight, ECompare::Magnitude, ECompare::Exact),
    member<&SampleStyle::m_face>(SampleStyle::mFace, ECompare::Exact, ECompare::NoCase),
    member<&SampleStyle::m_head, &SampleHead::height>(SampleStyle::mHead, ECompare::Nearly),
    member<&SampleStyle::m_head, &SampleHead::length>(SampleStyle::mHead, ECompare::Nearly),
    member<&SampleStyle::m_own>(SampleStyle::mOwn, ECompare::Own),
    bits<&SampleStyle::m_flags, 0x1u>(SampleStyle::mFlagA),
    bits<&SampleStyle::m_flags, 0x6u>(SampleStyle::mFlagB),
    bits<&SampleStyle::m_flags, 0x8u>(SampleStyle::mDecided, ECompare::Ignored),
    member<&SampleStyle::m_sizes>(SampleStyle::mSizes, ECompare::Nearly),
    member<&SampleStyle::m_close>(SampleStyle::mClose, ECompare::Close),
};

SampleStyle fullSample()
{
    SampleStyle style;
    style.m_members = SampleStyle::AllMembers;
    style.m_count = 3;
    style.m_width = 0.5;
    style.m_height = -12;
    style.m_face[0] = u'A';
    style.m_face[1] = u'b';
    style.m_head = {0.1, 0.2};
    style.m_own.kind = 1;
    style.m_flags = 0x1 | 0x4 | 0x8 | 0x100;
    style.m_sizes = {1.0, 2.0};
    style.m_close = 1.0;
    return style;
}

std::int32_t differing(const SampleStyle &a, const SampleStyle &b, bool forIntersect)
{
    return DifferingRecordMembers(kSampleMembers, a, b, SampleStyle::AllMembers, forIntersect);
}

} // namespace

TEST(StyleMembers, EachRuleDecidesWhetherAMemberDiffers)
{
    struct Row
    {
        const char *why;
        std::function<void(SampleStyle &)> change;
        std::int32_t differsForEqual;
        std::int32_t differsForIntersect;
    } rows[] = {
        {"an exact integer", [](SampleStyle &s) { s.m_count = 4; }, SampleStyle::mCount,
         SampleStyle::mCount},
        {"a width within NearlyEqual: equal, but not the same for a selection",
         [](SampleStyle &s) { s.m_width += 1e-12; }, 0, SampleStyle::mWidth},
        {"a width well apart", [](SampleStyle &s) { s.m_width = 0.75; }, SampleStyle::mWidth,
         SampleStyle::mWidth},
        {"a height of the other sign", [](SampleStyle &s) { s.m_height = 12; }, 0,
         SampleStyle::mHeight},
        {"a face in other case", [](SampleStyle &s) { s.m_face[1] = u'B'; }, SampleStyle::mFace, 0},
        {"a face behind its terminator", [](SampleStyle &s) { s.m_face[5] = u'x'; },
         SampleStyle::mFace, 0},
        {"one field of a two-field member", [](SampleStyle &s) { s.m_head.length = 0.3; },
         SampleStyle::mHead, SampleStyle::mHead},
        {"the own comparison of a value", [](SampleStyle &s) { s.m_own.kind = 2; },
         SampleStyle::mOwn, SampleStyle::mOwn},
        {"a bit of one flag member", [](SampleStyle &s) { s.m_flags ^= 0x2; }, SampleStyle::mFlagB,
         SampleStyle::mFlagB},
        {"a decided bit and a bit of no member", [](SampleStyle &s) { s.m_flags ^= 0x8 | 0x100; },
         0, 0},
        {"one length of an array", [](SampleStyle &s) { s.m_sizes[1] = 2.5; }, SampleStyle::mSizes,
         SampleStyle::mSizes},
        {"a length within a millionth", [](SampleStyle &s) { s.m_close += 5e-7; }, 0, 0},
        {"a length beyond a millionth", [](SampleStyle &s) { s.m_close += 5e-6; },
         SampleStyle::mClose, SampleStyle::mClose},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const SampleStyle base = fullSample();
        SampleStyle changed = base;
        row.change(changed);
        EXPECT_EQ(differing(base, changed, false), row.differsForEqual);
        EXPECT_EQ(differing(base, changed, true), row.differsForIntersect);
        EXPECT_EQ(EqualRecords(kSampleMembers, base, changed), row.differsForEqual == 0);
        SampleStyle common = base;
        IntersectRecord(kSampleMembers, common, changed);
        EXPECT_EQ(common.m_members, SampleStyle::AllMembers & ~row.differsForIntersect);
    }
}

TEST(StyleMembers, AValueThatEqualsNothingDiffersFromItself)
{
    SampleStyle style = fullSample();
    style.m_own.kind = 9;
    EXPECT_FALSE(EqualRecords(kSampleMembers, style, style));
}

TEST(StyleMembers, CopyingTakesOnlyTheMaskedMembersAndTheirBits)
{
    const SampleStyle from = fullSample();
    SampleStyle to;
    to.m_flags = 0x2 | 0x100; // a bit of member B and a bit of no member
    CopyRecordValues(kSampleMembers, to, from, SampleStyle::mHead | SampleStyle::mFlagB);
    EXPECT_EQ(to.m_members, 0) << "the word is left alone";
    EXPECT_EQ(to.m_head.height, 0.1);
    EXPECT_EQ(to.m_head.length, 0.2);
    EXPECT_EQ(to.m_flags, 0x4u | 0x100u) << "member B's bits replaced, others kept";
    EXPECT_EQ(to.m_count, 0);
    EXPECT_EQ(to.m_width, 0.0);
}

TEST(StyleMembers, AssignAndCompleteKeepTheWordWithinTheClass)
{
    SampleStyle from = fullSample();
    from.m_members = 0x7fff; // bits beyond the class

    SampleStyle assigned;
    AssignRecord(kSampleMembers, assigned, from);
    EXPECT_EQ(assigned.m_members, SampleStyle::AllMembers);
    EXPECT_TRUE(EqualRecords(kSampleMembers, assigned, fullSample()));

    SampleStyle completed;
    completed.m_members = SampleStyle::mCount;
    completed.m_count = 7;
    CompleteRecord(kSampleMembers, completed, from);
    EXPECT_EQ(completed.m_members, SampleStyle::AllMembers);
    EXPECT_EQ(completed.m_count, 7) << "a defined member keeps its value";
    EXPECT_EQ(completed.m_width, 0.5);
    EXPECT_EQ(completed.m_face[1], u'b');
}

} // namespace kvx::test
