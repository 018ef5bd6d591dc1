// The hierarchy's records and the scenario's persons, kept by id in blocks of at most 128
// entries: an organisation large enough for many blocks answers every id and walks in id
// order after a build, after scattered boxes and their persons are deleted in a shuffled order
// (entries taken out of the middle of blocks, blocks emptied and joined), after the deletion
// is undone (the entries filed back in the reverse order) and redone, and after its stored
// form is read back.

#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "ObjectStreamBytes.h"
#include "ObjectStreamFixture.h"
#include "OrgCensus.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kvx::test::RecordAndPersonMapsTest {

using object_stream::Host;
using object_stream::NewProject;

/// The ids of the holder's children of that class, in the order its walk hands them out.
std::vector<int> walkedIds(CDataUnknown *holder, int classId)
{
    std::vector<int> ids;
    for (const XPtr<CDataUnknown> &child : ChildObjectsOf(holder, classId))
        ids.push_back(child->GetId());
    return ids;
}

CDataUnknown *childOf(CDataUnknown *holder, int classId, int id)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

/// The generated organisation's scenario and hierarchy, by id (a read keeps the ids).
struct SWhere
{
    int scenario = 0;
    int hierarchy = 0;
};

/// The records of the organisation's hierarchy and the persons of its scenario.
struct SMaps
{
    std::vector<int> records;
    std::vector<int> persons;
    bool operator==(const SMaps &) const = default;
};

void PrintTo(const SMaps &maps, std::ostream *out)
{
    *out << maps.records.size() << " records";
    for (std::size_t at = 0; at < maps.records.size() && at < 8; ++at)
        *out << (at ? ", " : " (") << maps.records[at];
    *out << (maps.records.empty() ? "" : ", ...)") << ", " << maps.persons.size() << " persons";
    for (std::size_t at = 0; at < maps.persons.size() && at < 8; ++at)
        *out << (at ? ", " : " (") << maps.persons[at];
    *out << (maps.persons.empty() ? "" : ", ...)");
}

/// Walks both maps and checks that each walk is in rising id order, that every id walked is
/// found, and that none of `gone` is.
SMaps checkedMaps(CProject &project, SWhere where, const std::vector<int> &goneRecords = {})
{
    SMaps maps;
    CDataUnknown *scenario = childOf(&project, ciScenario, where.scenario);
    CDataUnknown *hierarchy = childOf(scenario, ciHierarchy, where.hierarchy);
    EXPECT_TRUE(hierarchy);
    if (!hierarchy)
        return maps;
    maps.records = walkedIds(hierarchy, ciRecord);
    maps.persons = walkedIds(scenario, ciPerson);
    struct Map
    {
        CDataUnknown *holder;
        int classId;
        const std::vector<int> &ids;
    };
    for (const Map &map :
         {Map{hierarchy, ciRecord, maps.records}, Map{scenario, ciPerson, maps.persons}}) {
        EXPECT_TRUE(std::is_sorted(map.ids.begin(), map.ids.end()));
        EXPECT_EQ(std::adjacent_find(map.ids.begin(), map.ids.end()), map.ids.end());
        for (int id : map.ids) {
            XPtr<XObj> found;
            EXPECT_TRUE(map.holder->FindChild(map.classId, id, &found) && found) << id;
        }
    }
    for (int id : goneRecords) {
        XPtr<XObj> found;
        EXPECT_FALSE(hierarchy->FindChild(ciRecord, id, &found)) << id;
    }
    return maps;
}

TEST(RecordAndPersonMaps, AnswerAndWalkInIdOrderThroughDeletionUndoRedoAndARead)
{
    Host host;
    XPtr<CProject> project = NewProject(host, true);
    ASSERT_TRUE(project);
    COrgGenerator generator(*project, 1500);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    object_stream::NameChartsAndSubCharts(*project); // a read names them from their records
    const SWhere where{generator.Scenario()->GetId(), generator.Hierarchy()->GetId()};
    const SMaps built = checkedMaps(*project, where);
    ASSERT_GE(built.records.size(), 1500u);
    ASSERT_GE(built.persons.size(), 1500u);

    // Every second box without subordinates and its person, in a shuffled order, deleted in
    // one step.
    std::vector<CPosition *> leaves;
    for (CPosition *box : generator.Boxes()) {
        if (box->Children().empty())
            leaves.push_back(box);
    }
    std::vector<CPosition *> targets;
    for (std::size_t at = 0; at < leaves.size(); at += 2)
        targets.push_back(leaves[at]);
    std::shuffle(targets.begin(), targets.end(), std::mt19937(20261229));
    ASSERT_GE(targets.size(), 500u);
    {
        CDoingScope step(project.Get());
        CHierarchyEdit edit(*generator.Hierarchy());
        for (CPosition *box : targets) {
            XPtr<XChPerson> person;
            ASSERT_TRUE(box->Record() && box->Record()->GetPerson(&person) && person);
            edit.DeleteBoxInCharts(box);
            project->DeleteObject(person->AsDataUnknown());
        }
    }

    const SMaps deleted = checkedMaps(*project, where);
    std::vector<int> gone;
    std::set_difference(built.records.begin(), built.records.end(), deleted.records.begin(),
                        deleted.records.end(), std::back_inserter(gone));
    EXPECT_EQ(gone.size(), targets.size()) << "every deleted box took its record";
    EXPECT_EQ(deleted.persons.size() + targets.size(), built.persons.size());
    EXPECT_TRUE(std::includes(built.records.begin(), built.records.end(), deleted.records.begin(),
                              deleted.records.end()));
    EXPECT_EQ(checkedMaps(*project, where, gone), deleted);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(checkedMaps(*project, where), built) << "undone";
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(checkedMaps(*project, where, gone), deleted) << "redone";

    // The stored form of what is left read back: the same entries, the same project.
    const QByteArray bytes = object_stream::WrittenStream(*project);
    XPtr<CProject> read = NewProject(host, false);
    ASSERT_TRUE(read);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, bytes), 0);
    EXPECT_EQ(checkedMaps(*read, where, gone), deleted);
    EXPECT_EQ(COrgCensus::Take(*read), COrgCensus::Take(*project));
    const std::vector<std::string> differences = CProjectComparer::Differences(*project, *read);
    EXPECT_TRUE(differences.empty()) << differences.front();

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(checkedMaps(*project, where), built) << "undone again";
    read->ClearHistory(true, true);
    project->ClearHistory(true, true);
}

} // namespace kvx::test::RecordAndPersonMapsTest
