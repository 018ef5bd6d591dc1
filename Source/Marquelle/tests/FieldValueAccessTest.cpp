// What the section writers ask of a field's value, over a generated organisation: the display
// text on one line and in a code page, the link address and the link option, picture fields
// and the picture a box's field shows.
#include "ZtmlTestSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Marquelle/Writer/FieldValueAccess.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace FieldValueAccessTest {

/// A generated organisation in its own project.
struct Org
{
    Org()
        : project(kvx::CProject::MakeProject())
    {
        attached = project->Attach();
        org = std::make_unique<kvx::test::COrgGenerator>(*project, 30);
        built = org->Build() == kvx::test::COrgGenerator::EBuild::Built;
        project->ClearHistory(true, true);
    }
    ~Org() { project->ClearHistory(true, true); }

    /// The first box's value of field `index` of the generated fields.
    kvx::CFieldVal *Value(int index, kvx::CPosition *box = nullptr)
    {
        return kvx::box_field_value::ValueOf(box ? box : org->Boxes().front(),
                                             org->Fields().Fields()[size_t(index)]);
    }
    /// A new field definition of `schema`, made by the user's edit.
    kvx::XChFieldDef *NewField(std::int32_t schema)
    {
        kvx::XPtr<kvx::XChFieldDef> made;
        if (project->NewFieldDef(&made, -1) == -1 || !made)
            return nullptr;
        kvx::XPropAuto<kvx::CFieldDefStyleProp> style(kvx::CFieldDefStyle::mSchema);
        style.m_schema = schema;
        project->ExecuteCommand(kvx::XCommand(static_cast<kvx::XObj *>(made.Get()), &style));
        return made.Get(); // held by the project
    }
    int SetText(kvx::CFieldVal *value, const QString &text)
    {
        return project->ExecuteCommand(
            kvx::XCommand::ForText(static_cast<kvx::XObj *>(value), text));
    }

    kvx::XPtr<kvx::CProject> project;
    std::unique_ptr<kvx::test::COrgGenerator> org;
    bool attached = false;
    bool built = false;
};

