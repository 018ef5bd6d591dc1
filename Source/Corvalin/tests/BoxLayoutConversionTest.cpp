// Box layouts converted between their generations: a version-5 layout's rows of items become
// version-6 rows (separators dropped, the text above the box aligned to it, lines after items
// as borders, pictures spanning the empty rows below them), and a version-6 layout's cells
// become items rows of the version-5 cells at their place.

#include "BoxLayoutConversionSupport.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "FieldTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BoxLayoutConversionTest {

using namespace BoxLayoutConversionSupport;

class BoxLayoutConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        convertLayouts(host);
        project = chart_file::emptyProject(host);
        ASSERT_TRUE(project);
        text = newField(u"Surname", 0x101);
        picture = newField(u"Photo", 0x105);
        ASSERT_TRUE(text && picture);
    }
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }

    XObj *newField(const char16_t *name, std::int32_t schema)
    {
        CFieldDef *field = field_test_support::NewFieldDef(*project, schema);
        if (!field)
            return nullptr;
        XVariant value;
        value.SetText(name);
        project->ExecuteCommand(XCommand::ForVariant(static_cast<XChFieldDef *>(field), value));
        return static_cast<XChFieldDef *>(field);
    }

    /// `layout` converted into a new version-6 layout.
    XPtr<kvxl6::ILSBoxLayout> to6(kvxls::ILSBoxLayout &layout)
    {
        XPtr<kvxl6::ILSBoxLayout> made = newLayout6(*project);
        EXPECT_TRUE(made);
        ConvertLayout5to6(&layout, made.Get());
        return made;
    }

    XPtr<CBoxLayout> to5(kvxl6::ILSBoxLayout &layout)
    {
        XPtr<CBoxLayout> made = newLayout5(*project, 1, 1);
        EXPECT_TRUE(made);
        ConvertLayout6to5(&layout, made.Get());
        return made;
    }

    chart_file::Host host;
    XPtr<CProject> project;
    XObj *text = nullptr;
    XObj *picture = nullptr;
};

TEST_F(BoxLayoutConversion, RowsOfItemsBecomeVersion6Rows)
{
    XPtr<CBoxLayout> layout = newLayout5(*project, 2, 2);
    ASSERT_TRUE(layout);
    // Cell (0, 0): two items separated by a line, a separator, a label with a line after it
    // and then a label without one.
    XPtr<kvxls::ILSRow> first = addRow(*layout, 0, 0);
    ASSERT_TRUE(itemsOf(first));
    XPtr<kvxls::ILSItem> a = addLabel(*project, *itemsOf(first), QStringLiteral("A"));
    XPtr<kvxls::ILSItem> name = addField(*project, *itemsOf(first), text);
    ASSERT_TRUE(a && name);
    lineAfter(*project, *a);
    lineAfter(*project, *name);
    addRow(*layout, 0, 0, 0);
    XPtr<kvxls::ILSRow> second = addRow(*layout, 0, 0);
    ASSERT_TRUE(itemsOf(second));
    XPtr<kvxls::ILSItem> b = addLabel(*project, *itemsOf(second), QStringLiteral("B"));
    XPtr<kvxls::ILSItem> c = addLabel(*project, *itemsOf(second), QStringLiteral("C"));
    ASSERT_TRUE(b && c);
    // Cell (0, 1): a picture alone, above two empty rows of its column.
    XPtr<kvxls::ILSRow> photoRow = addRow(*layout, 0, 1);
    ASSERT_TRUE(addField(*project, *itemsOf(photoRow), picture));
    // The header: two rows on the left, one on the right; the footer one on the left and
    // two on the right.
    for (const char16_t *label : {u"H1", u"H2"})
        addLabel(*project, *itemsOf(addRow(*layout, -2, 0)), QString::fromUtf16(label));
    addLabel(*project, *itemsOf(addRow(*layout, -2, 1)), QStringLiteral("H3"));
    addLabel(*project, *itemsOf(addRow(*layout, -1, 0)), QStringLiteral("F1"));
    for (const char16_t *label : {u"F2", u"F3"})
        addLabel(*project, *itemsOf(addRow(*layout, -1, 1)), QString::fromUtf16(label));
    ASSERT_EQ(describe5(*layout), "body 2x2\n"
                                  "H {L:H1 / L:H2} {L:H3}\n"
                                  "B0 {L:A| F:Surname| / -- / L:B L:C} {F:Photo}\n"
                                  "B1 {} {}\n"
                                  "F {L:F1} {L:F2 / L:F3}\n");

    XPtr<kvxl6::ILSBoxLayout> converted = to6(*layout);
    ASSERT_TRUE(converted);
    // Grid row 0 takes the two items rows of its tallest cell, the empty grid row one; a line
    // becomes a right border of its item and a left border of the next one in its row only.
    EXPECT_EQ(describe6(*converted), "header 2 footer 2 body 3x2\n"
                                     "H0 [L:H1] []\n"
                                     "H1 [L:H2] [L:H3]\n"
                                     "B0 [L:A<3> F:Surname<13>] [F:Photo]x3,1\n"
                                     "B1 [L:B L:C] []\n"
                                     "B2 [] []\n"
                                     "F0 [L:F1] [L:F2]\n"
                                     "F1 [] [L:F3]\n");
    XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::AllMembers);
    ASSERT_TRUE(converted->GetStyle(&style));
    EXPECT_DOUBLE_EQ(style.m_margins.left, 0.05);
    EXPECT_DOUBLE_EQ(style.m_margins.top, 0.04);
    EXPECT_DOUBLE_EQ(style.m_margins.right, 0.03);
    EXPECT_DOUBLE_EQ(style.m_margins.bottom, 0.02);
}

