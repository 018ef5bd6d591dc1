// Completing records and scenarios: a record the project's record map files a person for shows
// that person, and its boxes hear of it even inside a reader's batch; a scenario read from a
// template into a project whose host makes persons gives every record with boxes and nobody a
// new person, once; where the host makes no persons, the blank persons of records go. The map
// is empty once a scenario is complete, and undo takes the completion back.

#include "Corvalin/Completion/RecordCompletion.h"
#include "Corvalin/Completion/RecordMap.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "HolderDoubles.h"
#include "OrgGenerator.h"
#include "ProjectTestSupport.h"
#include "RecordTreeBoard.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::RecordCompletionTest {

constexpr int chartFileType = 29;
constexpr int templateFileType = 30;

TEST(RecordMap, FilesReplacesAndForgetsThePersonOfARecord)
{
    CRecordMap map;
    EXPECT_TRUE(map.IsEmpty());
    map.Set(10, 70);
    map.Set(11, -1);
    map.Set(10, 71);
    EXPECT_EQ(map.Size(), 2u);
    EXPECT_EQ(map.Find(10), 71) << "a second entry of a record replaces the first";
    EXPECT_EQ(map.Find(11), -1) << "a record may be filed to show nobody";
    EXPECT_FALSE(map.Find(12).has_value());
    EXPECT_TRUE(map.Remove(11));
    EXPECT_FALSE(map.Remove(11));
    EXPECT_FALSE(map.Contains(11));
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
}

class RecordCompletionFixture : public ::testing::Test
{
protected:
    RecordCompletionFixture() { holder.backing = &backing; }
    void SetUp() override { project = AttachedProject(&holder); }
    void TearDown() override
    {
        project->ClearHistory(true, true);
        project->Detach();
    }

    /// An organisation of `boxes` boxes whose records show nobody (the host makes no persons
    /// while it is built); the host makes persons afterwards when `makesPersons`.
    CScenario *BuildWithoutPersons(COrgGenerator &generator, bool makesPersons)
    {
        backing.autoCreatePerson = false;
        generator.SetWithPersons(false);
        const bool built = generator.Build() == COrgGenerator::EBuild::Built;
        backing.autoCreatePerson = makesPersons;
        project->ClearHistory(true, true);
        return built ? generator.Scenario() : nullptr;
    }
    static std::vector<CRecord *> RecordsOf(CHierarchy &hierarchy)
    {
        std::vector<CRecord *> records;
        XPtr<XIterator> list;
        hierarchy.GetRecords(&list);
        XPtr<XObj> each;
        while (list && list->Next(each))
            records.push_back(dynamic_cast<CRecord *>(each->AsDataUnknown()));
        return records;
    }
    static int PersonCount(CScenario &scenario)
    {
        XPtr<XIterator> persons;
        scenario.GetPersons(&persons);
        return persons ? persons->Count() : 0;
    }
    /// Whether a record with boxes that is no co-manager's shows somebody.
    static bool WantsPerson(const CRecord &record)
    {
        return !record.HasOwnKindFlag() && record.PositionCount() != 0;
    }
    void Complete(CDataUnknown &object)
    {
        CDoingScope step(project.Get());
        project->EndObjectCopy(&object);
    }

    BackingDouble backing;
    HolderDouble holder;
    XPtr<CProject> project;
};

