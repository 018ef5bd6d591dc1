// The profile item style (kind 29): plain members, shared icon sources compared by identity,
// and four owned display properties that are copied into, intersected and completed as
// properties of their own.

#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::ProfileItemStyleTest {

namespace {

class IconSource final : public CObj
{};

XPtr<XObj> newSource()
{
    return XPtr<XObj>(static_cast<XObj *>(new IconSource));
}

CProfileItemStyle fullItem(const XPtr<XObj> &source)
{
    CProfileItemStyle item(CProfileItemStyle::AllMembers);
    item.m_itemFlag = 1;
    item.m_itemValue = 3;
    item.m_firstBackground.SetType(bkSimple);
    item.m_firstBackground.m_color = 0xebebeb;
    item.m_firstText.SetText(u"Name");
    item.m_firstSource = source;
    item.m_firstPictureStyle->SetMembers(CZtImageStyle::mKeepAspect);
    item.m_firstPictureStyle->m_keepAspect = 1;
    item.m_secondPictureShadow->SetMembers(CShadowStyle::mStyle);
    // Each display property defines something, or an intersection would drop its bit.
    item.m_firstPictureShadow->SetMembers(CShadowStyle::mStyle);
    item.m_secondPictureStyle->SetMembers(CZtImageStyle::mKeepAspect);
    item.m_lastFlag = 1;
    return item;
}

} // namespace

TEST(ProfileItemStyle, NewPropertyOwnsItsDisplayProperties)
{
    XPtr<XProperty> made;
    ASSERT_TRUE(XCreateProp(&made, xpProfileItemStyle));
    EXPECT_EQ(made->GetAllMembers(), 0x1fff);
    const auto &item = dynamic_cast<const CProfileItemStyle &>(*made);
    ASSERT_TRUE(item.m_firstPictureStyle && item.m_firstPictureShadow &&
                item.m_secondPictureStyle && item.m_secondPictureShadow);
    EXPECT_EQ(item.m_firstPictureStyle->GetPropId(), xpImageStyle);
    EXPECT_EQ(item.m_secondPictureShadow->GetPropId(), xpPictureShadow);
    EXPECT_EQ(item.m_firstPictureStyle->GetMembers(), 0);
    EXPECT_EQ(CProfileItemStyle(0xffff).m_members, 0x1fff);
}

TEST(ProfileItemStyle, MembersTable)
{
    const XPtr<XObj> source = newSource();
    using Row = MemberRow<CProfileItemStyle>;
    runMemberTable<CProfileItemStyle>(
        fullItem(source),
        {
            Row{"item flag", [](CProfileItemStyle &s) { s.m_itemFlag = 0; },
                CProfileItemStyle::mItemFlag, false},
            Row{"item value", [](CProfileItemStyle &s) { s.m_itemValue = 4; },
                CProfileItemStyle::mItemValue, false},
            Row{"first background", [](CProfileItemStyle &s) { s.m_firstBackground.m_color = 1; },
                CProfileItemStyle::mFirstBackground, false},
            Row{"second background",
                [](CProfileItemStyle &s) { s.m_secondBackground.SetType(bkSimple); },
                CProfileItemStyle::mSecondBackground, false},
            Row{"first text", [](CProfileItemStyle &s) { s.m_firstText.SetText(u"Other"); },
                CProfileItemStyle::mFirstText, false},
            Row{"second text", [](CProfileItemStyle &s) { s.m_secondText.SetInt(1); },
                CProfileItemStyle::mSecondText, false},
            Row{"first source: a distinct but identical object",
                [](CProfileItemStyle &s) { s.m_firstSource = newSource(); },
                CProfileItemStyle::mFirstSource, false},
            Row{"second source", [](CProfileItemStyle &s) { s.m_secondSource = newSource(); },
                CProfileItemStyle::mSecondSource, false},
            Row{"last flag", [](CProfileItemStyle &s) { s.m_lastFlag = 0; },
                CProfileItemStyle::mLastFlag, false},
            Row{"first picture style: nothing left in common",
                [](CProfileItemStyle &s) { s.m_firstPictureStyle->m_keepAspect = 0; },
                CProfileItemStyle::mFirstPictureStyle, false},
            Row{"second shadow: nothing left in common",
                [](CProfileItemStyle &s) { s.m_secondPictureShadow->m_style = ssDrop; },
                CProfileItemStyle::mSecondPictureShadow, false},
        });
}

TEST(ProfileItemStyle, CopyGetsItsOwnDisplayProperties)
{
    const XPtr<XObj> source = newSource();
    const CProfileItemStyle original = fullItem(source);
    CProfileItemStyle copy(original);
    EXPECT_TRUE(copy.EqualMembers(original));
    EXPECT_NE(copy.m_firstPictureStyle.Get(), original.m_firstPictureStyle.Get());
    EXPECT_EQ(copy.m_firstSource.Get(), original.m_firstSource.Get());
    copy.m_firstPictureStyle->m_keepAspect = 0;
    EXPECT_EQ(original.m_firstPictureStyle->m_keepAspect, 1);
    EXPECT_FALSE(copy.EqualMembers(original));
}

TEST(ProfileItemStyle, CompleteFillsGapsInsideDefinedDisplayProperties)
{
    XPropAuto<CProfileItemStyleProp> own(CProfileItemStyle::mFirstPictureStyle);
    own.m_firstPictureStyle->SetMembers(CZtImageStyle::mKeepAspect);
    XPropAuto<CProfileItemStyleProp> other(CProfileItemStyle::mFirstPictureStyle |
                                           CProfileItemStyle::mItemValue);
    other.m_itemValue = 8;
    other.m_firstPictureStyle->SetMembers(CZtImageStyle::mKeepAspect | CZtImageStyle::mAlignment);
    other.m_firstPictureStyle->m_keepAspect = 1;
    other.m_firstPictureStyle->m_alignment = alignCentre;
    ASSERT_TRUE(own.CompleteFrom(other, 0));
    EXPECT_EQ(own.GetMembers(),
              CProfileItemStyle::mFirstPictureStyle | CProfileItemStyle::mItemValue);
    EXPECT_EQ(own.m_itemValue, 8);
    EXPECT_EQ(own.m_firstPictureStyle->GetMembers(),
              CZtImageStyle::mKeepAspect | CZtImageStyle::mAlignment);
    EXPECT_EQ(own.m_firstPictureStyle->m_alignment, alignCentre);
    EXPECT_EQ(own.m_firstPictureStyle->m_keepAspect, 0) << "a defined member is kept";
}

} // namespace kvx::test::ProfileItemStyleTest
