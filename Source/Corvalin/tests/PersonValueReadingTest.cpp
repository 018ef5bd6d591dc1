// Persons' values read from the object stream: with nothing recorded they go straight into the
// persons' tables, without a value object each, and write the same bytes again; a value's
// records give the value they give its object (the same conversions, the same damaged records
// refused), and a value a table cannot keep (a link) becomes the person's own object.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/Project.h"
#include "ObjectStreamBytes.h"
#include "ObjectStreamFixture.h"
#include "OrgFields.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test::PersonValueReadingTest {

using object_stream::Host;
using object_stream::NameChartsAndSubCharts;
using object_stream::NewProject;

/// A generated organisation with named charts, and the ids of the generator's fields.
struct Organisation
{
    Organisation(Host &host, int boxes)
        : project(NewProject(host, true))
    {
        if (!project)
            return;
        COrgGenerator generator(*project, boxes);
        built = generator.Build() == COrgGenerator::EBuild::Built;
        for (CFieldDef *field : generator.Fields().Fields())
            fieldIds.push_back(field->CDataTNamed::GetId());
        NameChartsAndSubCharts(*project);
    }
    XPtr<CProject> project;
    bool built = false;
    std::vector<int> fieldIds; ///< by COrgFields' index
};

QByteArray written(CProject &project)
{
    return object_stream::WrittenStream(project);
}

std::vector<CPerson *> personsOf(CProject &project)
{
    std::vector<CPerson *> persons;
    for (const XPtr<CDataUnknown> &scenario : ChildObjectsOf(&project, ciScenario)) {
        for (const XPtr<CDataUnknown> &person : ChildObjectsOf(scenario.Get(), ciPerson)) {
            if (auto *own = ExactCast<CPerson>(person.Get()))
                persons.push_back(own);
        }
    }
    return persons;
}

std::vector<int> personFieldIds(CProject &project)
{
    std::vector<int> ids;
    for (const XPtr<CDataUnknown> &object : ChildObjectsOf(&project, ciFieldDef)) {
        auto *fieldDef = ExactCast<CFieldDef>(object.Get());
        if (fieldDef && fieldDef->GetKind() == 1)
            ids.push_back(fieldDef->CDataTNamed::GetId());
    }
    return ids;
}

/// How many of the person fields `person` keeps in its table, and how many it keeps at all
/// (in the table or as an object, never both).
std::pair<int, int> keptInTable(CPerson &person, const std::vector<int> &fieldIds)
{
    int inTable = 0;
    int kept = 0;
    for (int id : fieldIds) {
        inTable += person.ValueTable().Has(id) ? 1 : 0;
        kept += person.KeepsValueOf(id) ? 1 : 0;
    }
    return {inTable, kept};
}

/// The first of `persons` that keeps a value of `fieldId`.
CPerson *keeping(const std::vector<CPerson *> &persons, int fieldId)
{
    for (CPerson *person : persons) {
        if (person->KeepsValueOf(fieldId))
            return person;
    }
    return nullptr;
}

/// The person of `project` with the id of `like`.
CPerson *samePerson(CProject &project, CPerson &like)
{
    for (CPerson *person : personsOf(project)) {
        if (person->GetId() == like.GetId())
            return person;
    }
    return nullptr;
}

TEST(PersonValueReading, AReadFilesPersonsValuesInTheirTablesAndWritesTheSameBytes)
{
    Host host;
    Organisation organisation(host, 60);
    ASSERT_TRUE(organisation.built);
    CProject &source = *organisation.project;
    const QByteArray bytes = written(source);

    XPtr<CProject> read = NewProject(host, false);
    ASSERT_TRUE(read);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, bytes), 0);
    const std::vector<int> fieldIds = personFieldIds(*read);
    ASSERT_GE(fieldIds.size(), std::size_t(COrgFields::fieldCount));
    const std::vector<CPerson *> persons = personsOf(*read);
    ASSERT_FALSE(persons.empty());
    for (CPerson *person : persons) {
        const auto [inTable, kept] = keptInTable(*person, fieldIds);
        EXPECT_GE(kept, COrgFields::fewestValues) << "person " << person->GetId();
        EXPECT_EQ(inTable, kept) << "person " << person->GetId()
                                 << ": every value in the table, no object";
    }
    EXPECT_EQ(written(*read), bytes) << "what was read writes the same bytes";
    const std::vector<std::string> differences = CProjectComparer::Differences(source, *read);
    EXPECT_TRUE(differences.empty()) << differences.front();

}

