// The reader's own rules for the hierarchy and the people, on documents made by hand: a
// repeated identifier skips its element (a person with its values, a box with everything
// inside it), a group without boxes is dropped, an assistants group is read before its
// siblings and makes assistants, a type the reader does not know makes an ordinary box, a
// co-box with no group before it joins nothing, and a blank amount is no value.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Marquelle/Values/ValueForms.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

namespace HierarchyReadTest {

using namespace ZTML::test;

QByteArray a85(const char *text)
{
    return ZTML::CValueForms::EncodeA85(QByteArray(text));
}

QByteArray person(const char *id, const char *name, const QByteArray &amount = "blank=\"true\"")
{
    return QByteArray("<ztml:person id=\"") + id + "\"><ztml:fieldValues>"
           "<ztml:fieldTextValue fieldDefRef=\"FldDef_1\" filter=\"A85\"><![CDATA[" + a85(name) +
           "]]></ztml:fieldTextValue><ztml:fieldTextValue fieldDefRef=\"FldDef_2\" " + amount +
           "/></ztml:fieldValues></ztml:person>";
}

QByteArray box(const char *id, const char *personId, const QByteArray &inside = {},
               const QByteArray &type = {})
{
    return QByteArray("<ztml:position personRef=\"") + personId + "\" id=\"" + id + "\"" + type +
           "><ztml:boxView/>" + inside + "</ztml:position>";
}

QByteArray document(const QByteArray &company, const QByteArray &people)
{
    return QByteArray(Skeleton({}, "<ztml:company>" + company + "</ztml:company>"))
        .replace("<ztml:fieldDefs/>",
                 "<ztml:fieldDefs><ztml:fieldDef id=\"FldDef_1\" uid=\"1\" type=\"text\" "
                 "filter=\"A85\"><![CDATA[" + a85("Name") + "]]></ztml:fieldDef>"
                 "<ztml:fieldDef id=\"FldDef_2\" uid=\"2\" type=\"amount\" filter=\"A85\"><![CDATA[" +
                 a85("Grade") + "]]></ztml:fieldDef></ztml:fieldDefs>")
        .replace("<ztml:people/>", "<ztml:people>" + people + "</ztml:people>");
}

kvx::CFieldDef *fieldOf(kvx::CProject &project, long id)
{
    kvx::XPtr<kvx::XIterator> each;
    project.GetFieldDefs(&each);
    kvx::XPtr<kvx::XObj> next;
    while (each && each->Next(next) && next) {
        kvx::CFieldDef *field = kvx::CFieldDef::Of(next.Get());
        if (field && field->GetId() == id)
            return field;
    }
    return nullptr;
}

QString nameOf(kvx::CProject &project, kvx::CPosition *position)
{
    kvx::XVariant scratch;
    const kvx::XVariant *stored =
        kvx::box_field_value::StoredValueOf(position, fieldOf(project, 1), scratch);
    return stored ? stored->GetText() : QString();
}

kvx::CPosition *rootOf(kvx::CProject &project)
{
    kvx::CSubChart *subChart = ZTX::DownLevelSubChartOf(&project);
    return subChart ? subChart->GetLayoutRoot() : nullptr;
}

TEST(HierarchyRead, RepeatedIdentifiersEmptyGroupsAssistantsAndUnknownTypes)
{
    const QByteArray company = box(
        "Record_1", "person_1",
        box("Record_2", "person_2") +
            "<ztml:group id=\"Record_3\" type=\"assistants\">" + box("Record_4", "person_4") +
            "</ztml:group><ztml:group id=\"Record_5\" type=\"department\"/>" +
            box("Record_2", "person_2", box("Record_8", "person_2")) +
            box("Record_6", "person_3", {}, " type=\"whatever\""));
    const QByteArray people = person("person_1", "Anna", "amount=\"4\"") + person("person_2", "Ben") +
                              person("person_2", "Other") + person("person_3", "Dora") +
                              person("person_4", "Clara", "amount=\"2.5\"");
    const QByteArray bytes = document(company, people);
    QString lint;
    ASSERT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    kvx::CPosition *root = rootOf(*back.project);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Children().size(), 1u);
    kvx::CPosition *top = root->Children().front().Get();
    EXPECT_EQ(nameOf(*back.project, top), QStringLiteral("Anna"));
    // The assistant group first, then Ben and Dora; the repeated Record_2 and what it holds,
    // and the empty department, are not there.
    ASSERT_EQ(top->Children().size(), 3u);
    kvx::CPosition *group = top->Children()[0].Get();
    EXPECT_EQ(group->GetKind(), kvx::CPosition::pkGroupBox);
    ASSERT_EQ(group->Children().size(), 1u);
    EXPECT_EQ(group->Children()[0]->GetKind(), kvx::CPosition::pkAssistantBox);
    EXPECT_EQ(nameOf(*back.project, group->Children()[0].Get()), QStringLiteral("Clara"));
    EXPECT_EQ(nameOf(*back.project, top->Children()[1].Get()), QStringLiteral("Ben"));
    EXPECT_EQ(top->Children()[1]->GetKind(), kvx::CPosition::pkSubordinate);
    EXPECT_TRUE(top->Children()[1]->Children().empty());
    EXPECT_EQ(nameOf(*back.project, top->Children()[2].Get()), QStringLiteral("Dora"));
    EXPECT_EQ(top->Children()[2]->GetKind(), kvx::CPosition::pkSubordinate);
    // Amounts given come back; a blank one is no value (read as 0 it would show a grade
    // nobody gave).
    kvx::XVariant scratch;
    const kvx::XVariant *grade =
        kvx::box_field_value::StoredValueOf(top, fieldOf(*back.project, 2), scratch);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->GetDouble(), 4.0);
    kvx::XVariant blank;
    const kvx::XVariant *none = kvx::box_field_value::StoredValueOf(
        top->Children()[1].Get(), fieldOf(*back.project, 2), blank);
    EXPECT_TRUE(!none || none->GetKind() == kvx::xvEmpty);
}

