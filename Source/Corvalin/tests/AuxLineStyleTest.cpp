// The auxiliary-line style (kind 33): positions shared and compared by identity, the word bit
// without a member, and the general record operations over its members.

#include "Corvalin/Styles/AuxLineStyle.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::AuxLineStyleTest {

namespace {

class Position final : public CObj
{};

XPtr<XObj> newPosition()
{
    return XPtr<XObj>(static_cast<XObj *>(new Position));
}

CAuxLineStyle joined(const XPtr<XObj> &first, const XPtr<XObj> &second)
{
    CAuxLineStyle style(CAuxLineStyle::AllMembers);
    style.m_lineFlag = 1;
    const double route[] = {0.5, 1.0, -0.25};
    style.m_displacement.SetNumbers(3, route);
    style.m_firstEnd = 0x12;
    style.m_firstPosition = first;
    style.m_secondEnd = 0x03;
    style.m_secondPosition = second;
    style.m_lineMode = nmAux::pathUnderBoxes;
    return style;
}

} // namespace

TEST(AuxLineStyle, NewPropertyAnswersItsMask)
{
    XPtr<XProperty> made;
    ASSERT_TRUE(XCreateProp(&made, xpAuxLineStyle));
    EXPECT_EQ(made->GetAllMembers(), 16257);
    EXPECT_EQ(made->GetActiveMembers(), 16257);
    EXPECT_EQ(made->GetMembers(), 0);
    CAuxLineStyle masked(-1);
    EXPECT_EQ(masked.m_members, 0x3f81);
    EXPECT_TRUE(masked.m_displacement.IsEmpty());
    EXPECT_FALSE(masked.m_firstPosition);
}

TEST(AuxLineStyle, MembersTable)
{
    const XPtr<XObj> first = newPosition();
    const XPtr<XObj> second = newPosition();
    const CAuxLineStyle base = joined(first, second);
    using Row = MemberRow<CAuxLineStyle>;
    runMemberTable(
        base,
        std::vector<Row>{
            {"same joints", [](CAuxLineStyle &) {}, 0, true},
            {"flag", [](CAuxLineStyle &s) { s.m_lineFlag = 0; }, 0x0001, false},
            {"displacement",
             [](CAuxLineStyle &s) {
                 const double route[] = {0.5, 1.0, 0.25};
                 s.m_displacement.SetNumbers(3, route);
             },
             0x0080, false},
            {"first end attachment", [](CAuxLineStyle &s) { s.m_firstEnd = 0x22; }, 0x0100, false},
            {"identical but distinct first position",
             [](CAuxLineStyle &s) { s.m_firstPosition = newPosition(); }, 0x0200, false},
            {"second end side", [](CAuxLineStyle &s) { s.m_secondEnd = 0x04; }, 0x0400, false},
            {"second position gone", [](CAuxLineStyle &s) { s.m_secondPosition = nullptr; }, 0x0800,
             false},
            {"path style", [](CAuxLineStyle &s) { s.m_lineMode = nmAux::pathCustom; }, 0x1000,
             false},
        });
}

TEST(AuxLineStyle, SwappedEndsDiffer)
{
    const XPtr<XObj> first = newPosition();
    const XPtr<XObj> second = newPosition();
    const CAuxLineStyle line = joined(first, second);
    CAuxLineStyle swapped = joined(second, first);
    swapped.m_firstEnd = line.m_secondEnd;
    swapped.m_secondEnd = line.m_firstEnd;
    EXPECT_FALSE(line.EqualMembers(swapped));
    EXPECT_TRUE(line.EqualMembers(joined(first, second)));
}

TEST(AuxLineStyle, TheMemberlessBitCountsInTheWord)
{
    const XPtr<XObj> first = newPosition();
    CAuxLineStyle with = joined(first, first);
    CAuxLineStyle without = joined(first, first);
    without.m_members &= ~CAuxLineStyle::mWordOnly;
    EXPECT_FALSE(with.EqualMembers(without));

    CAuxLineStyle intersected(with);
    intersected.IntersectMembers(without);
    EXPECT_EQ(intersected.m_members, 0x1f81);
    intersected = with;
    intersected.IntersectMembers(with);
    EXPECT_EQ(intersected.m_members, 0x3f81);
}

TEST(AuxLineStyle, CompletingSharesPositionsAndFillsTheWord)
{
    const XPtr<XObj> first = newPosition();
    const XPtr<XObj> second = newPosition();
    const CAuxLineStyle full = joined(first, second);

    // Mask 0 on a record that defines only the flag: everything else comes over.
    XPropAuto<CAuxLineStyleProp> own(CAuxLineStyle::mLineFlag);
    XPropAuto<CAuxLineStyleProp> other(0);
    static_cast<CAuxLineStyle &>(other) = full;
    ASSERT_TRUE(own.CompleteFrom(other, 0));
    EXPECT_EQ(own.GetMembers(), 0x3f81);
    EXPECT_EQ(own.m_lineFlag, 0); // kept: it was defined
    EXPECT_TRUE(own.m_firstPosition == first);
    EXPECT_TRUE(own.m_secondPosition == second);
    EXPECT_TRUE(own.m_displacement == full.m_displacement);
    EXPECT_EQ(own.m_lineMode, nmAux::pathUnderBoxes);

    // A mask takes the member over and marks it.
    XPropAuto<CAuxLineStyleProp> masked(0);
    ASSERT_TRUE(masked.CompleteFrom(other, CAuxLineStyle::mFirstPosition));
    EXPECT_EQ(masked.GetMembers(), CAuxLineStyle::mFirstPosition);
    EXPECT_TRUE(masked.m_firstPosition == first);
    EXPECT_FALSE(masked.m_secondPosition);
}

TEST(AuxLineStyle, CopiesHoldReferencesToTheSamePositions)
{
    const XPtr<XObj> first = newPosition();
    const auto *counted = dynamic_cast<const Position *>(first.Get());
    ASSERT_EQ(counted->refCount(), 1);
    {
        CAuxLineStyle source = joined(first, first);
        EXPECT_EQ(counted->refCount(), 3);
        CAuxLineStyle copy(source);
        EXPECT_EQ(counted->refCount(), 5);
        EXPECT_TRUE(copy.EqualMembers(source));
        copy.m_firstPosition = nullptr;
        EXPECT_EQ(counted->refCount(), 4);
    }
    EXPECT_EQ(counted->refCount(), 1);
}

} // namespace kvx::test::AuxLineStyleTest