/// Where the table of `person` keeps the long text of `fieldId` (null for none).
const char16_t *longTextUnits(const CPerson &person, int fieldId)
{
    const CBoxValueTable &table = person.ValueTable();
    for (std::size_t at = 0; at < table.Size(); ++at) {
        if (table.IdAt(at) != fieldId)
            continue;
        CBoxValueTable::View view;
        table.StoredAt(at, view);
        return view.kind == xvText && view.length > CBoxValueTable::entryTextUnits ? view.units
                                                                                   : nullptr;
    }
    return nullptr;
}

QString tableText(const CPerson &person, int fieldId)
{
    XVariant value;
    return person.ValueTable().Read(fieldId, value) && value.GetKind() == xvText ? value.GetText()
                                                                                 : QString();
}

TEST(PersonValueReading, PersonsReadInARowWithAnEqualLongTextShareItsBlock)
{
    Host host;
    Organisation organisation(host, 12);
    ASSERT_TRUE(organisation.built);
    CProject &source = *organisation.project;
    const int fieldId = organisation.fieldIds.at(std::size_t(COrgFields::departmentField));
    const std::vector<CPerson *> persons = personsOf(source);
    const std::vector<QString> texts{
        QStringLiteral("Research and development"),
        QStringLiteral("Research and development"),
        QStringLiteral("Research and development"),
        QStringLiteral("Sales and marketing"),
        QStringLiteral("Sales"),
        QStringLiteral("Sales and marketing"),
    };
    ASSERT_GE(persons.size(), texts.size());
    {
        CDoingScope step(&source);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            XVariant value;
            value.SetText(texts[i]);
            ASSERT_NE(persons[i]->SetValueOf(fieldId, value), CPerson::ESetValue::NoField);
        }
    }
    const QByteArray bytes = written(source);

    XPtr<CProject> read = NewProject(host, false);
    ASSERT_TRUE(read);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, bytes), 0);
    std::vector<CPerson *> readPersons;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        readPersons.push_back(samePerson(*read, *persons[i]));
        ASSERT_TRUE(readPersons.back());
        EXPECT_EQ(tableText(*readPersons.back(), fieldId), texts[i]) << "person " << i;
    }
    const char16_t *first = longTextUnits(*readPersons[0], fieldId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(longTextUnits(*readPersons[1], fieldId), first);
    EXPECT_EQ(longTextUnits(*readPersons[2], fieldId), first);
    EXPECT_NE(longTextUnits(*readPersons[3], fieldId), first) << "another text, another block";
    EXPECT_EQ(longTextUnits(*readPersons[4], fieldId), nullptr) << "kept in its entry";
    EXPECT_NE(longTextUnits(*readPersons[5], fieldId), nullptr);

    // An edit of one of the sharers leaves the others' text as it was.
    {
        CDoingScope step(read.Get());
        XVariant value;
        value.SetText(QStringLiteral("Finance and control"));
        readPersons[1]->SetValueOf(fieldId, value);
    }
    read->ClearHistory(true, true);
    EXPECT_EQ(tableText(*readPersons[0], fieldId), texts[0]);
    EXPECT_EQ(tableText(*readPersons[2], fieldId), texts[2]);
    XVariant scratch;
    const XVariant *edited = readPersons[1]->StoredValueForReading(fieldId, scratch);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetText(), QStringLiteral("Finance and control"));
}

TEST(PersonValueReading, OnlyAReadThatRecordsNothingFilesValuesWithoutObjects)
{
    Host host;
    Organisation organisation(host, 12);
    ASSERT_TRUE(organisation.built);
    XPtr<CProject> read = NewProject(host, false);
    ASSERT_TRUE(read);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, written(*organisation.project)), 0);
    const int fieldId = organisation.fieldIds.at(std::size_t(COrgFields::surnameField));
    CPerson *person = keeping(personsOf(*read), fieldId);
    ASSERT_TRUE(person && person->ValueTable().Has(fieldId));
    XVariant kept;
    ASSERT_TRUE(person->ValueTable().Read(fieldId, kept));

    XVariant current;
    EXPECT_FALSE(person->ReadsValueIntoTable(fieldId, current))
        << "outside a batch every change is recorded: the value is made as an object";
    read->BeginBatch();
    EXPECT_TRUE(person->ReadsValueIntoTable(fieldId, current));
    EXPECT_TRUE(current == kept) << "the reader starts from the value kept";
    XPtr<XObj> held;
    ASSERT_TRUE(person->FindChild(ciFieldVal, fieldId, &held) && held);
    EXPECT_FALSE(person->ReadsValueIntoTable(fieldId, current))
        << "a value out as an object takes its records itself";
    read->EndBatch();
}

