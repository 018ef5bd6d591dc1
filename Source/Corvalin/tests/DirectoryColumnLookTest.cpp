// The look a directory column starts with (the project's default column, its field's formats,
// the smaller text of the built-in persons list) and its change of form when its field stops
// being a picture field, undone as one step.

#include "AnnotationTestSupport.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

namespace kvx::test::DirectoryColumnLookTest {

namespace {

constexpr std::int32_t pictureSchema = 0xC05;
constexpr std::int32_t textSchema = 0x20101;

class DirectoryColumnLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The project's defaults: a heading look, and the looks of text and picture fields.
        seed(-1, {28});
        seed(CDefaultsStore::CategoryOf(textSchema), {4, 5});
        seed(CDefaultsStore::CategoryOf(pictureSchema), {6, 55});
    }
    void seed(int key, std::initializer_list<int> kinds)
    {
        XPtr<XObj> found;
        ASSERT_TRUE(project->FindChild(ciDesignMap, ciProject, &found));
        auto *map = dynamic_cast<CDesignMap *>(found->AsDataUnknown());
        ASSERT_NE(map, nullptr);
        XPtr<CDesignList> list = map->EnsureList(key);
        ASSERT_TRUE(list);
        for (const int kind : kinds)
            ASSERT_TRUE(list->EnsureItem(static_cast<EXProperty>(kind))) << kind;
    }
    CFieldDef *newField(int id, std::int32_t schema)
    {
        CFieldDef *made = nullptr;
        step([&] {
            XPtr<CDataUnknown> object =
                project->CreateObject(project.Get(), ciFieldDef, id, nullptr);
            made = dynamic_cast<CFieldDef *>(object.Get());
            if (made && schema != made->TypeWord())
                made->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        });
        return made;
    }
    CIndex *newDirectory(int id)
    {
        CIndex *made = nullptr;
        step([&] {
            XPtr<CDataUnknown> object = project->CreateObject(project.Get(), ciIndex, id, nullptr);
            made = dynamic_cast<CIndex *>(object.Get());
        });
        return made;
    }
    CIndexItem *addColumn(CIndex &directory, int fieldId)
    {
        step([&] { directory.AddField(nullptr, fieldId, nullptr); });
        return directory.ColumnOf(fieldId);
    }
    template <class Change> void step(Change change)
    {
        project->OpenStep(0, 0, true);
        change();
        project->CloseStep(0, false);
    }
    /// The text style of kind `kind` the object gives, or null.
    static XPtr<XProperty> textOf(CDataUnknown &object, int kind)
    {
        XPtr<XProperty> property;
        if (!XCreateProp(&property, static_cast<EXProperty>(kind)))
            return {};
        property->SetMembers(CTextStyle::AllMembers);
        if (!object.GetProp(property.Get(), false))
            return {};
        return property;
    }

    XPtr<CProject> project = AnnotationProject();
};

} // namespace

TEST_F(DirectoryColumnLook, ANewColumnShowsItsFieldsFormats)
{
    CFieldDef *text = newField(11, textSchema);
    CFieldDef *picture = newField(12, pictureSchema);
    CIndex *directory = newDirectory(30);
    ASSERT_TRUE(text && picture && directory);

    CIndexItem *textColumn = addColumn(*directory, 11);
    ASSERT_NE(textColumn, nullptr);
    ASSERT_NE(text->FormatReference(0), nullptr);
    EXPECT_EQ(textColumn->FormatAt(CIndexItem::tagValueFont), text->FormatReference(0));
    EXPECT_EQ(textColumn->FormatAt(CIndexItem::tagValueText), text->FormatReference(1));
    EXPECT_EQ(textColumn->FormatAt(CIndexItem::tagTextValueShadow), text->FormatReference(2));
    EXPECT_FALSE(textColumn->IsPictureColumn());

    CIndexItem *pictureColumn = addColumn(*directory, 12);
    ASSERT_NE(pictureColumn, nullptr);
    EXPECT_TRUE(pictureColumn->IsPictureColumn());
    EXPECT_EQ(pictureColumn->FormatAt(CIndexItem::tagPicture), picture->FormatObject());
    EXPECT_EQ(pictureColumn->FormatAt(CIndexItem::tagPictureBackground),
              picture->FormatReference(0));
    EXPECT_EQ(pictureColumn->FormatAt(CIndexItem::tagPictureFrame), picture->FormatReference(1));
    EXPECT_FALSE(pictureColumn->GetProp(textOf(*textColumn, 4).Get(), false))
        << "a picture column has no value text";
}

