// A record made anew in a hierarchy of a real scenario shows a new person of that scenario; a
// co-manager's record shows nobody, and a record whose hierarchy remembers a person shows that
// one again. Undo takes the new person away with the record. A deleted record's person goes
// with it only when the project is set to clean up.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/DefaultsStore.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "ScenarioFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::RecordNewPersonTest {

class RecordNewPerson : public ScenarioProjectFixture
{
protected:
    /// A record with `id` of `hierarchy`, made in a step of its own; `coManager` marks it
    /// before it is attached.
    CRecord *NewRecord(CHierarchy &hierarchy, int id, bool coManager = false)
    {
        CDoingScope step(&Project());
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(&hierarchy, ciRecord, id, &made);
        auto *record = dynamic_cast<CRecord *>(made.Get());
        if (!record)
            return nullptr;
        record->SetOwnKindFlag(coManager);
        Project().InsertObject(record);
        return record;
    }
    static int PersonOf(CRecord *record)
    {
        XPtr<XChPerson> person;
        return record && record->GetPerson(&person) && person ? person->AsDataUnknown()->GetId()
                                                              : -1;
    }
    int PersonCount()
    {
        XPtr<XIterator> persons;
        scenario->GetPersons(&persons);
        return persons ? persons->Count() : -1;
    }
};

TEST_F(RecordNewPerson, ANewRecordShowsANewPersonOfItsScenario)
{
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(hierarchy);
    CRecord *record = NewRecord(*hierarchy, 40);
    ASSERT_TRUE(record);
    EXPECT_NE(PersonOf(record), -1);
    EXPECT_EQ(PersonCount(), 1);

    Project().UndoRedo(-1);
    EXPECT_EQ(PersonCount(), 0) << "the person goes with the record";
    Project().UndoRedo(1);
    EXPECT_EQ(PersonCount(), 1);
}

TEST_F(RecordNewPerson, ACoManagersRecordShowsNobody)
{
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(hierarchy);
    EXPECT_EQ(PersonOf(NewRecord(*hierarchy, 41, true)), -1);
    EXPECT_EQ(PersonCount(), 0);
}

TEST_F(RecordNewPerson, ARememberedPersonComesBackInsteadOfANewOne)
{
    CHierarchy *hierarchy = NewHierarchy();
    CPerson *anna = NewPerson();
    ASSERT_TRUE(hierarchy && anna);
    hierarchy->SetRecordPerson(42, anna->GetId());
    EXPECT_EQ(PersonOf(NewRecord(*hierarchy, 42)), anna->GetId());
    EXPECT_EQ(PersonCount(), 1);
}

TEST_F(RecordNewPerson, ADeletedRecordsPersonGoesOnlyWhenTheProjectCleansUpAndNothingShowsIt)
{
    CHierarchy *hierarchy = NewHierarchy();
    ASSERT_TRUE(hierarchy);
    CRecord *kept = NewRecord(*hierarchy, 50);
    ASSERT_TRUE(kept);
    {
        CDoingScope step(&Project());
        Project().DeleteObject(kept);
    }
    EXPECT_EQ(PersonCount(), 1) << "off by default: the person stays";

    Project().Defaults().SetDeletesOrphanPersons(true);
    CRecord *gone = NewRecord(*hierarchy, 51);
    ASSERT_TRUE(gone);
    EXPECT_EQ(PersonCount(), 2);
    {
        CDoingScope step(&Project());
        Project().DeleteObject(gone);
    }
    EXPECT_EQ(PersonCount(), 1);
    Project().UndoRedo(-1);
    EXPECT_EQ(PersonCount(), 2) << "undo brings the person back with the record";
    Project().Defaults().SetDeletesOrphanPersons(false);
}

} // namespace kvx::test::RecordNewPersonTest
