// The generated organisation: one seed gives one organisation (its counts, its spans of 3 to
// 12 subordinates, its persons' 10 to 20 field values, both charts drawing every box), and the
// whole build is one step of the history that undo takes back and redo brings again.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Project/Project.h"
#include "OrgCensus.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::OrgGeneratorTest {

constexpr int boxCount = 300;

class OrgGeneratorFixture : public ProjectTeardownFixture
{
protected:
    /// Builds an organisation in a project of its own and counts it.
    static COrgCensus CensusOfFreshBuild(std::uint32_t seed)
    {
        XPtr<CProject> project = AttachedProject();
        COrgGenerator generator(*project, boxCount, seed);
        EXPECT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        COrgCensus census = COrgCensus::Take(*project);
        project->ClearHistory(true, true);
        project->Detach();
        return census;
    }
};

TEST_F(OrgGeneratorFixture, OneSeedGivesOneOrganisationOfTheAskedShape)
{
    COrgGenerator generator(Project(), boxCount);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    const COrgCensus census = COrgCensus::Take(Project());

    EXPECT_EQ(census.scenarios, 1);
    EXPECT_EQ(census.hierarchies, 1);
    EXPECT_EQ(census.records, boxCount);
    EXPECT_EQ(census.persons, boxCount) << "a person for every record";
    EXPECT_EQ(census.boxesPerChart, (std::vector<int>{boxCount, boxCount}))
        << "both charts draw every record";
    EXPECT_EQ(census.fieldDefs, COrgFields::fieldCount);
    // The hierarchy answers its top from the first chart's main tree: the one top record.
    XPtr<XIterator> down;
    generator.Hierarchy()->GetDown(&down);
    ASSERT_TRUE(down);
    int topRecords = 0;
    down->xiRestart();
    for (XPtr<XObj> element; down->Next(element);)
        ++topRecords;
    EXPECT_EQ(topRecords, 1);
    EXPECT_EQ(census.fieldValues, generator.FieldValueCount());
    for (int values : census.valuesPerPerson) {
        EXPECT_GE(values, COrgFields::fewestValues);
        EXPECT_LE(values, COrgFields::fieldCount);
    }
    // Only the manager that was filling up when the count was reached may have fewer.
    const auto small = std::count_if(census.spans.begin(), census.spans.end(), [](int span) {
        return span < COrgGenerator::fewestPerManager;
    });
    EXPECT_LE(small, 1);
    EXPECT_LE(*std::max_element(census.spans.begin(), census.spans.end()),
              COrgGenerator::mostPerManager);
    EXPECT_GT(census.spans.size(), 20u);
    EXPECT_GT(generator.AssistantCount(), 0);
    EXPECT_EQ(census.assistantGroups, generator.AssistantCount());
    EXPECT_GT(generator.CoWorkerCount(), 0);

    EXPECT_EQ(CensusOfFreshBuild(COrgGenerator::defaultSeed), census) << "the same seed";
    EXPECT_NE(CensusOfFreshBuild(7).spans, census.spans) << "another seed, another tree";
}

TEST_F(OrgGeneratorFixture, EverySizeGivesThatManyRecordsDrawnInBothCharts)
{
    for (int size : {10, 13, 40}) {
        XPtr<CProject> project = AttachedProject();
        COrgGenerator generator(*project, size);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built) << size;
        const COrgCensus census = COrgCensus::Take(*project);
        EXPECT_EQ(census.records, size);
        EXPECT_EQ(census.boxesPerChart, (std::vector<int>{size, size})) << size;
        EXPECT_EQ(static_cast<int>(generator.Boxes().size()), size);
        EXPECT_EQ(generator.BranchSizes().at(generator.Boxes().front()), size)
            << "the top box heads every box";
        project->ClearHistory(true, true);
        project->Detach();
    }
}

TEST_F(OrgGeneratorFixture, TheBuildIsOneStepThatUndoTakesBackAndRedoBringsAgain)
{
    const COrgCensus empty = COrgCensus::Take(Project());
    const long steps = UndoSteps(Project());
    COrgGenerator generator(Project(), boxCount);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    const COrgCensus built = COrgCensus::Take(Project());
    EXPECT_EQ(UndoSteps(Project()), steps + 1);

    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(COrgCensus::Take(Project()), empty);
    EXPECT_EQ(empty.scenarios, 0);
    EXPECT_EQ(empty.fieldDefs, 0);

    ASSERT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(COrgCensus::Take(Project()), built);
}

} // namespace kvx::test::OrgGeneratorTest
