// The version-6 box layout styles (kinds 48 to 51): margin tolerance, options compared as
// truth values in one word, references by identity and position layouts by content.

#include "Corvalin/Styles/L6LayoutStyles.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::L6LayoutStylesTest {

namespace {

// A layout that compares by its one setting, as the layout code compares content.
class Layout final : public kvxl6::ILSBoxLayout, public CObj
{
public:
    explicit Layout(int rows)
        : rows(rows)
    {}
    bool IsEqual(XObj *other) override
    {
        auto *layout = dynamic_cast<Layout *>(other);
        return layout && layout->rows == rows;
    }
    int rows;
};

XPtr<kvxl6::ILSBoxLayout> newLayout(int rows)
{
    return XPtr<kvxl6::ILSBoxLayout>(new Layout(rows));
}

class Named final : public CObj
{};

XPtr<XObj> newObject()
{
    return XPtr<XObj>(static_cast<XObj *>(new Named));
}

} // namespace

TEST(L6LayoutStyles, NewPropertiesAnswerTheirMasksAndDefaults)
{
    struct Case
    {
        EXProperty id;
        int all;
    } cases[] = {{xpL6BoxLayoutStyle, 0xFFF},
                 {xpL6CellStyle, 0x7},
                 {xpL6ItemStyle, 0xFF},
                 {xpL6PosStyle, 0x3}};
    for (const Case &c : cases) {
        XPtr<XProperty> made;
        ASSERT_TRUE(XCreateProp(&made, c.id)) << c.id;
        EXPECT_EQ(made->GetAllMembers(), c.all) << c.id;
    }
    XPtr<XProperty> made;
    ASSERT_TRUE(XCreateProp(&made, xpL6BoxLayoutStyle));
    const auto *grid = dynamic_cast<const CL6BoxLayoutStyle *>(made.Get());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->m_verticalAlign, 24);
    EXPECT_EQ(grid->m_recordColumns, 1);
    EXPECT_EQ(grid->m_sizes.GetKind(), xvNumbers);
    EXPECT_EQ(grid->m_sizes.GetNumbersCount(), 0u);
    EXPECT_EQ(grid->m_margins.left, 0.0);
}

TEST(L6BoxLayoutStyle, MembersTable)
{
    CL6BoxLayoutStyle base(CL6BoxLayoutStyle::AllMembers);
    base.m_margins = {0.1, 0.2, 0.3, 0.4};
    base.m_firstExtraRows = 1;
    base.m_secondExtraRows = 2;
    base.m_rowCount = 3;
    base.m_columnCount = 2;
    base.m_sizeCount = 2;
    const double sizes[] = {1.0, 1.5};
    base.m_sizes.SetNumbers(2, sizes);
    using Row = MemberRow<CL6BoxLayoutStyle>;
    runMemberTable(
        base,
        std::vector<Row>{
            {"left within tolerance", [](CL6BoxLayoutStyle &s) { s.m_margins.left += 0.0003; }, 0,
             true},
            {"left beyond tolerance", [](CL6BoxLayoutStyle &s) { s.m_margins.left += 0.0005; }, 0x1,
             false},
            {"top", [](CL6BoxLayoutStyle &s) { s.m_margins.top = 0.0; }, 0x2, false},
            {"right", [](CL6BoxLayoutStyle &s) { s.m_margins.right -= 0.001; }, 0x4, false},
            {"bottom", [](CL6BoxLayoutStyle &s) { s.m_margins.bottom = 1.0; }, 0x8, false},
            {"first extra rows", [](CL6BoxLayoutStyle &s) { s.m_firstExtraRows = 0; }, 0x10, false},
            {"second extra rows", [](CL6BoxLayoutStyle &s) { s.m_secondExtraRows = 0; }, 0x20,
             false},
            {"rows", [](CL6BoxLayoutStyle &s) { s.m_rowCount = 4; }, 0x40, false},
            {"columns", [](CL6BoxLayoutStyle &s) { s.m_columnCount = 1; }, 0x80, false},
            {"size count alone", [](CL6BoxLayoutStyle &s) { s.m_sizeCount = 3; }, 0x100, false},
            {"size list alone",
             [](CL6BoxLayoutStyle &s) {
                 const double other[] = {1.0, 2.5};
                 s.m_sizes.SetNumbers(2, other);
             },
             0x100, false},
            {"alignment", [](CL6BoxLayoutStyle &s) { s.m_verticalAlign = 0; }, 0x200, false},
            {"record columns", [](CL6BoxLayoutStyle &s) { s.m_recordColumns = 2; }, 0x400, false},
        });
}

TEST(L6BoxLayoutStyle, RowNumbersAddressTheirPart)
{
    CL6BoxLayoutStyle grid(CL6BoxLayoutStyle::AllMembers);
    grid.m_firstExtraRows = 1;
    grid.m_secondExtraRows = 2;
    grid.m_rowCount = 5;
    const std::pair<int, int> cases[] = {{-4, 1}, {-3, 1}, {-2, 2}, {-1, 2}, {0, 5}, {7, 5}};
    for (const auto &[row, rows] : cases)
        EXPECT_EQ(grid.RowsOfPart(row), rows) << row;
}

