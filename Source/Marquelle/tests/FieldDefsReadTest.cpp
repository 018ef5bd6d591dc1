// Field definitions as the reader makes them in the project: named in the document's code
// page, typed by their type words (a field named "title" becomes a title field), formatted by
// the amounts they name, the first name field moved to the front, and the formulas of amount
// fields applied each after the formulas of the fields it uses.
#include "ZtmlTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "OrgFields.h"
#include "Platform/Xml/XmlDocument.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace FieldDefsReadTest {

using namespace ZTML::test;

/// A project read into (or generated) and torn down at the end.
struct Project
{
    kvx::XPtr<kvx::CProject> project;
    Project()
    {
        project = kvx::CProject::MakeProject();
        project->Attach();
    }
    ~Project()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
    /// The project's field definitions in its order.
    std::vector<kvx::CFieldDef *> Fields() const
    {
        std::vector<kvx::CFieldDef *> fields;
        kvx::XPtr<kvx::XIterator> iterator;
        project->GetFieldDefs(&iterator);
        kvx::XIter<kvx::XObj> walk(iterator);
        while (walk.Next())
            if (kvx::CFieldDef *field = kvx::CFieldDef::Of(walk.Current()))
                fields.push_back(field);
        return fields;
    }
    kvx::CFieldDef *Field(long id) const
    {
        for (kvx::CFieldDef *field : Fields())
            if (field->GetId() == id)
                return field;
        return nullptr;
    }
};

/// What one read of a document left: the notices, in order.
struct Read
{
    std::vector<std::pair<int, QString>> notices;
    bool parsed = false;
};

Read ReadDocument(kvx::CProject &project, const QByteArray &bytes)
{
    Read read;
    const std::unique_ptr<zt::platform::XmlDocument> document =
        zt::platform::XmlDocument::parse(bytes);
    if (!document)
        return read;
    read.parsed = true;
    ZT4::CReadContext context(*document);
    context.SetProject(&project);
    context.SetMessageSink(
        [&](int code, const QString &text) { read.notices.emplace_back(code, text); });
    kvx::CDoingScope step(&project);
    context.ReadTextLooks();
    context.ReadLinesAndBoxes();
    context.ReadBranchesAndCharts();
    context.ReadFieldDefs();
    return read;
}

QByteArray A85(const QByteArray &bytes)
{
    return ZTML::CValueForms::EncodeA85(bytes);
}

/// A fieldDef element named `name` (Latin-1 bytes; none for an empty one).
QByteArray FieldDef(const char *id, const char *uid, const char *type, const QByteArray &name,
                    const char *valueInfo = nullptr)
{
    QByteArray element = QByteArray("<ztml:fieldDef id=\"") + id + "\"";
    if (uid)
        element += QByteArray(" uid=\"") + uid + "\"";
    if (type)
        element += QByteArray(" type=\"") + type + "\"";
    if (valueInfo)
        element += QByteArray(" valueInfoRef=\"") + valueInfo + "\"";
    if (name.isEmpty())
        return element + "/>";
    return element + " filter=\"A85\"><![CDATA[" + A85(name) + "]]></ztml:fieldDef>";
}

/// A document with `fieldDefs` and `amounts` inside their sections.
QByteArray Document(const QByteArray &fieldDefs, const QByteArray &amounts = {})
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
           "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/><ztml:fieldDefs>" +
           fieldDefs +
           "</ztml:fieldDefs><ztml:hierarchy/><ztml:people/><ztml:titles/><ztml:layouts/>"
           "<ztml:styles><ztml:files/><ztml:backgrounds/><ztml:photos/><ztml:shadows/>"
           "<ztml:arrows/><ztml:lines/><ztml:boxes/><ztml:fonts/><ztml:texts/><ztml:spaces/>"
           "<ztml:branches/><ztml:prints/><ztml:charts/><ztml:amounts>" +
           amounts + "</ztml:amounts></ztml:styles></ztml:chart>\n";
}

