// The values a person keeps for its fields: once nobody but the person holds them they are
// kept in its table without objects, made into value objects when asked for as objects, and
// taken back at the end of a step; reading a box's field, undo, redo, deletion, a copy and the
// stored form see the same values either way.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/PosCountContext.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "StoredTree.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::PersonValueTableTest {

XVariant textValue(const char16_t *text)
{
    XVariant value;
    value.SetText(text);
    return value;
}

class PersonValueTable : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 12);
        // Filled as an editor fills them, through value objects: what folds them into tables.
        generator->SetValuesThroughObjects(true);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        field = generator->Fields().Fields()[COrgFields::surnameField];
        fieldId = field->CDataTNamed::GetId();
        box = generator->Boxes().front();
        person = PersonOf(box);
        ASSERT_TRUE(person);
        // The build's undo records hold every value as an object until the history goes.
        writtenAsObjects = WriteStoredTree(*person);
        ASSERT_FALSE(InTable(person));
        LetHistoryGo();
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    static CPerson *PersonOf(CPosition *shown)
    {
        CRecord *record = shown ? shown->Record() : nullptr;
        XChPerson *held = record ? record->Person() : nullptr;
        return held ? ExactCast<CPerson>(held->AsDataUnknown()) : nullptr;
    }
    /// The history lets its records go; the end of the next step folds what they held.
    void LetHistoryGo()
    {
        Project().ClearHistory(true, true);
        CDoingScope step(&Project());
    }
    bool InTable(CPerson *holder) const { return holder->ValueTable().Has(fieldId); }
    /// The field as the box shows it, read in place.
    QString ShownText(CPosition *shown) const
    {
        XVariant scratch;
        const XVariant *stored = box_field_value::StoredValueOf(shown, field, scratch);
        return stored && stored->GetKind() == xvText ? stored->GetText() : QString();
    }
    static CFieldVal *ValueObject(CPerson *holder, int id, XPtr<XObj> &held)
    {
        return holder->FindChild(ciFieldVal, id, &held) && held
                   ? ExactCast<CFieldVal>(held->AsDataUnknown())
                   : nullptr;
    }
    void SetText(CPerson *holder, const char16_t *text)
    {
        CDoingScope step(&Project());
        XPtr<XObj> held;
        CFieldVal *value = ValueObject(holder, fieldId, held);
        ASSERT_TRUE(value);
        value->SetValue(textValue(text));
    }
    int UndoSteps()
    {
        XPtr<XIterator> steps;
        return Project().GetUndoSteps(&steps) && steps ? static_cast<int>(steps->xiGetSize()) : 0;
    }

    std::unique_ptr<COrgGenerator> generator;
    CFieldDef *field = nullptr;
    int fieldId = -1;
    CPosition *box = nullptr;
    CPerson *person = nullptr;
    StoredTreeNode writtenAsObjects;
};

TEST_F(PersonValueTable, EveryFilledValueGoesIntoItsPersonsTableAndIsWrittenAsBefore)
{
    std::size_t kept = 0;
    for (CPosition *each : generator->Boxes()) {
        CPerson *holder = PersonOf(each);
        ASSERT_TRUE(holder);
        EXPECT_TRUE(InTable(holder)) << "person " << holder->GetId();
        EXPECT_FALSE(ShownText(each).isEmpty()) << "read in place";
        kept += holder->ValueTable().Size();
    }
    EXPECT_EQ(kept, static_cast<std::size_t>(generator->FieldValueCount()));
    EXPECT_TRUE(InTable(person)) << "reading in place made no object";
    EXPECT_EQ(WriteStoredTree(*person), writtenAsObjects);
}

TEST_F(PersonValueTable, AValueAskedForAsAnObjectCarriesItsValueChangesNothingAndFoldsBack)
{
    const QString before = ShownText(box);
    ASSERT_EQ(UndoSteps(), 0);
    {
        XPtr<XObj> held;
        CFieldVal *value = ValueObject(person, fieldId, held);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetHolder(), person);
        EXPECT_FALSE(value->IsDeleted());
        EXPECT_EQ(value->StoredValue().GetText(), before);
        EXPECT_FALSE(InTable(person));
        EXPECT_EQ(UndoSteps(), 0) << "making the object is no step";
        EXPECT_EQ(WriteStoredTree(*person), writtenAsObjects);
        // A held object stays while the history goes.
        LetHistoryGo();
        EXPECT_FALSE(InTable(person));
        XPtr<XObj> again;
        EXPECT_EQ(ValueObject(person, fieldId, again), value);
    }
    LetHistoryGo();
    EXPECT_TRUE(InTable(person));
    EXPECT_EQ(ShownText(box), before);
    // Asked for all at once, as the person's children, every value is an object.
    const std::size_t kept = person->ValueTable().Size();
    XPtr<XIterator> values;
    person->GetFieldValues(&values);
    ASSERT_TRUE(values);
    EXPECT_EQ(static_cast<std::size_t>(values->xiGetSize()), kept);
    EXPECT_TRUE(person->ValueTable().Empty());
    EXPECT_EQ(WriteStoredTree(*person), writtenAsObjects);
}