TEST(L6CellStyle, MembersTable)
{
    CL6CellStyle base(CL6CellStyle::AllMembers);
    base.m_cellSetting = 0;
    base.m_columnSpan = 1;
    base.m_rowSpan = 3;
    using Row = MemberRow<CL6CellStyle>;
    runMemberTable(base,
                   std::vector<Row>{
                       {"same", [](CL6CellStyle &) {}, 0, true},
                       {"setting", [](CL6CellStyle &s) { s.m_cellSetting = 1; }, 0x4, false},
                       {"column span", [](CL6CellStyle &s) { s.m_columnSpan = 2; }, 0x2, false},
                       {"row span", [](CL6CellStyle &s) { s.m_rowSpan = 1; }, 0x1, false},
                   });
}

TEST(L6ItemStyle, MembersTable)
{
    CL6ItemStyle base(CL6ItemStyle::AllMembers);
    base.m_options = 0x4000 | 0x1000;
    base.m_picture = XPtr<kvxpu::IPUPicture>(new TestPicture);
    base.m_hotSpot = newObject();
    base.m_criteria = newObject();
    using Row = MemberRow<CL6ItemStyle>;
    runMemberTable(
        base, std::vector<Row>{
                  {"bits outside the options", [](CL6ItemStyle &s) { s.m_options |= 0xFFE00FFF; },
                   0, true},
                  {"option 1", [](CL6ItemStyle &s) { s.SetOption1(false); }, 0x1, false},
                  {"option 2", [](CL6ItemStyle &s) { s.SetOption2(true); }, 0x2, false},
                  {"option 3", [](CL6ItemStyle &s) { s.SetOption3(false); }, 0x4, false},
                  {"option 4", [](CL6ItemStyle &s) { s.SetOption4(true); }, 0x20, false},
                  {"option 5", [](CL6ItemStyle &s) { s.SetOption5(false); }, 0x40, false},
                  {"picture", [](CL6ItemStyle &s) { s.m_picture = nullptr; }, 0x8, false},
                  {"hot spot", [](CL6ItemStyle &s) { s.m_hotSpot = newObject(); }, 0x10, false},
                  {"criteria", [](CL6ItemStyle &s) { s.m_criteria = newObject(); }, 0x80, false},
              });
}

TEST(L6ItemStyle, FifthOptionIsStoredInverted)
{
    CL6ItemStyle item(0);
    EXPECT_TRUE(item.Option5());
    item.m_options = 0x10000;
    EXPECT_FALSE(item.Option5());
    item.SetOption5(true);
    EXPECT_EQ(item.m_options, 0u);
    item.SetOption1(true);
    EXPECT_EQ(item.m_options, 0x4000u);
}

TEST(L6ItemStyle, CopyingTakesTheWholeWordCompletingOnlyTheBit)
{
    XPropAuto<CL6ItemStyleProp> a(CL6ItemStyle::mOption1);
    a.m_options = 0x4000;
    XPropAuto<CL6ItemStyleProp> b(CL6ItemStyle::mOption1);
    b.m_options = 0x4001;
    XPropAuto<CL6ItemStyleProp> intersected(a);
    ASSERT_TRUE(intersected.Intersect(b));
    EXPECT_EQ(intersected.GetMembers(), CL6ItemStyle::mOption1);
    EXPECT_TRUE(a.IsEqual(b));
    ASSERT_TRUE(a.CopyFrom(b));
    EXPECT_EQ(a.m_options, 0x4001u);

    XPropAuto<CL6ItemStyleProp> full(0);
    full.m_options = 0xFFFFFFFF;
    XPropAuto<CL6ItemStyleProp> zero(0);
    ASSERT_TRUE(full.CompleteFrom(zero, CL6ItemStyle::mOption2));
    EXPECT_EQ(full.m_options, 0xFFFFDFFFu);
}

TEST(L6PosStyle, LayoutsIntersectByIdentityAndCompareByContent)
{
    XPropAuto<CL6PosStyleProp> a(CL6PosStyle::AllMembers);
    XPropAuto<CL6PosStyleProp> b(CL6PosStyle::AllMembers);
    a.m_boxLayout = newLayout(2);
    a.m_secondBoxLayout = newLayout(3);
    b.m_boxLayout = newLayout(2);
    b.m_secondBoxLayout = newLayout(3);
    EXPECT_TRUE(a.IsEqual(b));
    XPropAuto<CL6PosStyleProp> intersected(a);
    ASSERT_TRUE(intersected.Intersect(b));
    EXPECT_EQ(intersected.GetMembers(), 0);
    XPropAuto<CL6PosStyleProp> same(a);
    ASSERT_TRUE(same.Intersect(a));
    EXPECT_EQ(same.GetMembers(), 0x3);

    b.m_secondBoxLayout = newLayout(4);
    EXPECT_FALSE(a.IsEqual(b));

    // Copies share the layout objects.
    ASSERT_TRUE(b.CopyFrom(a));
    EXPECT_TRUE(b.m_boxLayout == a.m_boxLayout);
}

TEST(L6PosStyle, ADefinedMissingLayoutEqualsNothing)
{
    CL6PosStyle empty(CL6PosStyle::mBoxLayout);
    const CL6PosStyle copy(empty);
    EXPECT_FALSE(empty.EqualMembers(copy));
    EXPECT_FALSE(empty.EqualMembers(empty));
    CL6PosStyle undefined(0);
    EXPECT_TRUE(undefined.EqualMembers(CL6PosStyle(0)));
}

} // namespace kvx::test::L6LayoutStylesTest
