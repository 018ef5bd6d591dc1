// The drawing table, table item and legend item styles (kinds 45, 46 and 47): references
// shared and compared by identity, tagged values by content, and the whole word taken when
// assigning.

#include "Corvalin/Styles/DrawingTableStyles.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::DrawingTableStylesTest {

namespace {

class Referenced final : public CObj
{};

XPtr<XObj> newObject()
{
    return XPtr<XObj>(static_cast<XObj *>(new Referenced));
}

XVariant text(const char16_t *value)
{
    XVariant variant;
    variant.SetText(value);
    return variant;
}

} // namespace

TEST(DrawingTableStyles, NewPropertiesAnswerTheirMasks)
{
    struct Case
    {
        EXProperty id;
        int all;
    } cases[] = {{xpDrawingTableStyle, 0x1F},
                 {xpDrawingTableItemStyle, 0xF},
                 {xpDrawingLegendItemStyle, 0x3}};
    for (const Case &c : cases) {
        XPtr<XProperty> made;
        ASSERT_TRUE(XCreateProp(&made, c.id)) << c.id;
        EXPECT_EQ(made->GetAllMembers(), c.all) << c.id;
        EXPECT_EQ(made->GetMembers(), 0) << c.id;
    }
}

TEST(DrawingTableStyle, MembersTable)
{
    CDrawingTableStyle base(CDrawingTableStyle::AllMembers);
    base.m_columnCount = 2;
    base.m_rowCount = 2;
    base.m_firstValue = text(u"first");
    base.m_secondValue.SetInt(4);
    base.m_tableFlag = 1;
    using Row = MemberRow<CDrawingTableStyle>;
    runMemberTable(base,
                   std::vector<Row>{
                       {"same", [](CDrawingTableStyle &) {}, 0, true},
                       {"equal text in another value",
                        [](CDrawingTableStyle &s) { s.m_firstValue = text(u"first"); }, 0, true},
                       {"columns", [](CDrawingTableStyle &s) { s.m_columnCount = 3; }, 0x1, false},
                       {"first value",
                        [](CDrawingTableStyle &s) { s.m_firstValue = text(u"First"); }, 0x2, false},
                       {"rows", [](CDrawingTableStyle &s) { s.m_rowCount = 63; }, 0x4, false},
                       {"second value emptied",
                        [](CDrawingTableStyle &s) { s.m_secondValue.Clear(); }, 0x8, false},
                       {"flag", [](CDrawingTableStyle &s) { s.m_tableFlag = 0; }, 0x10, false},
                   });
}

TEST(DrawingTableItemStyle, MembersTable)
{
    const XPtr<XObj> object = newObject();
    CDrawingTableItemStyle base(CDrawingTableItemStyle::AllMembers);
    base.m_itemValue = 1;
    base.m_itemContent = text(u"Head count");
    base.m_itemReference = object;
    base.m_itemBackground.SetType(bkSimple);
    using Row = MemberRow<CDrawingTableItemStyle>;
    runMemberTable(
        base,
        std::vector<Row>{
            {"same", [](CDrawingTableItemStyle &) {}, 0, true},
            {"equal text in another value",
             [](CDrawingTableItemStyle &s) { s.m_itemContent = text(u"Head count"); }, 0, true},
            {"value", [](CDrawingTableItemStyle &s) { s.m_itemValue = 0; }, 0x1, false},
            {"content", [](CDrawingTableItemStyle &s) { s.m_itemContent.SetInt(1); }, 0x2, false},
            {"another object", [](CDrawingTableItemStyle &s) { s.m_itemReference = newObject(); },
             0x4, false},
            {"fill", [](CDrawingTableItemStyle &s) { s.m_itemBackground.m_color = 0xff; }, 0x8,
             false},
        });
}

TEST(DrawingLegendItemStyle, MembersTableAndCopying)
{
    CDrawingLegendItemStyle base(CDrawingLegendItemStyle::AllMembers);
    base.m_flags = CDrawingLegendItemStyle::editorFlag;
    base.m_reference = newObject();
    using Row = MemberRow<CDrawingLegendItemStyle>;
    runMemberTable(
        base, std::vector<Row>{
                  {"same", [](CDrawingLegendItemStyle &) {}, 0, true},
                  {"flags", [](CDrawingLegendItemStyle &s) { s.m_flags = 0; }, 0x2, false},
                  {"another object",
                   [](CDrawingLegendItemStyle &s) { s.m_reference = newObject(); }, 0x1, false},
              });

    XPropAuto<CDrawingLegendItemStyleProp> a(CDrawingLegendItemStyle::AllMembers);
    XPropAuto<CDrawingLegendItemStyleProp> b(CDrawingLegendItemStyle::AllMembers);
    a.m_reference = newObject();
    b.m_reference = newObject();
    XPropAuto<CDrawingLegendItemStyleProp> intersected(a);
    ASSERT_TRUE(intersected.Intersect(b));
    EXPECT_EQ(intersected.GetMembers(), CDrawingLegendItemStyle::mFlags);
    ASSERT_TRUE(b.CopyFrom(a));
    EXPECT_TRUE(b.m_reference == a.m_reference);
    EXPECT_TRUE(b.IsEqual(a));
}

TEST(DrawingTableStyle, AssigningTakesTheWholeWordCompletingDoesNot)
{
    XPropAuto<CDrawingTableStyleProp> source(CDrawingTableStyle::mRowCount);
    source.SetMembers(source.GetMembers() | 0x100);
    source.m_rowCount = 5;

    XPropAuto<CDrawingTableStyleProp> copied(0);
    ASSERT_TRUE(copied.CopyFrom(source));
    EXPECT_EQ(copied.GetMembers(), 0x104);
    EXPECT_EQ(copied.m_rowCount, 5);

    XPropAuto<CDrawingTableStyleProp> completed(CDrawingTableStyle::mColumnCount);
    ASSERT_TRUE(completed.CompleteFrom(source, 0));
    EXPECT_EQ(completed.GetMembers(), 0x5);
    EXPECT_EQ(completed.m_rowCount, 5);
}

TEST(DrawingTableItemStyle, CopiesShareTheReference)
{
    const XPtr<XObj> object = newObject();
    const auto *counted = dynamic_cast<const Referenced *>(object.Get());
    {
        CDrawingTableItemStyle source(CDrawingTableItemStyle::mItemReference);
        source.m_itemReference = object;
        CDrawingTableItemStyle copy(source);
        EXPECT_EQ(counted->refCount(), 3);
        EXPECT_TRUE(copy.EqualMembers(source));
    }
    EXPECT_EQ(counted->refCount(), 1);
}

} // namespace kvx::test::DrawingTableStylesTest