TEST(PersonValueReading, AWholeProjectCopiedKeepsPersonsValuesInTablesAsTheSourceDoes)
{
    Host host;
    Organisation organisation(host, 60);
    ASSERT_TRUE(organisation.built);
    CProject &source = *organisation.project;
    const std::vector<int> fieldIds = personFieldIds(source);
    for (CPerson *person : personsOf(source)) {
        const auto [inTable, kept] = keptInTable(*person, fieldIds);
        ASSERT_EQ(inTable, kept) << "the generator fills the tables";
    }
    XProject *made = nullptr;
    ASSERT_EQ(XCopyProject(&made, &source), 0);
    XPtr<CProject> copy;
    copy.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(copy);
    const std::vector<CPerson *> persons = personsOf(*copy);
    ASSERT_EQ(persons.size(), personsOf(source).size());
    for (CPerson *person : persons) {
        const auto [inTable, kept] = keptInTable(*person, fieldIds);
        EXPECT_GE(kept, COrgFields::fewestValues) << "person " << person->GetId();
        EXPECT_EQ(inTable, kept) << "person " << person->GetId() << ": copied table to table";
    }
    // The same values, field by field (the copy draws key numbers of its own, so its project
    // record differs from the source's).
    int compared = 0;
    for (CPerson *person : persons) {
        CPerson *original = samePerson(source, *person);
        ASSERT_TRUE(original);
        for (int id : fieldIds) {
            ASSERT_EQ(person->KeepsValueOf(id), original->KeepsValueOf(id));
            if (!original->KeepsValueOf(id))
                continue;
            XVariant scratchCopy;
            XVariant scratchSource;
            const XVariant *copied = person->StoredValueForReading(id, scratchCopy);
            const XVariant *kept = original->StoredValueForReading(id, scratchSource);
            ASSERT_TRUE(copied && kept);
            EXPECT_TRUE(*copied == *kept) << "person " << person->GetId() << ", field " << id;
            ++compared;
        }
    }
    EXPECT_GT(compared, int(persons.size()) * COrgFields::fewestValues - 1);
}

struct Record
{
    int tag;
    QByteArray data; ///< empty: no data
    int count;
};

Record unitsRecord(int tag, const char16_t *text, int count = -2)
{
    const QString units = QString::fromUtf16(text);
    return {tag,
            QByteArray(reinterpret_cast<const char *>(units.utf16()),
                       units.size() * qsizetype(sizeof(char16_t))),
            count == -2 ? int(units.size()) : count};
}

Record textRecord(const char16_t *text, int count = -2)
{
    return unitsRecord(CFieldVal::tagText, text, count);
}

template <class T>
Record scalarRecord(int tag, T value)
{
    return {tag, QByteArray(reinterpret_cast<const char *>(&value), sizeof value), 0};
}

struct Case
{
    const char *what;
    int fieldIndex; ///< into COrgFields' fields
    std::vector<Record> records;
    bool keptInTable; ///< where the reader keeps the value that results
};

/// Reads one value record of `person`'s field `fieldId` with `records` into `project`, in a
/// batch, as the decoder hands a stream's records to the load storage.
void readValueRecord(CProject &project, CPerson &person, int fieldId,
                     const std::vector<Record> &records)
{
    project.BeginBatch();
    {
        XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new QY5::CLoadStorage(&project));
        storage->BeginObject(ciProject, 0, true);
        storage->BeginObject(ciScenario, person.GetHolder()->GetId(), true);
        storage->BeginObject(ciPerson, person.GetId(), true);
        storage->BeginObject(ciFieldVal, fieldId, true);
        for (const Record &record : records)
            storage->WriteField(record.tag, record.data.isEmpty() ? nullptr : record.data.constData(),
                                record.count);
        storage->EndObject(ciFieldVal, fieldId, true);
        storage->EndObject(ciPerson, person.GetId(), true);
        storage->EndObject(ciScenario, person.GetHolder()->GetId(), true);
        storage->EndObject(ciProject, 0, true);
    }
    project.EndBatch();
}

