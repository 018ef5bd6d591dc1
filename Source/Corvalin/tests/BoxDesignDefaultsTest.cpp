// A box's fields start with the looks its chart's box design of the box's level keeps for
// them: assistants the design of id 0, other record boxes the design of their level (15 for
// deeper ones), each chart its own. Reading a field never makes a design.

#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"
#include "Corvalin/BoxDesigns/DesignDefaultsRun.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "FieldTestSupport.h"
#include "TwoChartModel.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxDesignDefaultsTest {

class BoxDesignDefaults : public ::testing::Test
{
protected:
    BoxDesignDefaults()
    {
        model.Box(-1, 10);
        model.Box(10, 11);
        model.Box(11, 12);
        model.Step([&] { edit.AddAssistantGroup(&assistants, model.At(10), -1); });
        model.project->OpenStep(0, 0, true);
        model.project->CreateObject(model.model.hierarchy.Get(), ciRecord, 20, nullptr);
        for (std::size_t chart : {0u, 1u}) {
            CPosition *group = model.At(assistants ? assistants->GetId() : -1, chart);
            if (group)
                model.project->CreateObject(group, ciPosition, 20, nullptr);
        }
        model.project->CloseStep(0, false);
    }

    /// The list of `fieldId` in the box design `id` of the chart of that index gives text in
    /// `colour` (the design is made when the chart lacks it).
    void DesignColour(std::size_t chart, int id, std::uint32_t colour)
    {
        model.Step([&] {
            XPtr<XChBoxDesign> made;
            ASSERT_TRUE(model.charts[chart]->GetBoxDesign(id, &made));
            auto *design = dynamic_cast<CBoxDesign *>(made.Get());
            ASSERT_TRUE(design);
            XPtr<CDesignList> list = design->EnsureList(fieldId);
            ASSERT_TRUE(list);
            XPtr<CDesignItem> item = list->EnsureItem(xpTextStyle);
            ASSERT_TRUE(item && item->HeldProp());
            XPtr<XProperty> change;
            ASSERT_TRUE(item->HeldProp()->Duplicate(&change));
            auto *text = dynamic_cast<CTextStyle *>(change.Get());
            ASSERT_TRUE(text);
            text->m_color = colour;
            item->SetProp(change.Get());
        });
    }
    /// The design item of the text look of the field in the box design `id` of a chart.
    CDesignItem *DesignItem(std::size_t chart, int id)
    {
        XPtr<XObj> found;
        if (!model.charts[chart]->FindChild(ciBoxDesign, id, &found) || !found)
            return nullptr;
        auto *design = dynamic_cast<CBoxDesign *>(found->AsDataUnknown());
        XPtr<XObj> list;
        XPtr<CDesignItem> item;
        if (!design || !design->FindList(fieldId, &list) || !list)
            return nullptr;
        auto *typed = dynamic_cast<CDesignList *>(list->AsDataUnknown());
        return typed && typed->FindItem(xpTextStyle, &item) ? item.Get() : nullptr;
    }
    /// The text colour the box's field answers; -1 when it defines none.
    std::int64_t ColourOf(CPosition *box)
    {
        XPtr<XObj> found;
        if (!box || !box->FindField(fieldId, &found) || !found)
            return -1;
        auto *field = dynamic_cast<CFieldFmt *>(found->AsDataUnknown());
        CTextStyle look(CTextStyle::mColor);
        if (!field || !field->GetTextStyle(look, false) || !(look.m_members & CTextStyle::mColor))
            return -1;
        return look.m_color;
    }
    int AssistantId() const { return 20; }

    two_chart_model::TwoChartModel model;
    CHierarchyEdit edit{*model.model.hierarchy};
    XPtr<CPosition> assistants;
    CFieldDef *field = field_test_support::NewFieldDef(*model.project, 0x101);
    int fieldId = field ? field->CDataTNamed::GetId() : -1;
};