TEST(HierarchyRead, ACoBoxWithNoGroupBeforeItJoinsNothing)
{
    const QByteArray company = box("Record_1", "person_1", {}, " type=\"cobox\"") +
                               box("Record_2", "person_2");
    const QByteArray bytes = document(company, person("person_1", "Anna") + person("person_2", "Ben"));
    ReadBack back;
    ASSERT_EQ(ReadInto(*back.project, bytes), 0);
    kvx::CPosition *root = rootOf(*back.project);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Children().size(), 1u);
    EXPECT_EQ(nameOf(*back.project, root->Children().front().Get()), QStringLiteral("Ben"));
}

// The boxes a document marks as selected become the project's pending selection: their model
// identifiers in document order, separated by ";"; a document that selects nothing leaves none.
TEST(HierarchyRead, SelectedBoxesBecomeThePendingSelection)
{
    const QByteArray selected = "<ztml:boxView selected=\"true\"/>";
    for (const bool any : {true, false}) {
        SCOPED_TRACE(any ? "two selected" : "none selected");
        QByteArray company = box("Record_1", "person_1",
                                 box("Record_2", "person_2") + box("Record_3", "person_3", box("Record_4", "person_4")));
        if (any) {
            // The second and the fourth box.
            const qsizetype second = company.indexOf("<ztml:boxView/>", company.indexOf("Record_2"));
            company.replace(second, qsizetype(qstrlen("<ztml:boxView/>")), selected);
            const qsizetype fourth = company.indexOf("<ztml:boxView/>", company.indexOf("Record_4"));
            company.replace(fourth, qsizetype(qstrlen("<ztml:boxView/>")), selected);
        }
        const QByteArray people = person("person_1", "Anna") + person("person_2", "Ben") +
                                  person("person_3", "Clara") + person("person_4", "Dora");
        const QByteArray bytes = document(company, people);
        QString lint;
        ASSERT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
        ReadBack back;
        ASSERT_EQ(ReadInto(*back.project, bytes), 0);
        kvx::CPosition *root = rootOf(*back.project);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->Children().size(), 1u);
        kvx::CPosition *top = root->Children().front().Get();
        ASSERT_EQ(top->Children().size(), 2u);
        kvx::CPosition *ben = top->Children()[0].Get();
        kvx::CPosition *clara = top->Children()[1].Get();
        ASSERT_EQ(clara->Children().size(), 1u);
        kvx::CPosition *dora = clara->Children()[0].Get();
        EXPECT_EQ(nameOf(*back.project, dora), QStringLiteral("Dora"));
        kvx::XVariant pending;
        const bool held = back.project->Parameters().GetParamValue(1273, -1, pending);
        EXPECT_EQ(held, any);
        if (any) {
            EXPECT_EQ(pending.GetText(), QString::number(ben->GetID()) + u';' + QString::number(dora->GetID()));
        }
    }
}

} // namespace HierarchyReadTest