TEST(PersonValueReading, AValuesRecordsGiveTheValueTheyGiveItsObject)
{
    Host host;
    Organisation organisation(host, 12);
    ASSERT_TRUE(organisation.built);
    const QByteArray bytes = written(*organisation.project);
    const double date = 45000.0;
    const Case cases[] = {
        {"a text", COrgFields::surnameField, {textRecord(u"Wolters")}, true},
        {"a text with a tab", COrgFields::surnameField, {textRecord(u"Wol\tters")}, true},
        {"a blank text clears", COrgFields::surnameField, {textRecord(u"   ")}, true},
        {"a text, then the clear record", COrgFields::surnameField,
         {textRecord(u"Wolters"), {CFieldVal::tagClear, QByteArray(), 0}}, true},
        {"a long text", COrgFields::surnameField, {textRecord(u"Wolters-Brandenburg")}, true},
        {"two texts: the second is kept", COrgFields::surnameField,
         {textRecord(u"Wolters"), textRecord(u"Brandt-Meyerhof")}, true},
        {"a text, then a blank text", COrgFields::surnameField,
         {textRecord(u"Wolters-Brandenburg"), textRecord(u" \t ")}, true},
        {"a text, then money", COrgFields::salaryField,
         {textRecord(u"Wolters-Brandenburg"), scalarRecord(CFieldVal::tagMoney, std::int64_t(5))},
         true},
        {"a text, then a damaged record", COrgFields::surnameField,
         {textRecord(u"Wolters-Brandenburg"), {CFieldVal::tagMoney, QByteArray(), 0}}, true},
        {"money", COrgFields::salaryField,
         {scalarRecord(CFieldVal::tagMoney, std::int64_t(123456789))}, true},
        {"a number on a text field", COrgFields::departmentField,
         {scalarRecord(CFieldVal::tagNumber, date)}, true},
        {"money without its data is refused", COrgFields::salaryField,
         {{CFieldVal::tagMoney, QByteArray(), 0}}, true},
        {"a text of a negative count is refused", COrgFields::surnameField,
         {textRecord(u"Wolters", -1)}, true},
        {"a text and a link", COrgFields::surnameField,
         {textRecord(u"Wolters"), unitsRecord(CFieldVal::tagLink, u"https://example.org/w")},
         false},
        {"a long text and a link", COrgFields::surnameField,
         {textRecord(u"Wolters-Brandenburg"),
          unitsRecord(CFieldVal::tagLink, u"https://example.org/w")},
         false},
    };
    for (const Case &one : cases) {
        SCOPED_TRACE(one.what);
        // Two projects read from the same bytes; in the second the person's value of the field
        // is out as an object, so the records go to that object, as every value's once did.
        XPtr<CProject> tables = NewProject(host, false);
        XPtr<CProject> objects = NewProject(host, false);
        ASSERT_TRUE(tables && objects);
        ASSERT_EQ(object_stream::ReadStreamInto(*tables, bytes), 0);
        ASSERT_EQ(object_stream::ReadStreamInto(*objects, bytes), 0);
        const int fieldId = organisation.fieldIds.at(std::size_t(one.fieldIndex));
        CPerson *inTables = keeping(personsOf(*tables), fieldId);
        ASSERT_TRUE(inTables);
        CPerson *withObject = samePerson(*objects, *inTables);
        ASSERT_TRUE(withObject);
        ASSERT_TRUE(inTables->ValueTable().Has(fieldId));
        XPtr<XObj> held;
        ASSERT_TRUE(withObject->FindChild(ciFieldVal, fieldId, &held) && held);
        ASSERT_FALSE(withObject->ValueTable().Has(fieldId));

        readValueRecord(*tables, *inTables, fieldId, one.records);
        readValueRecord(*objects, *withObject, fieldId, one.records);

        EXPECT_EQ(inTables->ValueTable().Has(fieldId), one.keptInTable);
        XVariant scratchTables;
        XVariant scratchObjects;
        const XVariant *fromTable = inTables->StoredValueForReading(fieldId, scratchTables);
        const XVariant *fromObject = withObject->StoredValueForReading(fieldId, scratchObjects);
        ASSERT_TRUE(fromTable && fromObject);
        EXPECT_TRUE(*fromTable == *fromObject)
            << "kinds " << fromTable->GetKind() << " and " << fromObject->GetKind();
        EXPECT_EQ(written(*tables), written(*objects)) << "both write the same bytes";
    }
}