TEST_F(PersonValueTable, AnEditIsUndoneAndRedoneExactlyAndFoldsBackOnceTheHistoryLetsItGo)
{
    const QString before = ShownText(box);
    SetText(person, u"Lovelace");
    EXPECT_FALSE(InTable(person)) << "the undo record holds the object";
    EXPECT_EQ(ShownText(box), QStringLiteral("Lovelace"));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(ShownText(box), before);
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(ShownText(box), QStringLiteral("Lovelace"));
    LetHistoryGo();
    EXPECT_TRUE(InTable(person));
    EXPECT_EQ(ShownText(box), QStringLiteral("Lovelace"));
    // A second edit from the table is undone to the value folded before it.
    SetText(person, u"Byron");
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(ShownText(box), QStringLiteral("Lovelace"));
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(ShownText(box), QStringLiteral("Byron"));
}

TEST_F(PersonValueTable, ADeletedPersonTakesItsValuesAlongAndUndoBringsThemBack)
{
    const StoredTreeNode before = WriteStoredTree(*person);
    XPtr<CDataUnknown> kept(person);
    {
        CDoingScope step(&Project());
        Project().DeleteObject(person);
    }
    EXPECT_TRUE(person->IsDeleted());
    EXPECT_TRUE(person->ValueTable().Empty()) << "its values went as objects, recorded";
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_FALSE(person->IsDeleted());
    EXPECT_EQ(WriteStoredTree(*person), before);
    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_TRUE(person->IsDeleted());
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    LetHistoryGo();
    EXPECT_TRUE(InTable(person));
    EXPECT_EQ(WriteStoredTree(*person), before);
}

TEST_F(PersonValueTable, AFormulaReadsTheValueKeptInTheTableWithoutMakingAnObject)
{
    const QString kept = ShownText(box);
    ASSERT_FALSE(kept.isEmpty());
    kvxutils::CPosCountContext context(&Project(), false);
    context.SetPosition(box, nullptr);
    XObj *asField = static_cast<XObj *>(static_cast<XChFieldDef *>(field));
    XVariant read;
    ASSERT_TRUE(context.GetFieldValue(asField, read, false));
    EXPECT_EQ(read.GetText(), kept);
    XVariant text;
    ASSERT_TRUE(context.GetFieldText(asField, text, false));
    EXPECT_EQ(text.GetText(), kept);
    EXPECT_FALSE(context.IsFieldEmpty(asField));
    EXPECT_TRUE(InTable(person)) << "reading made no object";
    // The formula reads an edit made through the object, and its undo.
    SetText(person, u"Lovelace");
    ASSERT_TRUE(context.GetFieldValue(asField, read, false));
    EXPECT_EQ(read.GetText(), QStringLiteral("Lovelace"));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    ASSERT_TRUE(context.GetFieldValue(asField, read, false));
    EXPECT_EQ(read.GetText(), kept);
}

TEST_F(PersonValueTable, AStoredPersonReadBackReadsAndWritesTheSame)
{
    XPtr<CDataUnknown> made =
        Project().CreateObject(generator->Scenario(), ciPerson, 90001, nullptr);
    auto *copy = ExactCast<CPerson>(made.Get());
    ASSERT_TRUE(copy);
    StoredTreeNode written = WriteStoredTree(*person);
    Project().BeginBatch();
    ReadStoredTree(Project(), *copy, written);
    Project().EndBatch();
    LetHistoryGo();
    EXPECT_FALSE(InTable(copy)) << "what a read fills with nothing recorded stays an object";
    XVariant scratch;
    const XVariant *read = copy->StoredValueForReading(fieldId, scratch);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetText(), ShownText(box));
    StoredTreeNode rewritten = WriteStoredTree(*copy);
    rewritten.id = written.id;
    EXPECT_EQ(rewritten.children, written.children);
}

TEST_F(PersonValueTable, ACopiedScenarioCarriesTheValuesKeptInTablesInOneUndoableStep)
{
    const StoredTreeNode before = WriteStoredTree(*person);
    XPtr<XChScenario> made;
    const int id =
        Project().Creation().NewScenario(&made, static_cast<XChScenario *>(generator->Scenario()));
    ASSERT_NE(id, -1);
    auto *copied = made ? ExactCast<CScenario>(made->AsDataUnknown()) : nullptr;
    ASSERT_TRUE(copied);
    XPtr<XObj> found;
    ASSERT_TRUE(copied->FindChild(ciPerson, person->GetId(), &found));
    auto *copy = found ? ExactCast<CPerson>(found->AsDataUnknown()) : nullptr;
    ASSERT_TRUE(copy);
    StoredTreeNode written = WriteStoredTree(*copy);
    written.id = before.id;
    EXPECT_EQ(written.children, before.children);
    EXPECT_TRUE(InTable(person)) << "the copy made no object of the source";
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_TRUE(copy->IsDeleted());
}

} // namespace kvx::test::PersonValueTableTest