TEST_F(BoxDesignDefaults, EachBoxNamesTheDesignOfItsLevel)
{
    ASSERT_TRUE(assistants);
    for (int id = 101; id < 118; ++id) // 12 stands at level 3, so 117 at level 20
        model.Box(id == 101 ? 12 : id - 1, id);
    struct Row
    {
        const char *why;
        CPosition *box;
        int designId;
    } rows[] = {
        {"a box under the top is at level 1", model.At(10), 1},
        {"its subordinate at level 2", model.At(11), 2},
        {"the next at level 3", model.At(12), 3},
        {"boxes below level 15 share its design", model.At(117), CBoxDesignDefaults::deepestLevel},
        {"an assistant takes the design of assistants", model.At(AssistantId()),
         CBoxDesignDefaults::assistantDesignId},
        {"a group box names none", model.At(assistants->GetId()), -1},
        {"the top of a tree names none", model.Root(0), -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ASSERT_TRUE(row.box);
        EXPECT_EQ(CBoxDesignDefaults::DesignIdOf(*row.box), row.designId);
        EXPECT_EQ(CBoxDesignDefaults::RecordDesignIdOf(*row.box), row.designId)
            << "the record stands where its box does";
    }
}

TEST_F(BoxDesignDefaults, AFieldAnswersTheLookOfItsLevelsDesignInItsOwnChart)
{
    DesignColour(0, 2, 0x00aa00);
    DesignColour(1, 2, 0x0000aa);
    DesignColour(0, 1, 0x111111);
    DesignColour(0, CBoxDesignDefaults::assistantDesignId, 0x330033);
    EXPECT_EQ(ColourOf(model.At(11, 0)), 0x00aa00);
    EXPECT_EQ(ColourOf(model.At(11, 1)), 0x0000aa);
    EXPECT_EQ(ColourOf(model.At(10, 0)), 0x111111);
    EXPECT_EQ(ColourOf(model.At(AssistantId(), 0)), 0x330033);

    // The field keeps the design's own shared formats, not copies of them.
    XPtr<XObj> found;
    ASSERT_TRUE(model.At(11)->FindField(fieldId, &found) && found);
    auto *standIn = dynamic_cast<CFieldFmt *>(found->AsDataUnknown());
    CDesignItem *item = DesignItem(0, 2);
    ASSERT_TRUE(standIn && item);
    EXPECT_EQ(standIn->Format(CFieldFmt::slotSecond), item->HeldRef(0)->AsDataUnknown());
    EXPECT_EQ(standIn->Format(CFieldFmt::slotThird), item->HeldRef(1)->AsDataUnknown());
}

TEST_F(BoxDesignDefaults, APassOverManyBoxesAnswersEachLevelsDesignAndADesignChangedDuringIt)
{
    DesignColour(0, 2, 0x00aa00);
    DesignColour(1, 2, 0x0000aa);
    DesignColour(0, 1, 0x111111);
    DesignColour(0, CBoxDesignDefaults::assistantDesignId, 0x330033);
    const std::int64_t plain = ColourOf(model.At(12, 0));
    struct Row
    {
        const char *why;
        std::size_t chart;
        int record;
        std::int64_t colour;
    };
    const Row rows[] = {
        {"level 2 of the first chart", 0, 11, 0x00aa00},
        {"level 2 of the second chart", 1, 11, 0x0000aa},
        {"level 1", 0, 10, 0x111111},
        {"an assistant", 0, AssistantId(), 0x330033},
        {"level 3, whose design gives no look of its own", 0, 12, plain},
    };
    // As a layout run reads them: each chart's design and each field's formats read once.
    CDesignDefaultsRun run;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.why);
            EXPECT_EQ(ColourOf(model.At(row.record, row.chart)), row.colour) << "pass " << pass;
        }
    }
    // A design changed while the pass lasts is answered at once, and only by its boxes.
    DesignColour(0, 2, 0x445566);
    EXPECT_EQ(ColourOf(model.At(11, 0)), 0x445566);
    EXPECT_EQ(ColourOf(model.At(11, 1)), 0x0000aa);
    EXPECT_EQ(ColourOf(model.At(10, 0)), 0x111111);
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(ColourOf(model.At(11, 0)), 0x00aa00) << "and undone";
}

TEST_F(BoxDesignDefaults, APictureFieldTakesTheDesignsPictureFormatsInTheirPlaces)
{
    CFieldDef *picture = field_test_support::NewFieldDef(*model.project, 0x105);
    ASSERT_TRUE(picture);
    const int pictureId = picture->CDataTNamed::GetId();
    XPtr<CDesignItem> image;
    XPtr<CDesignItem> shadow;
    model.Step([&] {
        XPtr<XChBoxDesign> made;
        ASSERT_TRUE(model.charts[0]->GetBoxDesign(2, &made));
        XPtr<CDesignList> list = dynamic_cast<CBoxDesign *>(made.Get())->EnsureList(pictureId);
        ASSERT_TRUE(list);
        image = list->EnsureItem(xpImageStyle);
        shadow = list->EnsureItem(xpPictureShadow);
    });
    ASSERT_TRUE(image && shadow);
    XPtr<XObj> found;
    ASSERT_TRUE(model.At(11)->FindField(pictureId, &found) && found);
    auto *field = dynamic_cast<CFieldFmt *>(found->AsDataUnknown());
    ASSERT_TRUE(field && field->IsPictureField());
    const struct
    {
        CFieldFmt::ESlot slot;
        XObj *expected;
    } rows[] = {
        {CFieldFmt::slotFirst, image->HeldRef(0)},  // the picture format
        {CFieldFmt::slotSecond, image->HeldRef(1)}, // the background
        {CFieldFmt::slotThird, image->HeldRef(2)},  // the box format
        {CFieldFmt::slotFourth, shadow->HeldRef(0)},
    };
    for (const auto &row : rows) {
        ASSERT_TRUE(row.expected);
        EXPECT_EQ(field->Format(row.slot), row.expected->AsDataUnknown()) << row.slot;
    }
}

