// Putting a person into a record or a box in one call: one undoable step through the project's
// commands, nothing recorded when there is nothing to change or no record to change.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Persons/PersonAssign.h"
#include "Corvalin/Project/Project.h"
#include "ProjectTestSupport.h"
#include "RecordTreeBoard.h"
#include "Smorvale/Model/XCommand.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::PersonAssignTest {

namespace {

// A scenario that holds persons and hierarchies and finds its persons by id.
class PersonScenario final : public TestNode
{
public:
    PersonScenario(CDataUnknown *holder, int id)
        : TestNode(holder, id)
    {
        reportedClassId = ciScenario;
    }
    bool FindChild(int classId, int id, XPtr<XObj> *out) override
    {
        for (auto &child : children) {
            if (child->GetClassId() == classId && child->GetId() == id) {
                *out = XPtr<XObj>(static_cast<XObj *>(child.Get()));
                return true;
            }
        }
        out->Release();
        return false;
    }
};

class PersonAssignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scenario.Assign(new PersonScenario(project.Get(), 1));
        ASSERT_TRUE(project->InsertObject(scenario.Get()));
        XPtr<CDataUnknown> made = project->CreateObject(scenario.Get(), ciHierarchy, 1, nullptr);
        hierarchy = XPtr<CHierarchy>(dynamic_cast<CHierarchy *>(made.Get()));
        ASSERT_TRUE(hierarchy);
        record = make<CRecord>(hierarchy.Get(), ciRecord, 5);
        anna = make<CPerson>(scenario.Get(), ciPerson, 70);
        ben = make<CPerson>(scenario.Get(), ciPerson, 71);
        ASSERT_TRUE(record && anna && ben);
        project->ClearHistory(true, true);
        box.record = record.Get();
    }
    void TearDown() override
    {
        box.record = nullptr;
        record.Release();
        anna.Release();
        ben.Release();
        hierarchy.Release();
        scenario.Release();
    }
    template <class T> XPtr<T> make(CDataUnknown *holder, int classId, int id)
    {
        XPtr<CDataUnknown> made = project->CreateObject(holder, classId, id, nullptr);
        return XPtr<T>(dynamic_cast<T *>(made.Get()));
    }
    int personOfRecord() const { return hierarchy->FindRecordPerson(record->GetId()); }

    XPtr<CProject> project = AttachedProject();
    XPtr<PersonScenario> scenario;
    XPtr<CHierarchy> hierarchy;
    XPtr<CRecord> record;
    XPtr<CPerson> anna;
    XPtr<CPerson> ben;
    record_tree_board::BoardBox box{4, nullptr};
};

} // namespace

TEST_F(PersonAssignTest, EachAssignmentIsOneUndoableStep)
{
    kvxutils::PersonToRecord(anna.Get(), record.Get(), project.Get());
    EXPECT_EQ(personOfRecord(), 70);
    EXPECT_EQ(anna->Records(), (std::vector<XChRecord *>{record.Get()}));
    EXPECT_EQ(UndoSteps(*project), 1);

    kvxutils::PersonToPosition(ben.Get(), &box, project.Get());
    EXPECT_EQ(personOfRecord(), 71);
    EXPECT_TRUE(anna->Records().empty()) << "the former person lets the record go";
    EXPECT_EQ(UndoSteps(*project), 2);

    kvxutils::PersonToPosition(nullptr, &box, project.Get());
    EXPECT_EQ(personOfRecord(), -1) << "no person: the box shows nobody";
    EXPECT_TRUE(ben->Records().empty());

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(personOfRecord(), 71);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(personOfRecord(), 70);
    EXPECT_EQ(anna->Records(), (std::vector<XChRecord *>{record.Get()}));
}

TEST_F(PersonAssignTest, EveryRecordKeepsItsOwnPersonAsManyComeAndGo)
{
    // Enough records to fill the hierarchy's memory of their persons close to its limit, their
    // ids scattered, so that look-ups run past other records' entries and entries taken out
    // leave gaps inside such runs.
    std::vector<XPtr<CRecord>> records;
    std::vector<XPtr<CPerson>> persons;
    for (int i = 0; i < 440; ++i) {
        const int id = 1000 + int((std::uint32_t(i) * 40503u) % 65521u);
        records.push_back(make<CRecord>(hierarchy.Get(), ciRecord, id));
        persons.push_back(make<CPerson>(scenario.Get(), ciPerson, 100 + i));
        ASSERT_TRUE(records.back() && persons.back());
    }
    project->ClearHistory(true, true);
    for (std::size_t i = 0; i < records.size(); ++i)
        kvxutils::PersonToRecord(persons[i].Get(), records[i].Get(), project.Get());
    auto expectPersons = [&](bool everyThirdGone, const char *when) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const int expected = everyThirdGone && i % 3 == 1 ? -1 : 100 + int(i);
            ASSERT_EQ(hierarchy->FindRecordPerson(records[i]->GetId()), expected)
                << when << ", record " << i;
        }
    };
    expectPersons(false, "all assigned");
    int taken = 0;
    for (std::size_t i = 1; i < records.size(); i += 3, ++taken)
        kvxutils::PersonToRecord(nullptr, records[i].Get(), project.Get());
    expectPersons(true, "every third taken out");
    EXPECT_EQ(hierarchy->FindRecordPerson(999), -1) << "a record that never had one";

    for (int step = 0; step < taken; ++step)
        ASSERT_EQ(project->UndoRedo(-1), 0);
    expectPersons(false, "brought back by the undo");
    for (int step = 0; step < taken; ++step)
        ASSERT_EQ(project->UndoRedo(1), 0);
    expectPersons(true, "taken out again by the redo");
}

TEST_F(PersonAssignTest, TheSamePersonAgainChangesNothing)
{
    kvxutils::PersonToRecord(anna.Get(), record.Get(), project.Get());
    kvxutils::PersonToPosition(anna.Get(), &box, project.Get());
    EXPECT_EQ(anna->Records(), (std::vector<XChRecord *>{record.Get()}));
    EXPECT_EQ(personOfRecord(), 70);
}

TEST_F(PersonAssignTest, NothingHappensWithoutARecordOrAProject)
{
    record_tree_board::BoardBox groupBox{6, nullptr}; // a box that shows no record
    kvxutils::PersonToPosition(anna.Get(), &groupBox, project.Get());
    kvxutils::PersonToPosition(anna.Get(), nullptr, project.Get());
    kvxutils::PersonToRecord(anna.Get(), nullptr, project.Get());
    kvxutils::PersonToRecord(anna.Get(), record.Get(), nullptr);
    EXPECT_EQ(UndoSteps(*project), 0);
    EXPECT_EQ(personOfRecord(), -1);
    EXPECT_TRUE(anna->Records().empty());
}

TEST_F(PersonAssignTest, AnObjectThatIsNoPersonIsRefused)
{
    kvxutils::PersonToRecord(anna.Get(), record.Get(), project.Get());
    XVariant other;
    other.SetObject(static_cast<XObj *>(hierarchy.Get()));
    EXPECT_EQ(project->ExecuteCommand(XCommand(record.Get(), other)), -2);
    EXPECT_EQ(personOfRecord(), 70) << "the record keeps its person";
}

} // namespace kvx::test::PersonAssignTest