/// An amountInfo element, money when `money`, with a formula summing field `field` over all
/// boxes (none for a negative one).
QByteArray Amount(const char *id, bool money, int field = -1)
{
    QByteArray element = QByteArray("<ztml:amountInfo id=\"") + id + "\" format=\"" +
                         (money ? "1" : "0") + "\"";
    if (field < 0)
        return element + "/>";
    QByteArray formula(5, '\0');
    formula += "@sum(all,";
    formula += '\1';
    formula += char(field);
    formula += ")";
    QByteArray text = A85(formula);
    text.replace("]]", "] ] ");
    return element + "><ztml:formula><![CDATA[" + text + "]]></ztml:formula></ztml:amountInfo>";
}

TEST(FieldDefsRead, TypeWordsAndTheTitleRule)
{
    struct Row
    {
        const char *type;
        const char *name;
        std::int32_t schema;
        bool link;
    };
    const Row rows[] = {
        {"text", "Office", 0x101, false},   {"phone", "Phone", 0x401, false},
        {"ssn", "Number", 0x501, false},    {"zip", "Zip", 0x201, false},
        {"name", "Name", 0x702, false},     {"link", "Web", 0x101, true},
        {"mail", "Mail", 0x101, true},      {"photo", "Photo", 0xC05, false},
        {"amount", "Budget", 0x904, false}, {"title", "Role", 0x601, false},
        {"Text", "Capital", 0x101, false},  {nullptr, "No type", 0x101, false},
        {"", "Empty type", 0x101, false},   {"text", "Title", 0x601, false},
        {"phone", "TITLE", 0x601, false},   {"photo", "title", 0x601, false},
        {"amount", "tItLe", 0x601, false},  {"name", "Title", 0x702, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Project project;
        const Read read =
            ReadDocument(*project.project, Document(FieldDef("FldDef_7", "7", row.type, row.name)));
        ASSERT_TRUE(read.parsed);
        kvx::CFieldDef *field = project.Field(7);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(ZT4::GetObjectName(static_cast<kvx::XDataUnknown *>(field)),
                  QString::fromLatin1(row.name));
        EXPECT_EQ(field->Schema(), row.schema);
        EXPECT_EQ((field->Flags() & 0x8) != 0, row.link);
        EXPECT_TRUE(read.notices.empty());
    }
}

TEST(FieldDefsRead, AmountsTakeTheirFormatAndMoneyMakesAMoneyField)
{
    Project project;
    const Read read = ReadDocument(
        *project.project,
        Document(FieldDef("FldDef_5", "5", "amount", "Salary", "AmountInfo_1") +
                     FieldDef("FldDef_6", "6", "amount", "Count", "AmountInfo_2") +
                     FieldDef("FldDef_8", "8", "amount", "Default"),
                 Amount("AmountInfo_1", true) + Amount("AmountInfo_2", false)));
    ASSERT_TRUE(read.parsed);
    ASSERT_NE(project.Field(5), nullptr);
    EXPECT_EQ(project.Field(5)->Schema(), 0xA03);
    ASSERT_NE(project.Field(6), nullptr);
    EXPECT_EQ(project.Field(6)->Schema(), 0x904);
    ASSERT_NE(project.Field(8), nullptr);
    EXPECT_EQ(project.Field(8)->Schema(), 0x904);
    kvx::XPropAuto<kvx::CMoneyStyleProp> money;
    EXPECT_TRUE(project.Field(5)->GetProp(&money, false));
    EXPECT_NE(money.GetMembers(), 0);
}

TEST(FieldDefsRead, ANamelessFieldIsKeptAndReportedOnceAndNothingIsLeftUnnamed)
{
    Project project;
    const Read read = ReadDocument(*project.project,
                                   Document(FieldDef("FldDef_3", "3", "text", "") +
                                            FieldDef("FldDef_4", "4", "text", "") +
                                            FieldDef("FldDef_x", nullptr, "phone", "Fresh") +
                                            FieldDef("FldDef_3", "9", "text", "Repeated id")));
    ASSERT_TRUE(read.parsed);
    ASSERT_EQ(read.notices.size(), 2u) << "one notice per nameless element";
    EXPECT_EQ(read.notices[0].first, 16);
    EXPECT_EQ(read.notices[0].second,
              QLatin1String("Your data contains a field without a name. All fields must be named."));
    EXPECT_NE(project.Field(3), nullptr);
    EXPECT_NE(project.Field(4), nullptr);
    EXPECT_EQ(project.Field(9), nullptr) << "the repeated identifier is ignored";
    // The element without "uid" gets a fresh identifier and is filled like any other.
    bool fresh = false;
    for (kvx::CFieldDef *field : project.Fields())
        if (ZT4::GetObjectName(static_cast<kvx::XDataUnknown *>(field)) == QLatin1String("Fresh")) {
            fresh = true;
            EXPECT_EQ(field->Schema(), 0x401);
        }
    EXPECT_TRUE(fresh);
}

TEST(FieldDefsRead, AReadOfTheDocumentMakesItsFieldsAndShowsTheNamelessNoticeOnce)
{
    zt::test::RecordingPrompter prompter;
    Project project;
    const QByteArray bytes = Document(FieldDef("FldDef_3", "3", "text", "") +
                                      FieldDef("FldDef_4", "4", "name", "") +
                                      FieldDef("FldDef_5", "5", "phone", "Phone"));
    ASSERT_TRUE(PassesXmllint(bytes));
    EXPECT_EQ(ReadInto(*project.project, bytes), 0);
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, ZT4::CFld::NamelessText());
    ASSERT_EQ(project.Fields().size(), 3u);
    EXPECT_EQ(project.Fields()[0]->GetId(), 4) << "the name field is moved to the front";
    ASSERT_NE(project.Field(5), nullptr);
    EXPECT_EQ(project.Field(5)->Schema(), 0x401);
}

