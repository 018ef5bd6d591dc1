// The fields' roles: names unified as the detection compares them (also through a translation
// whose "Job Title" stands for the title field), the map a stored mapping gives (only what it
// maps, read from a block of any length), and the map detected from schemas and names on a
// generated organisation whose boxes show their fields.
#include "NamedField.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "CriteriaTestChart.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::IdentifyFieldsTest {

using namespace nmIdentifyFields;

TEST(IdentifyFieldNames, NamesUnifyAsTheDetectionComparesThem)
{
    const struct
    {
        const char *input;
        const char *unified;
    } rows[] = {
        {"E-Mail Address", "EMAIL"}, {"Employee_ID", "EMPLOYEEID"}, {"Job Title", "JOBTITLE"},
        {"E_mail", "EMAIL"},         {"e-mail", "EMAIL"},           {"Cost  Center", "COSTCENTER"},
    };
    for (const auto &row : rows) {
        QString s = QString::fromUtf8(row.input);
        UnifyString(s);
        EXPECT_EQ(s, QString::fromUtf8(row.unified)) << row.input;
    }
    EXPECT_EQ(GetIdentifyFieldName(2), QStringLiteral("Job Title"));
    EXPECT_EQ(GetIdentifyFieldName(27), QStringLiteral("Retirement Band"));
    EXPECT_TRUE(GetIdentifyFieldName(28).isEmpty());
    EXPECT_EQ(GetIdentifyFieldID(QStringLiteral("Email Address"), 0), 6);
    EXPECT_EQ(GetIdentifyFieldID(QStringLiteral("email address"), 0), 0);
    EXPECT_EQ(GetIdentifyFieldID(QStringLiteral("E_Mail"), 1), 6);
}

TEST(IdentifyFieldNames, ATranslatedJobTitleUnifiesToTheTitleText)
{
    const QString english = QStringLiteral("Name;Job Title;Employee ID;;Email Address");
    const QString translated = QStringLiteral("Nom;Intitulé du poste;Matricule;;Adresse e-mail");
    const CRoleNames names(translated, english, QStringLiteral("Titre"));
    QString jobTitle = QStringLiteral("Intitulé du poste");
    names.Unify(jobTitle);
    EXPECT_EQ(jobTitle, QStringLiteral("TITRE"));
    QString mail = QStringLiteral("Adresse e-mail");
    names.Unify(mail);
    EXPECT_EQ(mail, QStringLiteral("EMAIL"));
    EXPECT_EQ(names.Role(QStringLiteral("titre"), true), 2) << "a field named as the title";
    EXPECT_EQ(names.Name(4), QStringLiteral("Adresse e-mail")) << "empty items are skipped";
    EXPECT_EQ(names.Role(QStringLiteral("Nom"), false), 1);
}

TEST(IdentifyFieldPairs, AStoredBlockIsReadAsWholePairsOnly)
{
    const CRolePairs pairs{{1, 7}, {6, -2}, {0, -1}};
    const QByteArray bytes = WritePairs(pairs);
    ASSERT_EQ(bytes.size(), 24);
    EXPECT_EQ(bytes.left(8), QByteArray("\x01\0\0\0\x07\0\0\0", 8)) << "little-endian";
    for (int cut = 0; cut < 8; ++cut) {
        const CRolePairs read = ReadPairs(bytes.left(16 + cut));
        EXPECT_EQ(read, (CRolePairs{{1, 7}, {6, -2}})) << "a trailing part of " << cut;
    }
    EXPECT_TRUE(ReadPairs(QByteArray("\x01\0\0", 3)).empty());
}

class IdentifyFieldMap : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(chart.built); }
    CFieldDef *Field(const QString &name)
    {
        for (CFieldDef *field : generator->Fields().Fields())
            if (field->NameText() == name)
                return field;
        return nullptr;
    }
    CFieldDef *AddField(const QString &name, std::int32_t schema)
    {
        return kvx::test::MakeNamedField(*project.Get(), name, schema);
    }
    /// The project keeps `bytes` as its stored mapping (the Field Mapping command's write).
    void Store(const QByteArray &bytes)
    {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mIdentifyingFields);
        style.m_identifyingFields.SetBytes(std::uint32_t(bytes.size()), bytes.constData());
        ASSERT_EQ(project->ExecuteCommand(XCommand(static_cast<XObj *>(project.Get()), &style)),
                  0);
        ASSERT_EQ(StoredPairs(project.Get()).size(), std::size_t(bytes.size() / 8));
    }
    CRoleMap Map()
    {
        CRoleMap map;
        GetIdentifyFieldMap(project.Get(), map, nullptr, -1);
        return map;
    }

    // A designed organisation with the criteria tests' fields besides ("Name" text, "Salary"
    // and "Unused" numbers, "Pay" money, "Hired" a date).
    CCriteriaTestChart chart;
    XPtr<CProject> &project = chart.project;
    std::unique_ptr<COrgGenerator> &generator = chart.generator;
};