TEST(FieldValueAccess, TheDisplayTextOnOneLineAndInACodePage)
{
    Org org;
    ASSERT_TRUE(org.attached && org.built);
    kvx::CFieldVal *department = org.Value(kvx::test::COrgFields::departmentField);
    ASSERT_NE(department, nullptr);
    struct Row
    {
        const char *text;
        bool removeLineBreaks;
        const char *shown;
    };
    const Row rows[] = {
        {"a\r\nb", true, "a b"},     {"a\r\nb", false, "a\r\nb"}, {"\r\nab", true, "ab"},
        {"ab\r\n", true, "ab "},     {"a\n\r\nb", true, "a b"},   {"", true, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_EQ(org.SetText(department, QString::fromUtf8(row.text)), 0);
        kvx::XVariant shown;
        ASSERT_TRUE(ZT4::GetValueText(department, shown, row.removeLineBreaks));
        ASSERT_EQ(shown.GetKind(), kvx::xvText);
        EXPECT_EQ(shown.GetText(), QString::fromUtf8(row.shown));
        EXPECT_EQ(ZT4::GetValueTextBytes(department, row.removeLineBreaks, 1252),
                  QByteArray(row.shown));
    }
    ASSERT_EQ(org.SetText(department, QString::fromUtf8("Ελ\r\nλ")), 0);
    EXPECT_EQ(ZT4::GetValueTextBytes(department, true, 1253), QByteArray("\xC5\xEB \xEB"));
    EXPECT_EQ(ZT4::GetValueTextBytes(department, false, 1253), QByteArray("\xC5\xEB\r\n\xEB"));

    // A money value is shown as text in its formats; a person without one shows nothing.
    int shownMoney = 0;
    int noMoney = 0;
    for (kvx::CPosition *box : org.org->Boxes()) {
        kvx::CFieldVal *salary = org.Value(kvx::test::COrgFields::salaryField, box);
        ASSERT_NE(salary, nullptr);
        kvx::XVariant held;
        ZT4::FetchObjectValueOf(salary, held);
        kvx::XVariant shown;
        ASSERT_TRUE(ZT4::GetValueText(salary, shown, true));
        ASSERT_EQ(shown.GetKind(), kvx::xvText);
        if (held.GetKind() == kvx::xvMoney) {
            EXPECT_FALSE(shown.GetText().isEmpty());
            ++shownMoney;
        } else {
            EXPECT_TRUE(shown.GetText().isEmpty());
            ++noMoney;
        }
    }
    EXPECT_GT(shownMoney, 0);
    EXPECT_GT(noMoney, 0);
    kvx::XVariant none;
    EXPECT_FALSE(ZT4::GetValueText(nullptr, none, true));
    EXPECT_TRUE(ZT4::GetValueTextBytes(nullptr, true, 1252).isEmpty());
}

TEST(FieldValueAccess, LinkFieldsAndLinkAddresses)
{
    Org org;
    ASSERT_TRUE(org.attached && org.built);
    kvx::XChFieldDef *homepage = org.NewField(0x101);
    ASSERT_NE(homepage, nullptr);
    EXPECT_FALSE(ZT4::IsLinkField(homepage));
    kvx::XPropAuto<kvx::CFieldDefStyleProp> linked(kvx::CFieldDefStyle::mLink);
    linked.m_flags = kvx::CFieldDefStyle::flagOf(kvx::CFieldDefStyle::mLink);
    ASSERT_EQ(org.project->ExecuteCommand(
                  kvx::XCommand(static_cast<kvx::XObj *>(homepage), &linked)),
              0);
    EXPECT_TRUE(ZT4::IsLinkField(homepage));
    EXPECT_FALSE(ZT4::IsLinkField(org.org->Fields().Fields()[0]));
    EXPECT_FALSE(ZT4::IsLinkField(nullptr));

    kvx::CFieldVal *value = kvx::box_field_value::ValueOf(org.org->Boxes().front(), homepage);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(ZT4::GetLinkAddressBytes(value, 1252).isEmpty());
    kvx::XPropAuto<kvx::CFieldValStyleProp> target(kvx::CFieldValStyle::mLink);
    target.m_link.SetText(QString::fromUtf8("http://intranet/Ελ"));
    ASSERT_EQ(org.project->ExecuteCommand(
                  kvx::XCommand::ForValue(static_cast<kvx::XObj *>(value), &target)),
              0);
    EXPECT_EQ(ZT4::GetLinkAddressBytes(value, 1253), QByteArray("http://intranet/\xC5\xEB"));
    EXPECT_TRUE(ZT4::GetLinkAddressBytes(nullptr, 1252).isEmpty());
}

QByteArray BmpBytes()
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

/// The box's field object of `definition`.
kvx::XPtr<kvx::XChField> FieldOf(kvx::CPosition *box, kvx::XChFieldDef *definition)
{
    kvx::XPtr<kvx::XObj> found;
    kvx::XPtr<kvx::XChField> field;
    if (box->FindField(int(definition->GetId()), &found))
        kvx::QueryFrom(found.Get(), &field);
    return field;
}

TEST(FieldValueAccess, PictureFieldsAndThePictureABoxShows)
{
    Org org;
    ASSERT_TRUE(org.attached && org.built);
    kvx::XChFieldDef *photo = org.NewField(0x105);
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(ZT4::IsPictureField(photo));
    EXPECT_FALSE(ZT4::IsPictureField(org.org->Fields().Fields()[0]));
    EXPECT_FALSE(ZT4::IsPictureField(nullptr));
    for (auto [word, set] : {std::pair{0x10000, true}, {0x10105, true}, {0x30101, true},
                             {0x105, false}, {0xFFFF, false}, {0x20101, false}})
        EXPECT_EQ(ZT4::TestTypeBit16(word), set) << std::hex << word;

    kvx::CPosition *box = org.org->Boxes().front();
    const kvx::XPtr<kvx::XChField> field = FieldOf(box, photo);
    ASSERT_TRUE(field);
    kvx::XPtr<kvxpu::IPUPicture> shown;
    const bool before = ZT4::GetPictureOf(field.Get(), shown);
    EXPECT_EQ(before, bool(shown));

    const QByteArray bmp = BmpBytes();
    kvx::XPtr<kvxpu::IPUPicture> picture;
    ASSERT_TRUE(org.project->Pictures().GetPictureForData(&picture, 1, std::uint32_t(bmp.size()),
                                                          bmp.constData(), QString()));
    kvx::XVariant value;
    value.SetObject(static_cast<kvx::XObj *>(picture.Get()));
    kvx::CFieldVal *target = kvx::box_field_value::ValueOf(box, photo);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(org.project->ExecuteCommand(
                  kvx::XCommand::ForVariant(static_cast<kvx::XObj *>(target), value)),
              0);
    ASSERT_TRUE(ZT4::GetPictureOf(field.Get(), shown));
    EXPECT_EQ(shown.Get(), picture.Get());

    // A text field shows no picture, and the pointer is emptied.
    const kvx::XPtr<kvx::XChField> text =
        FieldOf(box, org.org->Fields().Fields()[kvx::test::COrgFields::departmentField]);
    ASSERT_TRUE(text);
    EXPECT_FALSE(ZT4::GetPictureOf(text.Get(), shown));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(ZT4::GetPictureOf(nullptr, shown));
}

} // namespace FieldValueAccessTest
