// The summary style (kind 57), the summary item style (kind 58) and the tracking style
// (kind 59).

#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::SummaryStylesTest {

namespace {

XPtr<XProperty> makeKind(EXProperty id)
{
    XPtr<XProperty> made;
    EXPECT_TRUE(XCreateProp(&made, id));
    return made;
}

} // namespace

TEST(SummaryStyles, NewPropertiesDefineNothing)
{
    struct Case
    {
        EXProperty kind;
        std::int32_t applicable;
    } cases[] = {{xpSummaryStyle, 0x1}, {xpSummaryItemStyle, 0xf}, {xpTrackingStyle, 0xf1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const XPtr<XProperty> made = makeKind(c.kind);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetMembers(), 0);
        EXPECT_EQ(made->GetApplicableMembers(), c.applicable);
    }
    const XPtr<XProperty> made = makeKind(xpTrackingStyle);
    const auto &tracking = dynamic_cast<const CTrackingStyle &>(*made);
    EXPECT_EQ(tracking.m_firstSetting, -2);
    EXPECT_EQ(tracking.m_secondSetting, -2);
    EXPECT_EQ(tracking.m_thirdSetting, -2);
}

TEST(SummaryStyle, SwitchComparesAsAWholeByte)
{
    CSummaryStyle a(CSummaryStyle::mGridSwitch);
    CSummaryStyle b(CSummaryStyle::mGridSwitch);
    a.m_gridSwitch = 1;
    b.m_gridSwitch = 2;
    EXPECT_FALSE(a.EqualMembers(b));
    a.IntersectMembers(b);
    EXPECT_EQ(a.m_members, 0);
    b.m_members = 0;
    EXPECT_TRUE(a.EqualMembers(b)) << "nothing defined, nothing compared";
}

TEST(SummaryItemStyle, MembersTable)
{
    CSummaryItemStyle base(0);
    base.SetNewItemValues();
    EXPECT_EQ(base.m_members, 0xf);
    using Row = MemberRow<CSummaryItemStyle>;
    runMemberTable<CSummaryItemStyle>(
        base, {
                  Row{"first background colour",
                      [](CSummaryItemStyle &s) { s.m_firstBackground.m_color = 0x1; },
                      CSummaryItemStyle::mFirstBackground, false},
                  Row{"second background colour",
                      [](CSummaryItemStyle &s) { s.m_secondBackground.m_color = 0xfefefe; },
                      CSummaryItemStyle::mSecondBackground, false},
                  Row{"row flag", [](CSummaryItemStyle &s) { s.m_rowFlag = 1; },
                      CSummaryItemStyle::mRowFlag, false},
                  Row{"caption text", [](CSummaryItemStyle &s) { s.m_caption.SetText(u"Total"); },
                      CSummaryItemStyle::mCaption, false},
                  Row{"caption of another kind, empty too",
                      [](CSummaryItemStyle &s) { s.m_caption.Clear(); },
                      CSummaryItemStyle::mCaption, false},
              });
}

TEST(SummaryItemStyle, UndefinedMembersAreNotCompared)
{
    XPropAuto<CSummaryItemStyleProp> a(CSummaryItemStyle::mFirstBackground);
    XPropAuto<CSummaryItemStyleProp> b(CSummaryItemStyle::mFirstBackground);
    a.m_rowFlag = 1;
    b.m_secondBackground.SetType(bkSimple);
    a.m_caption.SetInt(3);
    EXPECT_TRUE(a.IsEqual(b));
}

TEST(SummaryItemStyle, RowFlagDrawsTheFirstCellLikeTheSecond)
{
    CSummaryItemStyle item(0);
    item.SetNewItemValues();
    struct Case
    {
        std::uint8_t rowFlag;
        int cell;
        EXProperty textKind;
        std::uint32_t color;
    } cases[] = {
        {0, 0, xpTextStyle2, 0xebebeb},
        {0, 1, xpTextStyle, 0xffffff},
        {1, 0, xpTextStyle, 0xffffff},
        {1, 1, xpTextStyle, 0xffffff},
    };
    for (const Case &c : cases) {
        item.m_rowFlag = c.rowFlag;
        const SummaryCellLook look = item.CellLook(c.cell);
        EXPECT_EQ(look.textKind, c.textKind);
        EXPECT_EQ(look.background->m_color, c.color);
    }
}

TEST(TrackingStyle, MembersTable)
{
    CTrackingStyle base(0xffff);
    EXPECT_EQ(base.m_members, 0xf1);
    base.m_trackingSwitch = 1;
    base.m_trackedChart = 12;
    using Row = MemberRow<CTrackingStyle>;
    runMemberTable<CTrackingStyle>(
        base, {
                  Row{"switch", [](CTrackingStyle &s) { s.m_trackingSwitch = 0; },
                      CTrackingStyle::mTrackingSwitch, false},
                  Row{"first setting", [](CTrackingStyle &s) { s.m_firstSetting = 0; },
                      CTrackingStyle::mFirstSetting, false},
                  Row{"second setting", [](CTrackingStyle &s) { s.m_secondSetting = 1; },
                      CTrackingStyle::mSecondSetting, false},
                  Row{"third setting", [](CTrackingStyle &s) { s.m_thirdSetting = 2; },
                      CTrackingStyle::mThirdSetting, false},
                  Row{"tracked chart", [](CTrackingStyle &s) { s.m_trackedChart = -1; },
                      CTrackingStyle::mTrackedChart, false},
              });
}

TEST(TrackingStyle, CompleteKeepsTheTrackedChartItDefines)
{
    XPropAuto<CTrackingStyleProp> own(CTrackingStyle::mTrackedChart);
    own.m_trackedChart = 3;
    XPropAuto<CTrackingStyleProp> other(CTrackingStyle::AllMembers);
    other.m_trackingSwitch = 1;
    other.m_firstSetting = 10;
    other.m_secondSetting = 20;
    other.m_thirdSetting = 30;
    other.m_trackedChart = 9;
    ASSERT_TRUE(own.CompleteFrom(other, 0));
    EXPECT_EQ(own.GetMembers(), 0xf1);
    EXPECT_EQ(own.m_trackingSwitch, 1);
    EXPECT_EQ(own.m_firstSetting, 10);
    EXPECT_EQ(own.m_secondSetting, 20);
    EXPECT_EQ(own.m_thirdSetting, 30);
    EXPECT_EQ(own.m_trackedChart, 3);
}

} // namespace kvx::test::SummaryStylesTest
