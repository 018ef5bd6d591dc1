// The index and index item styles (kinds 43 and 42): backgrounds compared as drawn, the
// column width and flags exactly, and the general masked completion.

#include "Corvalin/Styles/IndexStyles.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::IndexStylesTest {

namespace {

CBackground simple(std::uint32_t color)
{
    CBackground background;
    background.SetType(bkSimple);
    background.m_color = color;
    return background;
}

} // namespace

TEST(IndexStyles, NewPropertiesAnswerTheirMasksAndDefaults)
{
    struct Case
    {
        EXProperty id;
        int all;
    } cases[] = {{xpIndexStyle, 0x7}, {xpIndexItemStyle, 0xF}};
    for (const Case &c : cases) {
        XPtr<XProperty> made;
        ASSERT_TRUE(XCreateProp(&made, c.id)) << c.id;
        EXPECT_EQ(made->GetAllMembers(), c.all) << c.id;
        EXPECT_EQ(made->GetMembers(), 0) << c.id;
    }
    const CIndexItemStyle item(-1);
    EXPECT_EQ(item.m_members, 0xF);
    EXPECT_EQ(item.m_firstBackground.m_type, bkTransparent);
    EXPECT_EQ(item.m_firstBackground.m_color, noColor);
    EXPECT_FALSE(item.m_secondBackground.m_picture);
}

TEST(IndexStyle, MembersTable)
{
    CIndexStyle base(CIndexStyle::AllMembers);
    base.m_oddRows = simple(0xeeeeee);
    base.m_evenRows = simple(0xffffff);
    base.m_gridLines = 1;
    using Row = MemberRow<CIndexStyle>;
    runMemberTable(
        base, std::vector<Row>{
                  {"same", [](CIndexStyle &) {}, 0, true},
                  {"odd colour", [](CIndexStyle &s) { s.m_oddRows.m_color = 0x1; }, 0x1, false},
                  {"odd rows a gradient", [](CIndexStyle &s) { s.m_oddRows.SetType(bkGradient); },
                   0x1, false},
                  {"even colour", [](CIndexStyle &s) { s.m_evenRows.m_color = 0x2; }, 0x2, false},
                  {"no grid lines", [](CIndexStyle &s) { s.m_gridLines = 0; }, 0x4, false},
              });
}

TEST(IndexItemStyle, MembersTable)
{
    CIndexItemStyle base(CIndexItemStyle::AllMembers);
    base.m_itemFlag = 1;
    base.m_columnWidth = 120;
    base.m_firstBackground = simple(0xff);
    base.m_secondBackground = simple(0xff00);
    using Row = MemberRow<CIndexItemStyle>;
    runMemberTable(
        base,
        std::vector<Row>{
            {"same", [](CIndexItemStyle &) {}, 0, true},
            {"only the width", [](CIndexItemStyle &s) { s.m_columnWidth = 80; }, 0x1, false},
            {"first fill", [](CIndexItemStyle &s) { s.m_firstBackground.m_color = 0; }, 0x2, false},
            {"second fill", [](CIndexItemStyle &s) { s.m_secondBackground = CBackground(); }, 0x4,
             false},
            {"flag", [](CIndexItemStyle &s) { s.m_itemFlag = 0; }, 0x8, false},
        });
}

TEST(IndexItemStyle, ShownWidthFallsBackForWidthsOfZeroOrLess)
{
    struct Case
    {
        std::int32_t width;
        std::int32_t shown;
    } cases[] = {{0, 100}, {-5, 100}, {1, 1}, {240, 240}};
    for (const Case &c : cases) {
        CIndexItemStyle item(CIndexItemStyle::mColumnWidth);
        item.m_columnWidth = c.width;
        EXPECT_EQ(item.ShownColumnWidth(), c.shown) << c.width;
    }
}

TEST(IndexItemStyle, MaskedCompletionTakesTheWidthEvenWhenTheOtherLacksIt)
{
    XPropAuto<CIndexItemStyleProp> own(CIndexItemStyle::mItemFlag);
    own.m_columnWidth = 50;
    XPropAuto<CIndexItemStyleProp> other(0);
    other.m_columnWidth = 70;
    ASSERT_TRUE(own.CompleteFrom(other, CIndexItemStyle::mColumnWidth));
    EXPECT_EQ(own.m_columnWidth, 70);
    EXPECT_EQ(own.GetMembers(), CIndexItemStyle::mColumnWidth | CIndexItemStyle::mItemFlag);
}

TEST(IndexStyle, CopiesShareTheBackgroundPicture)
{
    auto *picture = new TestPicture;
    const XPtr<kvxpu::IPUPicture> held(picture);
    {
        XPropAuto<CIndexStyleProp> source(CIndexStyle::AllMembers);
        source.m_oddRows.m_picture = held;
        XPropAuto<CIndexStyleProp> target(0);
        ASSERT_TRUE(target.CopyFrom(source));
        EXPECT_TRUE(target.m_oddRows.m_picture == held);
        EXPECT_EQ(picture->refCount(), 3);
        EXPECT_TRUE(target.IsEqual(source));
    }
    EXPECT_EQ(picture->refCount(), 1);
}

} // namespace kvx::test::IndexStylesTest