TEST_F(BoxDesignDefaults, AFormatMadeForABoxStartsWithItsLevelsLookThroughUndoAndRedo)
{
    DesignColour(0, 3, 0x123456);
    CDesignItem *item = DesignItem(0, 3);
    ASSERT_TRUE(item);
    model.Step([&] { model.project->CreateObject(model.At(12), ciFieldFmt, fieldId, nullptr); });
    XPtr<XObj> held;
    ASSERT_TRUE(model.At(12)->FindChild(ciFieldFmt, fieldId, &held) && held);
    auto *format = dynamic_cast<CFieldFmt *>(held->AsDataUnknown());
    ASSERT_TRUE(format);
    EXPECT_EQ(format->Format(CFieldFmt::slotSecond), item->HeldRef(0)->AsDataUnknown());
    EXPECT_EQ(ColourOf(model.At(12)), 0x123456);

    // Undo takes the format out whole; redo brings it back with the same looks.
    model.project->UndoRedo(-1);
    EXPECT_FALSE(model.At(12)->FindChild(ciFieldFmt, fieldId, &held));
    model.project->UndoRedo(1);
    ASSERT_TRUE(model.At(12)->FindChild(ciFieldFmt, fieldId, &held) && held);
    EXPECT_EQ(dynamic_cast<CFieldFmt *>(held->AsDataUnknown())->Format(CFieldFmt::slotSecond),
              item->HeldRef(0)->AsDataUnknown());
}

TEST_F(BoxDesignDefaults, AFieldBecomingALinkTakesTheLookOfTheDesignItsRecordGives)
{
    DesignColour(0, 2, 0x00aa00);
    model.Step([&] { model.project->CreateObject(model.At(11), ciFieldFmt, fieldId, nullptr); });
    XPtr<XObj> held;
    ASSERT_TRUE(model.At(11)->FindChild(ciFieldFmt, fieldId, &held) && held);
    auto *format = dynamic_cast<CFieldFmt *>(held->AsDataUnknown());
    ASSERT_TRUE(format);
    XPropAuto<CTextStyleProp> own(CTextStyle::mColor);
    own.m_color = 0x777777;
    model.Step([&] { format->SetProp(&own); });
    ASSERT_EQ(ColourOf(model.At(11)), 0x777777);

    model.Step([&] {
        const std::int16_t flags = CFieldVal::linkFlag;
        field->SetFieldValue(CFieldDef::tagLowFlags, &flags, 0);
        format->OnFieldFlagChanged(static_cast<XChFieldDef *>(field));
    });
    EXPECT_EQ(ColourOf(model.At(11)), 0x00aa00);
    model.project->UndoRedo(-1);
    EXPECT_EQ(ColourOf(model.At(11)), 0x777777);
}

TEST_F(BoxDesignDefaults, ReadingAFieldMakesNoDesign)
{
    model.Box(12, 101); // level 4, which no chart has a design of yet
    XPtr<XObj> design;
    ASSERT_FALSE(model.charts[0]->FindChild(ciBoxDesign, 4, &design));
    EXPECT_EQ(ColourOf(model.At(101)), ColourOf(model.At(101, 1)));
    XPtr<XObj> found;
    EXPECT_TRUE(model.At(101)->FindField(fieldId, &found) && found);
    EXPECT_FALSE(model.charts[0]->FindChild(ciBoxDesign, 4, &design));
    EXPECT_FALSE(model.charts[1]->FindChild(ciBoxDesign, 4, &design));
    EXPECT_FALSE(CBoxDesignDefaults::DesignOf(*model.At(101)));
}

} // namespace kvx::test::BoxDesignDefaultsTest