TEST_F(IdentifyFieldMap, DetectionFindsRolesBySchemaAndName)
{
    CFieldDef *name = generator->Fields().Fields()[COrgFields::designedNameField];
    CFieldDef *title = generator->Fields().Fields()[COrgFields::designedTitleField];
    CFieldDef *mail = AddField(QStringLiteral("E_mail"), 0x101);
    CFieldDef *hired = AddField(QStringLiteral("Hire Date"), 0x806);
    CFieldDef *employee = AddField(QStringLiteral("Employee_ID"), 0x101);
    ASSERT_TRUE(name && title && mail && hired && employee);
    const CRoleMap map = Map();
    EXPECT_EQ(map.at(1), name->GetId()) << "the person's-name schema";
    EXPECT_EQ(map.at(2), title->GetId()) << "the title schema";
    EXPECT_EQ(map.at(3), employee->GetId()) << "the unified name EMPLOYEEID";
    EXPECT_EQ(map.at(4), hired->GetId());
    ASSERT_TRUE(map.count(6));
    EXPECT_TRUE(map.at(6) == mail->GetId() || map.at(6) == Field(QStringLiteral("E-mail"))->GetId())
        << "the first field whose name unifies to EMAIL";
    long nameField = 0, titleField = 0, idField = 0;
    GetTrackChangesFields(project.Get(), nameField, titleField, idField);
    EXPECT_EQ(nameField, name->GetId());
    EXPECT_EQ(titleField, title->GetId());
    EXPECT_EQ(idField, employee->GetId());
}

TEST_F(IdentifyFieldMap, TheKeyFieldOfTheChartsDataPlaysTheIdRoleWhenNoFieldIsNamedSo)
{
    CFieldDef *badge = AddField(QStringLiteral("Badge"), 0x101);
    ASSERT_TRUE(badge);
    const CRoleMap before = Map();
    EXPECT_TRUE(!before.count(3) || before.at(3) != badge->GetId());
    // The import stored the key field of its data as a setting of the chart.
    XVariant key;
    key.SetInt(std::int32_t(badge->GetId()));
    project->Parameters().SetParamValue(kKeyFieldSetting, -1, key);
    const CRoleMap map = Map();
    ASSERT_TRUE(map.count(3));
    EXPECT_EQ(map.at(3), badge->GetId());
    // A key field given by the caller comes first; a field named so comes before both.
    CRoleMap given;
    GetIdentifyFieldMap(project.Get(), given, nullptr, Field(QStringLiteral("Name"))->GetId());
    EXPECT_EQ(given.at(3), Field(QStringLiteral("Name"))->GetId());
    CFieldDef *employee = AddField(QStringLiteral("Employee ID"), 0x101);
    EXPECT_EQ(Map().at(3), employee->GetId());
}

TEST_F(IdentifyFieldMap, AFieldOfTheWrongKindPlaysNoRole)
{
    CFieldDef *money = Field(QStringLiteral("Salary"));
    ASSERT_TRUE(money);
    CDoingScope step(project.Get());
    XVariant text;
    text.SetText(QStringLiteral("Pay"));
    money->SetValue(text);
    auto *number = dynamic_cast<CFieldDef *>(chart.fields.at(QStringLiteral("Salary")).Get());
    ASSERT_TRUE(number);
    CCriteriaTestChart::Rename(number, QStringLiteral("Amount"));
    CFieldDef *dated = AddField(QStringLiteral("Salary"), 0x806);
    ASSERT_TRUE(dated);
    EXPECT_EQ(Map().count(19), 0u) << "a date named Salary is no salary";
    EXPECT_FALSE(IdentifyFieldAccepts(19, 0x806));
    EXPECT_TRUE(IdentifyFieldAccepts(19, 0x904));
    EXPECT_TRUE(IdentifyFieldAccepts(1, 0x904)) << "a text role takes a number";
    EXPECT_TRUE(IdentifyFieldAccepts(15, 0x105));
}

TEST_F(IdentifyFieldMap, AStoredMappingGivesOnlyWhatItMaps)
{
    CFieldDef *title = generator->Fields().Fields()[COrgFields::designedTitleField];
    CFieldDef *department = Field(QStringLiteral("Department"));
    ASSERT_TRUE(title && department);
    const struct
    {
        const char *what;
        CRolePairs stored;
        CRoleMap expected;
    } rows[] = {
        {"role 1 alone: no detection", {{1, int(title->GetId())}}, {{1, title->GetId()}}},
        {"the empty result: every role unmapped", {{0, -1}}, {}},
        {"a role outside 1 to 27 skipped", {{28, int(department->GetId())}, {-3, 0}}, {}},
        {"one field serves one role",
         {{9, int(department->GetId())}, {10, int(department->GetId())}, {6, -2}},
         {{9, department->GetId()}, {6, kUnmapped}}},
        {"a field of no such id, or of the wrong kind",
         {{1, 99999}, {4, int(department->GetId())}}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Store(WritePairs(row.stored));
        EXPECT_EQ(Map(), row.expected);
    }
    // A block from elsewhere whose length is no multiple of 8: its trailing part is ignored.
    QByteArray odd = WritePairs({{9, int(department->GetId())}});
    odd.append("\x02\0\0", 3);
    Store(odd);
    EXPECT_EQ(Map(), (CRoleMap{{9, department->GetId()}}));
}

} // namespace kvx::test::IdentifyFieldsTest
