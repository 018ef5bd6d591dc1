// Field definitions as the writer writes them: once each, in the order of first reference,
// with their identifier, type word and number format, and their names in the code page of the
// document's character set (the one a reader decodes field names with), whatever the names'
// own scripts.
#include "ZtmlTestSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "OrgFields.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <memory>

namespace FieldDefsTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;
using ZT4_WRITE::CFieldDefList;

/// A project with the fields of a generated organisation.
struct FieldsProject
{
    kvx::XPtr<kvx::CProject> project;
    kvx::test::COrgFields fields;
    bool made = false;

    FieldsProject()
    {
        project = kvx::CProject::MakeProject();
        project->Attach();
        kvx::CDoingScope step(project.Get());
        made = fields.Make(*project);
    }
    ~FieldsProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
    kvx::CFieldDef &Field(int index) { return *fields.Fields()[std::size_t(index)]; }
    /// The user's renaming of a field.
    bool Rename(int index, const QString &name)
    {
        return project->ExecuteCommand(kvx::XCommand::ForText(
                   static_cast<kvx::XDataUnknown *>(&Field(index)), name)) == 0;
    }
};

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

/// Collects a text look whose font has `charSet`, as a body writer would for a box's text.
void CollectLook(CBodyWriter &writer, std::uint8_t charSet, int size)
{
    kvx::CTextStyle text(kvx::CTextStyle::AllMembers);
    text.m_font.lfCharSet = charSet;
    text.m_font.lfHeight = size;
    writer.CollectTextInfo(text, kvx::CShadowStyle(kvx::CShadowStyle::AllMembers), false);
}

