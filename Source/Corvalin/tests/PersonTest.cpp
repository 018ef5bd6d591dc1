// Persons: the records that name them (linked and unlinked under undo), their place in the
// staging tree of their scenario, and their one-line display name.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "RecordTreeBoard.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kvx::test::PersonTest {

using record_tree_board::Board;

class PersonTest : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    XPtr<CScenario> scenario = makeScenario();
    Board board{*project, scenario.Get()};

    XPtr<CScenario> makeScenario(int id = 7)
    {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(project.Get(), ciScenario, id, &made);
        if (made)
            project->InsertObject(made.Get());
        return XPtr<CScenario>(dynamic_cast<CScenario *>(made.Get()));
    }
    CPerson *makePerson(int id)
    {
        XPtr<CDataUnknown> made = project->CreateObject(scenario.Get(), ciPerson, id, nullptr);
        return dynamic_cast<CPerson *>(made.Get());
    }
    /// Runs `change` as one undoable step.
    void step(const std::function<void()> &change)
    {
        project->history.OpenStep(0, true);
        change();
        project->history.CloseStep(0);
    }
    void name(CRecord *record, CPerson *person)
    {
        XVariant value;
        if (person)
            value.SetObject(static_cast<XChPerson *>(person));
        record->SetValue(value);
    }
    void hang(CPerson *person, CPerson *parent)
    {
        step([&] {
            person->SetFieldValue(CPerson::stagingParentTag, static_cast<CDataUnknown *>(parent),
                                  0);
        });
    }
    static CPerson *parentOf(CPerson *person)
    {
        XPtr<XChPerson> parent;
        person->GetStagingParent(&parent);
        return dynamic_cast<CPerson *>(parent.Get());
    }
};

TEST_F(PersonTest, RecordsNamingThePersonAreLinkedAndUnlinkedUnderUndo)
{
    CPerson *person = makePerson(70);
    ASSERT_NE(person, nullptr);
    CRecord *first = board.NewRecord(nullptr);
    CRecord *second = board.NewRecord(nullptr);
    EXPECT_TRUE(person->IsOrphan(nullptr)) << "a new person";

    step([&] { name(first, person); });
    step([&] { name(second, person); });
    EXPECT_EQ(person->Records(), (std::vector<XChRecord *>{first, second}));
    EXPECT_FALSE(person->IsOrphan(nullptr));
    EXPECT_EQ(board.hierarchy->FindRecordPerson(first->GetId()), 70);

    step([&] { name(first, nullptr); });
    EXPECT_EQ(person->Records(), (std::vector<XChRecord *>{second}));
    EXPECT_EQ(board.hierarchy->FindRecordPerson(first->GetId()), -1);

    ASSERT_EQ(project->history.UndoRedo(-1), 0);
    EXPECT_EQ(person->Records(), (std::vector<XChRecord *>{second, first})) << "linked again";
    EXPECT_EQ(board.hierarchy->FindRecordPerson(first->GetId()), 70);
    ASSERT_EQ(project->history.UndoRedo(-2), 0);
    EXPECT_TRUE(person->Records().empty());
    EXPECT_TRUE(person->IsOrphan(nullptr)) << "after its records dropped it again";
    ASSERT_EQ(project->history.UndoRedo(1), 0);
    EXPECT_EQ(person->Records(), (std::vector<XChRecord *>{first}));
}

TEST_F(PersonTest, RecordLinkedTwiceStandsTwiceAndGoesAtOnce)
{
    CPerson *person = makePerson(70);
    CRecord *record = board.NewRecord(nullptr);
    person->AttachRecord(record);
    person->AttachRecord(record);
    XPtr<XIterator> records;
    person->GetRecords(&records);
    EXPECT_EQ(records->Count(), 2);
    person->DetachRecord(record);
    EXPECT_TRUE(person->Records().empty());
    EXPECT_EQ(board.hierarchy->FindRecordPerson(record->GetId()), -1);
}

TEST_F(PersonTest, StagingItemsAreKeptOnceAndPlaceThePersonInTheStagingArea)
{
    CPerson *person = makePerson(70);
    XPtr<TestNode> item = MakeNode(nullptr, 3);
    EXPECT_FALSE(person->IsInStagingArea(nullptr));
    EXPECT_TRUE(person->AttachStagingItem(item.Get()));
    EXPECT_FALSE(person->AttachStagingItem(item.Get())) << "the same item twice";
    EXPECT_EQ(person->StagingItems().size(), 1u);
    EXPECT_TRUE(person->IsInStagingArea(nullptr));
    EXPECT_FALSE(person->IsOrphan(nullptr));
    person->DetachStagingItem(item.Get());
    EXPECT_TRUE(person->IsOrphan(nullptr));
}