// A picture spans down only over empty cells: one above a cell holding anything keeps its
// span, and one in the last body row has nothing to span.
TEST_F(BoxLayoutConversion, APictureSpansOnlyTheEmptyCellsBelowIt)
{
    // A layout shows each field once: one picture field per place.
    std::vector<XObj *> photos;
    for (const char16_t *name : {u"P1", u"P2", u"P3", u"P4"})
        photos.push_back(newField(name, 0x105));
    XPtr<CBoxLayout> layout = newLayout5(*project, 3, 2);
    ASSERT_TRUE(layout);
    addField(*project, *itemsOf(addRow(*layout, 0, 0)), photos[0]);
    addLabel(*project, *itemsOf(addRow(*layout, 1, 0)), QStringLiteral("below"));
    addField(*project, *itemsOf(addRow(*layout, 1, 1)), photos[1]);
    addField(*project, *itemsOf(addRow(*layout, 2, 0)), photos[2]);
    // A picture that shares its cell with a label does not span either.
    XPtr<kvxls::ILSRow> shared = addRow(*layout, 0, 1);
    addField(*project, *itemsOf(shared), photos[3]);
    addLabel(*project, *itemsOf(shared), QStringLiteral("with"));
    XPtr<kvxl6::ILSBoxLayout> converted = to6(*layout);
    ASSERT_TRUE(converted);
    EXPECT_EQ(describe6(*converted), "header 0 footer 0 body 3x2\n"
                                     "B0 [F:P1] [F:P4 L:with]\n"
                                     "B1 [L:below] [F:P2]x2,1\n"
                                     "B2 [F:P3] []\n");
}

TEST_F(BoxLayoutConversion, PictureOptionsBecomeTheItemsImageStyle)
{
    XPtr<CBoxLayout> layout = newLayout5(*project, 1, 1);
    ASSERT_TRUE(layout);
    XPtr<kvxls::ILSItem> photo = addField(*project, *itemsOf(addRow(*layout, 0, 0)), picture);
    ASSERT_TRUE(photo);
    struct Case
    {
        std::uint32_t options;
        std::int32_t sizeMode;
        std::uint8_t keepAspect;
    };
    // Alignment code 6 with size mode 1 and the aspect kept; then the aspect let go in size
    // mode 0, and 0x800 (no picture option of an item) set besides.
    for (const Case &one : {Case{0x206, ismAutoFrame, 1}, Case{0x906, ismAutoScale, 0}}) {
        XPropAuto<CLSItemStyleProp> style(CLSItemStyle::mValue | CLSItemStyle::mSize |
                                          CLSItemStyle::mOptionD);
        style.m_options = one.options | lioOptionD;
        style.m_size = CDSize{1.5, 0.75};
        project->ExecuteCommand(XCommand::ForValue(objOf(photo.Get()), &style));
        XPtr<kvxl6::ILSBoxLayout> converted = to6(*layout);
        XPtr<kvxl6::ILSCell> cell;
        XPtr<kvxl6::ILSItem> item;
        ASSERT_TRUE(converted->GetCell(0, 0, &cell) && cell->GetItem(0, &item) && item);
        XPropAuto<CImageStyleProp> image(CZtImageStyle::AllMembers);
        ASSERT_TRUE(item->GetImageStyle(image));
        SCOPED_TRACE(one.options);
        EXPECT_EQ(image.m_sizeMode, one.sizeMode);
        if (one.sizeMode == ismAutoFrame) {
            EXPECT_DOUBLE_EQ(image.m_scale.cx, 1.5);
            EXPECT_DOUBLE_EQ(image.m_scale.cy, 0.75);
        } else {
            EXPECT_DOUBLE_EQ(image.m_rect.right, 1.5);
            EXPECT_DOUBLE_EQ(image.m_rect.bottom, 0.75);
        }
        EXPECT_EQ(image.m_keepAspect, one.keepAspect);
        EXPECT_EQ(image.m_alignment, 6);
        EXPECT_EQ(image.m_secondFlag, 1) << "never the item's own option";
        XPropAuto<CL6ItemStyleProp> options(CL6ItemStyle::AllMembers);
        ASSERT_TRUE(item->GetStyle(&options));
        EXPECT_EQ(options.m_options & 0x7000u, 0x1000u) << "the shared item options";
    }
}