XVariant textOf(const QString &text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

TEST(PersonValueReading, AValueWithALinkBecomesThePersonsOwnObject)
{
    Host host;
    Organisation organisation(host, 12);
    ASSERT_TRUE(organisation.built);
    const QByteArray bytes = written(*organisation.project);
    XPtr<CProject> read = NewProject(host, false);
    ASSERT_TRUE(read);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, bytes), 0);
    const int fieldId = organisation.fieldIds.at(std::size_t(COrgFields::surnameField));
    CPerson *person = keeping(personsOf(*read), fieldId);
    ASSERT_TRUE(person && person->ValueTable().Has(fieldId));

    readValueRecord(*read, *person, fieldId,
                    {textRecord(u"Wolters"), unitsRecord(CFieldVal::tagLink, u"https://example.org/w")});

    EXPECT_FALSE(person->ValueTable().Has(fieldId)) << "a link is kept by an object alone";
    ASSERT_TRUE(person->KeepsValueOf(fieldId));
    XPtr<XObj> object;
    ASSERT_TRUE(person->FindChild(ciFieldVal, fieldId, &object) && object);
    auto *value = ExactCast<CFieldVal>(object->AsDataUnknown());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetHolder(), person);
    EXPECT_TRUE(value->StoredValue().GetKind() == xvText &&
                value->StoredValue().GetText() == QStringLiteral("Wolters"))
        << "the object takes what was read before the link";
    ASSERT_TRUE(value->Link());
    EXPECT_EQ(*value->Link(), QStringLiteral("https://example.org/w"));
    // The object that took over from the passing value records its changes as any other.
    {
        CDoingScope step(read.Get());
        value->SetValue(textOf(QStringLiteral("Brandt")));
    }
    EXPECT_EQ(value->StoredValue().GetText(), QStringLiteral("Brandt"));
    ASSERT_EQ(read->UndoRedo(-1), 0);
    EXPECT_EQ(value->StoredValue().GetText(), QStringLiteral("Wolters"));
}


/// The text `person` keeps for `fieldId` (from its table or its object), empty for none.
QString keptText(CPerson &person, int fieldId)
{
    XVariant scratch;
    const XVariant *kept = person.StoredValueForReading(fieldId, scratch);
    return kept && kept->GetKind() == xvText ? kept->GetText() : QString();
}

// Values filed through the passing values of a read and of a copy are the persons' own: an
// edit of each is one recorded step, and undo gives the filed value back.
TEST(PersonValueReading, ValuesFiledThroughPassingValuesAreEditedAndUndoneAsAnyOther)
{
    Host host;
    Organisation organisation(host, 24);
    ASSERT_TRUE(organisation.built);
    const int fieldId = organisation.fieldIds.at(std::size_t(COrgFields::surnameField));
    XPtr<CProject> read = NewProject(host, false);
    ASSERT_TRUE(read);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, written(*organisation.project)), 0);
    XProject *made = nullptr;
    ASSERT_EQ(XCopyProject(&made, organisation.project.Get()), 0);
    XPtr<CProject> copy;
    copy.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(copy);
    for (CProject *project : {read.Get(), copy.Get()}) {
        const std::vector<CPerson *> persons = personsOf(*project);
        ASSERT_GE(persons.size(), 2u);
        for (CPerson *person : {persons.front(), persons.back()}) {
            ASSERT_TRUE(person->ValueTable().Has(fieldId)) << "filed in the table";
            const QString filed = keptText(*person, fieldId);
            ASSERT_FALSE(filed.isEmpty());
            XPtr<XObj> held;
            ASSERT_TRUE(person->FindChild(ciFieldVal, fieldId, &held) && held);
            auto *value = ExactCast<CFieldVal>(held->AsDataUnknown());
            ASSERT_TRUE(value);
            {
                CDoingScope step(project);
                value->SetValue(textOf(QStringLiteral("Lindqvist")));
            }
            EXPECT_EQ(keptText(*person, fieldId), QStringLiteral("Lindqvist"));
            ASSERT_EQ(project->UndoRedo(-1), 0);
            EXPECT_EQ(keptText(*person, fieldId), filed) << "person " << person->GetId();
            ASSERT_EQ(project->UndoRedo(1), 0);
            EXPECT_EQ(keptText(*person, fieldId), QStringLiteral("Lindqvist"));
        }
    }
}

} // namespace kvx::test::PersonValueReadingTest