TEST_F(PersonTest, PlaceInAChartComesFromItsBoxesAndStagingItems)
{
    CPerson *person = makePerson(70);
    XObj *chart = static_cast<XChart *>(board.chart.Get());
    EXPECT_TRUE(person->IsOrphan(chart));
    EXPECT_FALSE(person->IsInStagingArea(chart));

    record_tree_board::BoardBox *box = board.Add(board.root, 0);
    auto *record = static_cast<CRecord *>(box->record);
    step([&] { name(record, person); });
    EXPECT_FALSE(person->IsOrphan(chart)) << "a box of the chart shows its record";

    // A chart of another scenario places nobody of this one.
    XPtr<CScenario> other = makeScenario(8);
    Board elsewhere{*project, other.Get()};
    EXPECT_TRUE(person->IsOrphan(static_cast<XChart *>(elsewhere.chart.Get())));

    step([&] { name(record, nullptr); });
    XPtr<CDataUnknown> item = MakeNode(board.hierarchy.Get(), 3);
    EXPECT_TRUE(person->AttachStagingItem(item.Get()));
    EXPECT_TRUE(person->IsInStagingArea(chart));
    EXPECT_FALSE(person->IsOrphan(chart)) << "in the chart's staging area";
    EXPECT_FALSE(person->IsInStagingArea(static_cast<XChart *>(elsewhere.chart.Get())));
    person->DetachStagingItem(item.Get());
}

TEST_F(PersonTest, StagingTreeRefusesCyclesAndMovesChildrenUpWhenAPersonIsPlaced)
{
    CPerson *a = makePerson(1);
    CPerson *b = makePerson(2);
    CPerson *c = makePerson(3);
    hang(b, a);
    hang(a, c);
    EXPECT_EQ(parentOf(b), a);
    EXPECT_EQ(parentOf(a), c);
    XPtr<XIterator> children;
    ASSERT_TRUE(c->GetStagingChildren(&children));
    EXPECT_EQ(children->Count(), 1);
    EXPECT_FALSE(b->GetStagingChildren(&children));
    EXPECT_FALSE(children);

    // A person made its own ancestor is refused, and so is a person as its own parent.
    hang(c, b);
    EXPECT_EQ(parentOf(c), nullptr);
    hang(a, a);
    EXPECT_EQ(parentOf(a), c);

    // Undo takes a parent back.
    ASSERT_EQ(project->history.UndoRedo(-1), 0);
    EXPECT_EQ(parentOf(a), nullptr);
    ASSERT_EQ(project->history.UndoRedo(1), 0);
    EXPECT_EQ(parentOf(a), c);

    // A placed person takes no staging parent.
    CRecord *record = board.NewRecord(nullptr);
    step([&] { name(record, a); });
    EXPECT_EQ(parentOf(b), c) << "B moved up to A's parent";
    EXPECT_EQ(parentOf(a), nullptr);
    hang(a, c);
    EXPECT_EQ(parentOf(a), nullptr) << "placed";
}

TEST(PersonName, LineBreaksBecomeOneBlankAndNoneIsLeftAtTheEnds)
{
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Ada\r\nPike"), QStringLiteral("Ada Pike")},
        {QStringLiteral("Ada\nPike"), QStringLiteral("Ada Pike")},
        {QStringLiteral("Ada\r\n\r\nPike\r"), QStringLiteral("Ada Pike")},
        {QStringLiteral("Ann Lee\r\n"), QStringLiteral("Ann Lee")},
        {QStringLiteral("\nAnn Lee"), QStringLiteral("Ann Lee")},
        {QStringLiteral("\r\n"), QString()},
        {QStringLiteral("Ada Pike"), QStringLiteral("Ada Pike")},
        {QString(), QString()},
    };
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(CPerson::OneLineName(text), expected) << text.toStdString();
}

class PersonBlank : public ProjectTeardownFixture
{};

TEST_F(PersonBlank, APersonIsBlankUntilOneOfItsValuesHoldsSomething)
{
    COrgGenerator org(Project(), 3);
    ASSERT_EQ(org.Build(), COrgGenerator::EBuild::Built);
    XPtr<XChPerson> made;
    {
        CDoingScope step(&Project());
        ASSERT_NE(org.Scenario()->CreatePerson(&made), -1);
    }
    auto *person = dynamic_cast<CPerson *>(made.Get());
    ASSERT_NE(person, nullptr);
    EXPECT_TRUE(person->IsBlank()) << "no values";

    CFieldDef *text = org.Fields().Fields()[COrgFields::departmentField];
    CFieldDef *number = org.Fields().Fields()[9]; // the grade, an amount
    auto set = [&](CFieldDef *field, const XVariant &value) {
        XPtr<XObj> held;
        person->GetFieldValue(field->CDataTNamed::GetId(), &held);
        auto *fieldValue = dynamic_cast<CFieldVal *>(held.Get());
        ASSERT_NE(fieldValue, nullptr);
        CDoingScope step(&Project());
        fieldValue->SetValue(value);
    };
    XVariant value;
    value.SetText(QString());
    set(text, value);
    EXPECT_TRUE(person->IsBlank()) << "an empty text";
    value.SetText(QStringLiteral("Ann Lee"));
    set(text, value);
    EXPECT_FALSE(person->IsBlank()) << "a text";
    value.SetText(QString());
    set(text, value);
    value.SetDouble(0, xvAmount);
    set(number, value);
    EXPECT_FALSE(person->IsBlank()) << "an amount, even 0";
    for (CPosition *box : org.Boxes()) {
        auto *shown = dynamic_cast<CPerson *>(box->Record()->Person());
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->IsBlank()) << "a generated person holds values";
    }
}

} // namespace kvx::test::PersonTest