// Version 6 to 5: every non-empty cell of an area is one items row of the area's cell; spans
// are not carried, nested layouts are dropped, a picture becomes a label and option 0x2000
// becomes 0x1000.
TEST_F(BoxLayoutConversion, CellsBecomeItemsRowsOfTheCellAtTheirPlace)
{
    XPtr<CBoxLayout> layout = newLayout5(*project, 2, 1);
    ASSERT_TRUE(layout);
    for (const char16_t *label : {u"H1", u"H2", u"H3"})
        addLabel(*project, *itemsOf(addRow(*layout, -2, 0)), QString::fromUtf16(label));
    addField(*project, *itemsOf(addRow(*layout, 0, 0)), picture);
    addLabel(*project, *itemsOf(addRow(*layout, 1, 0)), QStringLiteral("body"));
    XPtr<kvxl6::ILSBoxLayout> version6 = to6(*layout);
    ASSERT_TRUE(version6);
    // The version-6 layout is edited as its editor would: the middle header row emptied, a
    // nested layout and a picture put beside the body label, option 0x2000 given to it.
    XPtr<kvxl6::ILSCell> middle;
    ASSERT_TRUE(version6->GetCell(1, -4, &middle) && middle->RemoveItemAt(0));
    XPtr<kvxl6::ILSCell> body;
    ASSERT_TRUE(version6->GetCell(1, 0, &body) && body);
    XPtr<kvxl6::ILSItem> label;
    ASSERT_TRUE(body->GetItem(0, &label) && label);
    for (int key : {CL6Root::subBoxKey, CL6Root::pictureKey}) {
        XPtr<kvxl6::ILSItem> entry;
        XPtr<kvxl6::ILSItem> placed;
        ASSERT_TRUE(version6->GetItemByKey(key, &entry) && entry);
        ASSERT_TRUE(body->InsertItem(itemCount6(*body), entry.Get(), &placed) && placed) << key;
    }
    XPropAuto<CL6ItemStyleProp> shows(CL6ItemStyle::mOption2);
    shows.SetOption2(true);
    ASSERT_TRUE(label->SetStyle(&shows));
    ASSERT_EQ(describe6(*version6), "header 3 footer 0 body 2x1\n"
                                    "H0 [L:H1] []\n"
                                    "H1 [] []\n"
                                    "H2 [L:H3] []\n"
                                    "B0 [F:Photo]\n"
                                    "B1 [L:body S:<1234> L:]\n");

    XPtr<CBoxLayout> back = to5(*version6);
    ASSERT_TRUE(back);
    EXPECT_EQ(describe5(*back), "body 2x1\n"
                                "H {L:H1 / L:H3} {}\n"
                                "B0 {F:Photo}\n"
                                "B1 {L:body L:}\n"
                                "F {} {}\n");
    XPtr<kvxls::ILSCell> cell;
    XPtr<kvxls::ILSRow> row;
    XPtr<kvxls::ILSItem> item;
    ASSERT_TRUE(back->GetCell(1, 0, &cell) && cell->GetRow(0, &row) && itemsOf(row));
    ASSERT_TRUE(itemsOf(row)->GetItem(0, &item) && item);
    XPropAuto<CLSItemStyleProp> style(CLSItemStyle::AllMembers);
    ASSERT_TRUE(item->GetItemStyle(style));
    EXPECT_EQ(style.m_options & (lioOptionC | lioOptionD), std::uint32_t(lioOptionD));
}

// A version-5 cell that holds one items row without items takes the items into that row.
TEST_F(BoxLayoutConversion, AnEmptyItemsRowIsFilledRatherThanAddedTo)
{
    XPtr<CBoxLayout> source = newLayout5(*project, 1, 1);
    addLabel(*project, *itemsOf(addRow(*source, 0, 0)), QStringLiteral("only"));
    XPtr<kvxl6::ILSBoxLayout> version6 = to6(*source);
    XPtr<CBoxLayout> target = newLayout5(*project, 1, 1);
    ASSERT_TRUE(itemsOf(addRow(*target, 0, 0)));
    ConvertLayout6to5(version6.Get(), target.Get());
    EXPECT_EQ(describe5(*target), "body 1x1\nH {} {}\nB0 {L:only}\nF {} {}\n");
}

TEST_F(BoxLayoutConversion, NothingHappensWithoutBothLayouts)
{
    XPtr<CBoxLayout> layout = newLayout5(*project, 1, 1);
    XPtr<kvxl6::ILSBoxLayout> version6 = newLayout6(*project);
    ConvertLayout5to6(nullptr, version6.Get());
    ConvertLayout5to6(layout.Get(), nullptr);
    ConvertLayout6to5(nullptr, layout.Get());
    ConvertLayout6to5(version6.Get(), nullptr);
    EXPECT_EQ(describe5(*layout), "body 1x1\nH {} {}\nB0 {}\nF {} {}\n");
    EXPECT_EQ(describe6(*version6).rfind("header 0 footer 0", 0), 0u);
}

} // namespace kvx::test::BoxLayoutConversionTest