TEST(FieldDefsRead, TheFirstNameFieldReadIsMovedToTheFront)
{
    Project project;
    // Identifier text order: FldDef_10 before FldDef_2, so "Second" is the first name read.
    const Read read = ReadDocument(*project.project,
                                   Document(FieldDef("FldDef_1", "1", "text", "Office") +
                                            FieldDef("FldDef_2", "2", "name", "First") +
                                            FieldDef("FldDef_10", "10", "name", "Second")));
    ASSERT_TRUE(read.parsed);
    const std::vector<kvx::CFieldDef *> fields = project.Fields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->GetId(), 10);
    EXPECT_EQ(fields[1]->GetId(), 1);
    EXPECT_EQ(fields[2]->GetId(), 2);
}

TEST(FieldDefsRead, FormulasComeAfterThoseTheyUseAndARingAppliesNone)
{
    Project project;
    // 20 sums 21, which sums 22 (no formula): a chain. 30 and 31 sum each other, 32 sums 30.
    const Read read = ReadDocument(
        *project.project,
        Document(FieldDef("FldDef_20", "20", "amount", "A", "AmountInfo_1") +
                     FieldDef("FldDef_21", "21", "amount", "B", "AmountInfo_2") +
                     FieldDef("FldDef_22", "22", "amount", "C", "AmountInfo_9") +
                     FieldDef("FldDef_30", "30", "amount", "D", "AmountInfo_3") +
                     FieldDef("FldDef_31", "31", "amount", "E", "AmountInfo_4") +
                     FieldDef("FldDef_32", "32", "amount", "F", "AmountInfo_5"),
                 Amount("AmountInfo_1", false, 21) + Amount("AmountInfo_2", false, 22) +
                     Amount("AmountInfo_3", false, 31) + Amount("AmountInfo_4", false, 30) +
                     Amount("AmountInfo_5", false, 30) + Amount("AmountInfo_9", false)));
    ASSERT_TRUE(read.parsed);
    const std::int32_t sum = kvx::ThreeLetterCode("sum");
    struct Row
    {
        long id;
        std::int32_t function;
    };
    const Row rows[] = {{20, sum}, {21, sum}, {22, 0}, {30, 0}, {31, 0}, {32, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        kvx::CFieldDef *field = project.Field(row.id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->FormulaFunction(), row.function);
    }
}

/// A project with the fields of a generated organisation.
struct OrgProject : Project
{
    kvx::test::COrgFields fields;
    bool made = false;
    OrgProject()
    {
        kvx::CDoingScope step(project.Get());
        made = fields.Make(*project);
    }
};

TEST(FieldDefsRead, EveryFieldOfAGeneratedOrganisationComesBackInItsDocumentsScript)
{
    struct Row
    {
        std::uint8_t charSet;
        const char *name;
    };
    const Row rows[] = {
        {161, "Μισθός"}, {204, "Зарплата"}, {238, "Mzda č. 2"}, {0, "Salary ]] bonus"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        OrgProject original;
        ASSERT_TRUE(original.made);
        const QString name = QString::fromUtf8(row.name);
        kvx::CFieldDef &renamed = *original.fields.Fields()[3];
        ASSERT_EQ(original.project->ExecuteCommand(kvx::XCommand::ForText(
                      static_cast<kvx::XDataUnknown *>(&renamed), name)),
                  0);
        ZT4::CBodyWriter writer(original.project.Get());
        for (int size : {10, 12}) {
            kvx::CTextStyle text(kvx::CTextStyle::AllMembers);
            text.m_font.lfCharSet = row.charSet;
            text.m_font.lfHeight = size;
            writer.CollectTextInfo(text, kvx::CShadowStyle(kvx::CShadowStyle::AllMembers), false);
        }
        for (kvx::CFieldDef *field : original.fields.Fields())
            writer.ReferFieldDef(*field);
        ASSERT_TRUE(writer.Run());
        const QByteArray bytes = writer.TakeDocument()->save("windows-1252");
        QString lint;
        EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();

        Project copy;
        ASSERT_TRUE(ReadDocument(*copy.project, bytes).parsed);
        for (kvx::CFieldDef *field : original.fields.Fields()) {
            SCOPED_TRACE(field->GetId());
            kvx::CFieldDef *read = copy.Field(field->GetId());
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ZT4::GetObjectName(static_cast<kvx::XDataUnknown *>(read)),
                      ZT4::GetObjectName(static_cast<kvx::XDataUnknown *>(field)));
            // The type the written word stands for (a word the reader knows for every type
            // the document has one for), money by its format; a field named "title" that is no
            // name field is a title field.
            const QString word = ZT4_WRITE::CFieldDefList::TypeWord(
                field->Schema(), (field->Flags() & 0x8) != 0 && field->FieldType() != 5);
            const std::pair<const char *, std::int32_t> words[] = {
                {"phone", 0x401}, {"ssn", 0x501}, {"zip", 0x201}, {"name", 0x702},
                {"photo", 0xC05}, {"title", 0x601}};
            std::int32_t expected = 0x101;
            for (const auto &[text, schema] : words)
                if (word == QLatin1String(text))
                    expected = schema;
            if (word == QLatin1String("amount"))
                expected = field->FieldType() == 3 ? 0xA03 : 0x904;
            if (expected != 0x702 &&
                ZT4::GetObjectName(static_cast<kvx::XDataUnknown *>(field))
                        .compare(QLatin1String("title"), Qt::CaseInsensitive) == 0)
                expected = 0x601;
            EXPECT_EQ(read->Schema(), expected) << word.toStdString();
            EXPECT_EQ(read->Flags() & 0x8, field->Flags() & 0x8);
        }
    }
}

} // namespace FieldDefsReadTest