TEST_F(RecordCompletionFixture, ATemplateGivesEveryRecordWithBoxesAndNobodyANewPersonOnce)
{
    struct Row
    {
        const char *why;
        int fileType;
        bool makesPersons;
        bool given;
    } rows[] = {
        {"a template where the host makes persons", templateFileType, true, true},
        {"a chart file: records stay as they were read", chartFileType, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        TearDown(); // each row in a project of its own
        SetUp();
        COrgGenerator generator(*project, 12);
        CScenario *scenario = BuildWithoutPersons(generator, row.makesPersons);
        ASSERT_TRUE(scenario);
        project->VersionInfo().SetFileType(row.fileType, 0);
        const std::vector<CRecord *> records = RecordsOf(*generator.Hierarchy());
        ASSERT_GE(records.size(), 2u);
        records[1]->SetOwnKindFlag(true); // a co-manager's record shows nobody
        int wanting = 0;
        for (CRecord *record : records) {
            ASSERT_EQ(record->Person(), nullptr);
            wanting += WantsPerson(*record) ? 1 : 0;
        }
        ASSERT_GT(wanting, 0);

        Complete(*scenario);
        Complete(*scenario);

        EXPECT_EQ(PersonCount(*scenario), row.given ? wanting : 0) << "one person per record";
        for (CRecord *record : records)
            EXPECT_EQ(record->Person() != nullptr, row.given && WantsPerson(*record));
        project->UndoRedo(-2);
        EXPECT_EQ(PersonCount(*scenario), 0) << "undo takes the new persons back";
        for (CRecord *record : records)
            EXPECT_EQ(record->Person(), nullptr);
    }
}

TEST_F(RecordCompletionFixture, ATemplateRecordFiledInTheMapShowsItsPersonAndTheMapEmpties)
{
    COrgGenerator generator(*project, 6);
    CScenario *scenario = BuildWithoutPersons(generator, true);
    ASSERT_TRUE(scenario);
    project->VersionInfo().SetFileType(templateFileType, 0);
    std::vector<CRecord *> records = RecordsOf(*generator.Hierarchy());
    std::erase_if(records, [](CRecord *record) { return !WantsPerson(*record); });
    ASSERT_GE(records.size(), 3u);
    XPtr<XChPerson> anna;
    ASSERT_NE(scenario->CreatePerson(&anna), -1);
    const int annaId = anna->AsDataUnknown()->GetId();
    project->RecordMap().Set(records[0]->GetId(), annaId);
    project->RecordMap().Set(records[1]->GetId(), -1);

    for (CRecord *record : records)
        Complete(*record);
    Complete(*scenario);

    EXPECT_EQ(records[0]->PersonId(), annaId) << "linked by the map";
    EXPECT_EQ(records[1]->Person(), nullptr) << "filed to show nobody: no new person either";
    for (std::size_t at = 2; at < records.size(); ++at)
        EXPECT_NE(records[at]->Person(), nullptr) << "not filed: a new person";
    EXPECT_TRUE(project->RecordMap().IsEmpty());

    // With the map empty again, a record completes as it stands.
    Complete(*records[0]);
    EXPECT_EQ(records[0]->PersonId(), annaId);
}

TEST_F(RecordCompletionFixture, WhereTheHostMakesNoPersonsTheBlankPersonsOfRecordsGo)
{
    COrgGenerator generator(*project, 8);
    generator.SetWithPersons(false);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    CScenario *scenario = generator.Scenario();
    std::vector<CRecord *> records = RecordsOf(*generator.Hierarchy());
    std::erase_if(records, [](CRecord *record) { return !record->Person(); });
    ASSERT_GE(records.size(), 4u) << "the records were given blank persons when made";

    // One person holds a value and one is shown by a second record as well: only the blank
    // persons of one record each may go.
    const int shared = records[1]->PersonId();
    {
        CDoingScope step(project.Get());
        auto *valued = dynamic_cast<CPerson *>(records[0]->Person());
        XPtr<XObj> held;
        const int field = generator.Fields().Fields()[0]->CDataTNamed::GetId();
        ASSERT_TRUE(valued->GetFieldValue(field, &held));
        XVariant text;
        text.SetText(u"Anna");
        dynamic_cast<CFieldVal *>(held->AsDataUnknown())->SetValue(text);
        records[2]->SetFieldValue(CRecord::personTag, &shared, 0);
    }
    project->ClearHistory(true, true);
    backing.autoCreatePerson = false;
    const int before = PersonCount(*scenario);

    Complete(*scenario);

    EXPECT_NE(records[0]->Person(), nullptr) << "a person with a value stays";
    EXPECT_EQ(records[1]->PersonId(), shared) << "a person two records show stays";
    EXPECT_EQ(records[2]->PersonId(), shared);
    int dropped = 0;
    for (std::size_t at = 3; at < records.size(); ++at) {
        EXPECT_EQ(records[at]->Person(), nullptr) << "a blank person of one record goes";
        ++dropped;
    }
    EXPECT_EQ(PersonCount(*scenario), before - dropped);
    project->UndoRedo(-1);
    EXPECT_EQ(PersonCount(*scenario), before);
    for (std::size_t at = 3; at < records.size(); ++at)
        EXPECT_NE(records[at]->Person(), nullptr) << "undo gives the person back";
}

TEST_F(RecordCompletionFixture, AnEmptiedProjectKeepsNoLinksFiledForItsFormerRecords)
{
    project->RecordMap().Set(10, 70);
    project->Clear();
    EXPECT_TRUE(project->RecordMap().IsEmpty());
}

// A record of a real scenario's hierarchy drawn by board boxes, which count what they hear.
class RecordMapLinkFixture : public RecordCompletionFixture
{
protected:
    void SetUp() override
    {
        RecordCompletionFixture::SetUp();
        XPtr<XChScenario> made;
        ASSERT_NE(project->Creation().NewScenario(&made, nullptr), -1);
        scenario = XPtr<CScenario>(dynamic_cast<CScenario *>(made.Get()));
        board = std::make_unique<record_tree_board::Board>(*project, scenario.Get());
    }
    void TearDown() override
    {
        scenario.Release();
        RecordCompletionFixture::TearDown();
        board.reset(); // the records keep pointers to its boxes until the project goes
    }

    XPtr<CScenario> scenario;
    std::unique_ptr<record_tree_board::Board> board;
};

TEST_F(RecordMapLinkFixture, AMappedRecordShowsItsPersonAndOnlyItsBoxesHearOfItInABatch)
{
    struct Row
    {
        const char *why;
        bool inBatch;
        bool mapped;
        int refreshes; ///< what the box heard of the completion
    } rows[] = {
        {"mapped inside a reader's batch: told at completion", true, true, 1},
        {"mapped in a recorded step: told once, by the link", false, true, 1},
        {"not mapped: keeps its person, hears nothing", true, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        record_tree_board::BoardBox *box = board->Add(board->root, 2);
        auto *record = static_cast<CRecord *>(box->record);
        const int shown = record->PersonId();
        XPtr<XChPerson> other;
        const int otherId = scenario->CreatePerson(&other);
        project->RecordMap().Set(board->NewRecord(nullptr)->GetId(), -1); // the map is not empty
        if (row.mapped)
            project->RecordMap().Set(record->GetId(), otherId);
        const int heardBefore = box->personRefreshes;

        if (row.inBatch) {
            project->BeginBatch();
            project->EndObjectCopy(record);
            project->EndBatch();
        } else {
            Complete(*record);
        }

        EXPECT_EQ(record->PersonId(), row.mapped ? otherId : shown);
        EXPECT_EQ(box->personRefreshes - heardBefore, row.refreshes);
        project->RecordMap().Clear();
    }
}

} // namespace kvx::test::RecordCompletionTest
