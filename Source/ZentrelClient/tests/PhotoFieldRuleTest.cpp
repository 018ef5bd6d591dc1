// The photo manager's field rule on a designed chart, its fields added as the define-fields
// editor adds them: the name of the picture field it would add ("Photo", then "Photo1",
// "Photo2"... the first no field bears, compared exactly), and the picture field it finds.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Document/PhotoFieldRule.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test::PhotoFieldRuleTest {

class PhotoFieldRule : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }
    /// Whether a live field bears `name` (exactly).
    bool Bears(const QString &name)
    {
        CCmnFieldDefList copies(org.Model().GetProject());
        for (const auto &copy : copies.Items())
            if (copy->GetName() == name)
                return true;
        return false;
    }
    /// The user adds a field of `schema` named `name` in Define Fields.
    bool Add(const QString &name, std::int32_t schema)
    {
        CCmnFieldDefList list(org.Model().GetProject());
        list.AddNew(name, schema);
        return org.Model().ApplyFieldDefinitions(list) == EFieldDefsResult::Applied &&
               Bears(name);
    }

    CModelTestApp app;
    COrgModel org{app, 12, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
};

TEST_F(PhotoFieldRule, TheNewPictureFieldIsNamedPhotoOrPhotoWithTheFirstFreeNumber)
{
    XProject *project = org.Model().GetProject();
    ASSERT_TRUE(Bears(QStringLiteral("Photo"))) << "the designed chart has its photo field";
    const struct
    {
        const char *added;    ///< the field the user adds first (none for the first row)
        const char *expected; ///< the name the photo manager's field would get then
    } rows[] = {
        {nullptr, "Photo1"},
        {"photo1", "Photo1"}, // exact: another case does not take the name
        {"Photo2", "Photo1"}, // the first free number, not the next after the highest
        {"Photo1", "Photo3"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.added ? row.added : "nothing added");
        if (row.added) {
            ASSERT_TRUE(Add(QString::fromLatin1(row.added), CFieldDef::newSchema));
        }
        EXPECT_EQ(CPhotoFieldRule::NewFieldName(project), QString::fromLatin1(row.expected));
    }
    EXPECT_EQ(CPhotoFieldRule::NewFieldName(nullptr), QStringLiteral("Photo"));
}

TEST_F(PhotoFieldRule, APictureFieldTheUserAddedIsFoundAndTextFieldsAreNot)
{
    XProject *project = org.Model().GetProject();
    // The designed chart's own picture field is the one found first.
    CFieldDef *before = CPhotoFieldRule::PictureField(project);
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(Add(QStringLiteral("Notes"), CFieldDef::newSchema));
    EXPECT_EQ(CPhotoFieldRule::PictureField(project), before) << "a text field holds no pictures";
    // A picture field (type word 0xC05: pictures with the photo flags), as the photo manager
    // makes it.
    ASSERT_TRUE(Add(QStringLiteral("Portrait"), 0xC05));
    CFieldDef *found = CPhotoFieldRule::PictureField(project);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->FieldType(), CPhotoFieldRule::kPictureType);
    EXPECT_NE(found->GetKind(), CPhotoFieldRule::kPassedKind);
    EXPECT_EQ(found, before) << "the first picture field in the project's order";
    EXPECT_EQ(CPhotoFieldRule::PictureField(nullptr), nullptr);
}

} // namespace kvx::test::PhotoFieldRuleTest
