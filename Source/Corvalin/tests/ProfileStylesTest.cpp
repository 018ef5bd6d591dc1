// The profile style (kind 30), whose members count only together with a common profile type,
// and the report-group style (kind 34).

#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ProfileStylesTest {

namespace {

CProfileStyle fullProfile(std::int32_t type)
{
    CProfileStyle style(CProfileStyle::AllMembers);
    style.m_profileType = type;
    style.m_options = poShowGrid | poShowForTopBox | poMembersInRows;
    style.m_profileData.SetText(u"file:///tmp/profile.html");
    style.m_profileValue = 4;
    style.m_idSet = {3, 1, 7};
    return style;
}

} // namespace

TEST(ProfileStyle, MembersTable)
{
    using Row = MemberRow<CProfileStyle>;
    runMemberTable<CProfileStyle>(
        fullProfile(ptHtml),
        {
            Row{"show grid", [](CProfileStyle &s) { s.m_options &= ~poShowGrid; },
                CProfileStyle::mShowGrid, false},
            Row{"excluded from the selector",
                [](CProfileStyle &s) { s.m_options |= poExcludeFromSelector; },
                CProfileStyle::mExcludeFromSelector, false},
            Row{"shown for the top box", [](CProfileStyle &s) { s.m_options ^= poShowForTopBox; },
                CProfileStyle::mShowForTopBox, false},
            Row{"members in rows", [](CProfileStyle &s) { s.m_options ^= poMembersInRows; },
                CProfileStyle::mMembersInRows, false},
            Row{"fixed widths", [](CProfileStyle &s) { s.m_options ^= poFixedWidths; },
                CProfileStyle::mFixedWidths, false},
            Row{"show name", [](CProfileStyle &s) { s.m_options ^= poShowName; },
                CProfileStyle::mShowName, false},
            Row{"further option", [](CProfileStyle &s) { s.m_options ^= poFurtherOption; },
                CProfileStyle::mFurtherOption, false},
            Row{"a bit of the options word that carries nothing",
                [](CProfileStyle &s) { s.m_options ^= 0x80; }, 0, true},
            Row{"profile data", [](CProfileStyle &s) { s.m_profileData.SetText(u"other"); },
                CProfileStyle::mProfileData, false},
            Row{"profile value", [](CProfileStyle &s) { s.m_profileValue = 5; },
                CProfileStyle::mProfileValue, false},
            Row{"id set with one more element", [](CProfileStyle &s) { s.m_idSet.insert(9); },
                CProfileStyle::mIdSet, false},
            Row{"another profile type: nothing in common",
                [](CProfileStyle &s) { s.m_profileType = ptComposite; }, CProfileStyle::AllMembers,
                false},
        });
}

TEST(ProfileStyle, WithoutATypeNothingIsEqual)
{
    CProfileStyle a(CProfileStyle::mProfileValue);
    CProfileStyle b(CProfileStyle::mProfileValue);
    EXPECT_FALSE(a.EqualMembers(b));
    EXPECT_FALSE(a.EqualMembers(a));

    // An option whose defined bit is clear is not looked at.
    CProfileStyle c(CProfileStyle::mProfileType | CProfileStyle::mShowGrid);
    CProfileStyle d(c);
    d.m_options = poShowName;
    EXPECT_TRUE(c.EqualMembers(d));
}

TEST(ProfileStyle, CompleteFromByOwnType)
{
    const auto other = MakeStyleProp<CProfileStyleProp>();
    other->CopyMemberValues(fullProfile(ptComposite), CProfileStyle::AllMembers);
    other->SetMembers(CProfileStyle::AllMembers);

    struct Case
    {
        const char *why;
        std::int32_t ownWord;
        std::int32_t ownType;
        std::int32_t mask;
        std::int32_t wordAfter;
        std::int32_t valueAfter;
    } cases[] = {
        {"no type: a full copy", CProfileStyle::mProfileValue, ptStandard, 0,
         CProfileStyle::AllMembers, 4},
        {"another type: unchanged", CProfileStyle::mProfileType, ptStandard, 0,
         CProfileStyle::mProfileType, 0},
        {"the same type: gaps filled", CProfileStyle::mProfileType | CProfileStyle::mProfileValue,
         ptComposite, 0, CProfileStyle::AllMembers, 0},
        {"a mask without the type: cleared, not refilled",
         CProfileStyle::mProfileType | CProfileStyle::mProfileValue, ptComposite,
         CProfileStyle::mProfileValue, CProfileStyle::mProfileType, 0},
        {"a mask with the type on a typed record: the masked members taken",
         CProfileStyle::mProfileType | CProfileStyle::mShowGrid, ptStandard,
         CProfileStyle::mProfileType | CProfileStyle::mProfileValue,
         CProfileStyle::mProfileType | CProfileStyle::mProfileValue, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        auto own = MakeStyleProp<CProfileStyleProp>();
        own->SetMembers(c.ownWord);
        own->m_profileType = c.ownType;
        ASSERT_TRUE(own->CompleteFrom(*other, c.mask));
        EXPECT_EQ(own->GetMembers(), c.wordAfter);
        EXPECT_EQ(own->m_profileValue, c.valueAfter);
    }
}

TEST(ProfileStyle, CopyTakesTheWholeOptionsWordAndTheSet)
{
    CProfileStyle source = fullProfile(ptStandard);
    source.m_members = CProfileStyle::mProfileType;
    source.m_options = 0x7f;
    CProfileStyle copy(CProfileStyle::AllMembers);
    copy.m_idSet = {100};
    copy.AssignMembers(source);
    EXPECT_EQ(copy.m_options, 0x7f);
    EXPECT_EQ(copy.m_idSet, source.m_idSet);
    EXPECT_EQ(copy.m_members, CProfileStyle::mProfileType);
    copy.AssignMembers(copy);
    EXPECT_EQ(copy.m_idSet.size(), 3u);
}

TEST(RepGroupStyle, MembersTable)
{
    auto made = MakeStyleProp<CRepGroupStyleProp>();
    EXPECT_EQ(made->GetAllMembers(), 15);
    CRepGroupStyle base(0xff);
    EXPECT_EQ(base.m_members, 0xf);
    base.m_groupFlags = 1;
    base.m_groupType = 2;
    base.m_groupOptions = 3;
    base.m_groupWidth = 40;
    using Row = MemberRow<CRepGroupStyle>;
    runMemberTable<CRepGroupStyle>(
        base,
        {
            Row{"flags", [](CRepGroupStyle &s) { s.m_groupFlags = 0; }, CRepGroupStyle::mGroupFlags,
                false},
            Row{"type", [](CRepGroupStyle &s) { s.m_groupType = 0; }, CRepGroupStyle::mGroupType,
                false},
            Row{"options", [](CRepGroupStyle &s) { s.m_groupOptions = 0; },
                CRepGroupStyle::mGroupOptions, false},
            Row{"width: the others stay (word 0x7)", [](CRepGroupStyle &s) { s.m_groupWidth = 41; },
                CRepGroupStyle::mGroupWidth, false},
        });
}

} // namespace kvx::test::ProfileStylesTest