TEST_F(DirectoryColumnLook, ANewColumnTakesItsFieldCategorysItemLookLast)
{
    CFieldDef *text = newField(11, textSchema);
    ASSERT_TRUE(text && text->FormatReference(2));
    CDataUnknown *categoryShadow = text->FormatReference(2);
    // The field keeps no value shadow of its own.
    const std::int32_t none = -1;
    step([&] { text->SetFieldValue(CFieldDef::tagTextShadow, &none, 0); });
    ASSERT_EQ(text->FormatReference(2), nullptr);

    CIndex *directory = newDirectory(30);
    CIndexItem *column = addColumn(*directory, 11);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->FormatAt(CIndexItem::tagTextValueShadow), categoryShadow)
        << "the category's item look is applied after the field's formats";
}

TEST_F(DirectoryColumnLook, ANewColumnTakesTheProjectsDefaultHeading)
{
    XPtr<XProperty> heading = textOf(*project, 28);
    ASSERT_TRUE(heading);
    ASSERT_TRUE(newField(11, textSchema));
    CIndex *directory = newDirectory(30);
    CIndexItem *column = addColumn(*directory, 11);
    ASSERT_NE(column, nullptr);
    XPtr<XProperty> columnHeading = textOf(*column, 28);
    ASSERT_TRUE(columnHeading);
    auto *expected = dynamic_cast<CTextStyle *>(heading.Get());
    auto *actual = dynamic_cast<CTextStyle *>(columnHeading.Get());
    ASSERT_TRUE(expected && actual);
    EXPECT_EQ(actual->FaceName(), expected->FaceName());
    EXPECT_EQ(actual->m_font.lfHeight, expected->m_font.lfHeight);
}

TEST_F(DirectoryColumnLook, ANewColumnTakesTheProjectsDefaultBackgroundsInOneKeptStep)
{
    ASSERT_TRUE(newField(11, textSchema));
    CIndex *directory = newDirectory(30);
    CIndexItem *column = addColumn(*directory, 11);
    ASSERT_NE(column, nullptr) << "the step that adds the column is kept";
    EXPECT_EQ(project->GetResult(), 0);
    for (const int tag : {CIndexItem::tagFirstBackground, CIndexItem::tagSecondBackground}) {
        CDataUnknown *background = column->FormatAt(tag);
        ASSERT_NE(background, nullptr) << tag;
        EXPECT_EQ(background->GetClassId(), fciBckFmt) << tag;
    }
}

TEST_F(DirectoryColumnLook, TheBuiltInPersonsListWritesSmallVerdana)
{
    ASSERT_TRUE(newField(11, textSchema));
    XPtr<XObj> found;
    ASSERT_TRUE(project->FindChild(ciIndex, -2, &found));
    auto *list = dynamic_cast<CIndex *>(found.Get());
    ASSERT_NE(list, nullptr);
    CIndexItem *column = list->ColumnOf(11);
    if (!column)
        column = addColumn(*list, 11);
    ASSERT_NE(column, nullptr);
    for (const int kind : {28, 4}) {
        XPtr<XProperty> look = textOf(*column, kind);
        auto *style = dynamic_cast<CTextStyle *>(look.Get());
        ASSERT_NE(style, nullptr) << kind;
        EXPECT_EQ(style->FaceName(), QStringLiteral("Verdana")) << kind;
        EXPECT_EQ(style->m_font.lfHeight, -9) << kind;
    }
}

TEST_F(DirectoryColumnLook, AColumnWhoseFieldStopsHoldingPicturesWritesTextAndUndoTurnsItBack)
{
    CFieldDef *field = newField(12, pictureSchema);
    CIndex *directory = newDirectory(30);
    CIndexItem *column = addColumn(*directory, 12);
    ASSERT_TRUE(field && column && column->IsPictureColumn());
    CDataUnknown *frame = column->FormatAt(CIndexItem::tagPictureFrame);

    const std::int32_t text = textSchema;
    step([&] { field->SetFieldValue(CFieldDef::tagSchema, &text, 0); });
    EXPECT_FALSE(column->IsPictureColumn());
    EXPECT_EQ(column->FormatAt(CIndexItem::tagValueFont), field->FormatReference(0));
    EXPECT_EQ(column->FormatAt(CIndexItem::tagValueText), field->FormatReference(1));
    EXPECT_EQ(column->FormatAt(CIndexItem::tagTextValueShadow), field->FormatReference(2));

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_TRUE(column->IsPictureColumn());
    EXPECT_EQ(column->FormatAt(CIndexItem::tagPictureFrame), frame);
}

} // namespace kvx::test::DirectoryColumnLookTest