TEST(FieldDefs, TheTypeWordsOfEveryTypeCode)
{
    struct Row
    {
        std::int32_t code;
        bool link;
        const char *word;
    };
    const Row rows[] = {
        {0x101, false, "text"},    {0x20101, false, "text"},  {0x201, false, "zip"},
        {0x301, false, "text"},    {0x401, false, "phone"},   {0x501, false, "ssn"},
        {0x601, false, "title"},   {0x702, false, "name"},    {0x806, false, "text"},
        {0x904, false, "amount"},  {0xA03, false, "amount"},  {0x20B03, false, "amount"},
        {0xC05, false, "photo"},   {0x10904, false, "amount"}, {0x11103, false, "amount"},
        {0x105, false, "photo"},   {0x105, true, "photo"},
        {0x10101, false, "text"},  {0x7777, false, "text"},   {0x101, true, "link"},
        {0xA03, true, "link"},     {0xC05, true, "photo"},
        // Money and numbers of any other sub-type are amounts too.
        {0x203, false, "amount"},  {0x104, false, "amount"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(CFieldDefList::TypeWord(row.code, row.link), QLatin1String(row.word));
    }
    EXPECT_EQ(CFieldDefList::Reference(7), QLatin1String("FldDef_7"));
    EXPECT_EQ(CFieldDefList::Reference(-1), QLatin1String("FldDef_-1"));
}

TEST(FieldDefs, EachDefinitionIsWrittenOnceInTheOrderOfFirstReference)
{
    FieldsProject fields;
    ASSERT_TRUE(fields.made);
    CBodyWriter writer(fields.project.Get());
    const int order[] = {kvx::test::COrgFields::salaryField, 1, 7, kvx::test::COrgFields::salaryField,
                         1, 0, 7};
    std::vector<QString> references;
    for (int index : order)
        references.push_back(writer.ReferFieldDef(fields.Field(index)));
    EXPECT_EQ(references[0], references[3]);
    EXPECT_EQ(references[1], references[4]);
    EXPECT_EQ(writer.FieldDefs().Size(), 4u);
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    const std::unique_ptr<zt::platform::XmlDocument> document =
        zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    ZT4::CReadContext context(*document);
    const std::vector<_xmlNode *> items = document->select("/ztml:chart/ztml:fieldDefs/ztml:fieldDef");
    ASSERT_EQ(items.size(), 4u);
    const int distinct[] = {kvx::test::COrgFields::salaryField, 1, 7, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        kvx::CFieldDef &field = fields.Field(distinct[i]);
        SCOPED_TRACE(distinct[i]);
        EXPECT_EQ(context.AttrText(items[i], "@id"), CFieldDefList::Reference(std::int32_t(field.GetId())));
        EXPECT_EQ(context.AttrText(items[i], "@uid"), QString::number(field.GetId()));
        EXPECT_EQ(context.AttrText(items[i], "@type"),
                  CFieldDefList::TypeWord(field.TypeWord(), false));
        const int base = field.FieldType();
        const bool numeric =
            base == kvx::CFieldValueText::ftMoney || base == kvx::CFieldValueText::ftAmount;
        EXPECT_EQ(context.AttrText(items[i], "@valueInfoRef").startsWith(QLatin1String("AmountInfo_")),
                  numeric);
        EXPECT_EQ(context.AttrText(items[i], "@filter"), QLatin1String("A85"));
    }
    // The money field's number format is in the amounts list.
    EXPECT_EQ(context.AttrText(nullptr, "/ztml:chart/ztml:styles/ztml:amounts/ztml:amountInfo[1]/@id"),
              context.AttrText(items[0], "@valueInfoRef"));
}

TEST(FieldDefs, NamesAreWrittenInTheCodePageOfTheDocumentsCharacterSet)
{
    struct Row
    {
        std::uint8_t charSet; ///< the font of most text looks
        const char *name;
    };
    const Row rows[] = {
        {161, "Μισθός"},
        {204, "Зарплата"},
        {238, "Mzda č. 2"},
        // Characters both code pages hold, at other places in each: the name's own script
        // would choose the Western page, and a reader of this Cyrillic document would
        // decode it into other characters.
        {204, "Plan € 2027 – Q1"},
        {0, "Salary ]] bonus"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FieldsProject fields;
        ASSERT_TRUE(fields.made);
        const QString name = QString::fromUtf8(row.name);
        ASSERT_TRUE(fields.Rename(3, name));
        CBodyWriter writer(fields.project.Get());
        // Two looks in the document's set and one in another.
        CollectLook(writer, row.charSet, 10);
        CollectLook(writer, row.charSet, 12);
        CollectLook(writer, 0, 14);
        writer.ReferFieldDef(fields.Field(3));
        EXPECT_EQ(CFieldDefList::DocumentCharSet(writer.Texts()), std::int32_t(row.charSet));
        const QByteArray bytes = WrittenBytes(writer);
        ASSERT_FALSE(bytes.isEmpty());
        const std::unique_ptr<zt::platform::XmlDocument> document =
            zt::platform::XmlDocument::parse(bytes);
        ASSERT_TRUE(document);
        ZT4::CReadContext context(*document);
        QString read;
        context.ReadAttrText(nullptr, "/ztml:chart/ztml:fieldDefs/ztml:fieldDef", read,
                             ZT4::CharsetToCodePage(row.charSet));
        EXPECT_EQ(read, name);
    }
}

TEST(FieldDefs, TheDocumentCharacterSetIsTheMostCommonOneAndTheSmallestOnATie)
{
    struct Row
    {
        std::vector<std::uint8_t> looks;
        std::int32_t expected;
    };
    const Row rows[] = {
        {{}, 0},
        {{0, 0}, 0},
        {{204, 0, 0, 0}, 204},
        {{204, 161, 161}, 161},
        {{204, 161}, 161},
        {{238, 204, 238, 204}, 204},
    };
    FieldsProject fields;
    ASSERT_TRUE(fields.made);
    for (const Row &row : rows) {
        CBodyWriter writer(fields.project.Get());
        int size = 8;
        for (std::uint8_t charSet : row.looks)
            CollectLook(writer, charSet, size++);
        EXPECT_EQ(CFieldDefList::DocumentCharSet(writer.Texts()), row.expected);
    }
}

TEST(FieldDefs, NamesTheDocumentsCodePageCannotHoldAreListedBeforeTheSave)
{
    struct Row
    {
        std::uint8_t charSet; ///< the font of the text looks
        const char *name;
        bool listed;
    };
    const Row rows[] = {
        {0, "Μισθός", true},        {161, "Μισθός", false},   {204, "Зарплата", false},
        {0, "Зарплата", true},      {238, "Mzda č. 2", false}, {0, "Mzda č. 2", true},
        {0, "Plan € 2027", false}, {161, "Зарплата", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FieldsProject fields;
        ASSERT_TRUE(fields.made);
        ASSERT_TRUE(fields.Rename(3, QString::fromUtf8(row.name)));
        CBodyWriter writer(fields.project.Get());
        CollectLook(writer, row.charSet, 10);
        writer.ReferFieldDef(fields.Field(0));
        writer.ReferFieldDef(fields.Field(3));
        ASSERT_TRUE(writer.Run());
        const std::vector<kvx::XObj *> unheld = writer.UnheldObjects();
        if (row.listed) {
            ASSERT_EQ(unheld.size(), 1u);
            EXPECT_EQ(kvx::CFieldDef::Of(unheld[0]), &fields.Field(3));
        } else {
            EXPECT_TRUE(unheld.empty());
        }
    }
}

} // namespace FieldDefsTest
