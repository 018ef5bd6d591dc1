// Copy storages over real projects: persons of one scenario become a project with one chart
// showing the first of them, a chart becomes a project with its hierarchy and boxes but not
// the other charts of its scenario, what fails is refused as a whole, and every copied object
// writes the stored records its source writes.

#include "../fuzz/StoredRecordWriter.h"
#include "CopyChartProject.h"
#include "Corvalin/Copy/ChartToProjectCopy.h"
#include "Corvalin/Copy/CopyPersons.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/StdListIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::CopyStorageTest {

using copy_chart_project::BuildBranch;
using copy_chart_project::ChartProject;

CProject *projectOf(const XPtr<XProject> &made)
{
    return made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
}

std::vector<CDataUnknown *> childrenOf(CDataUnknown *holder, int classId)
{
    std::vector<CDataUnknown *> found;
    XPtr<XIterator> children;
    holder->GetChildren(classId, &children);
    XPtr<XObj> child;
    while (children && children->Next(child))
        found.push_back(child->AsDataUnknown());
    return found;
}

/// The stored records an object writes, key number (tag 10) left out.
std::vector<fuzz_support::StoredRecord> recordsOf(CDataUnknown *object)
{
    fuzz_support::StoredRecordWriter writer;
    object->WriteFields(writer);
    std::erase_if(writer.records, [](const auto &record) { return record.tag == 10; });
    return writer.records;
}

/// The project's scenario of `id`, its first hierarchy and that one's first chart.
struct ChartChain
{
    ChartChain(CProject *project, int scenarioId)
    {
        XPtr<XObj> found;
        if (project && project->FindChild(ciScenario, scenarioId, &found))
            scenario = found->AsDataUnknown();
        std::vector<CDataUnknown *> hierarchies =
            scenario ? childrenOf(scenario, ciHierarchy) : std::vector<CDataUnknown *>{};
        hierarchy = hierarchies.empty() ? nullptr : dynamic_cast<CHierarchy *>(hierarchies[0]);
        std::vector<CDataUnknown *> charts =
            hierarchy ? childrenOf(hierarchy, ciChart) : std::vector<CDataUnknown *>{};
        chart = charts.empty() ? nullptr : charts[0];
        XPtr<XChSubChart> main;
        auto *asChart = chart ? dynamic_cast<XChart *>(static_cast<XObject *>(chart)) : nullptr;
        if (asChart && asChart->GetChartSubChart(&main))
            root = dynamic_cast<CSubChart *>(main.Get())->Root();
    }
    CDataUnknown *scenario = nullptr;
    CHierarchy *hierarchy = nullptr;
    CDataUnknown *chart = nullptr;
    CPosition *root = nullptr;
};

class CopyStorage : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (CProject *made = projectOf(copied)) {
            made->ClearHistory(true, true);
            made->Detach();
        }
        copied.Release();
    }
    XPtr<XProject> copied;
};

TEST_F(CopyStorage, TwoPersonsGiveTheirScenarioWithOneBoxShowingTheFirst)
{
    ChartProject source;
    ASSERT_NE(source.root, nullptr);
    BuildBranch(source, source.LineFormat(3));
    CPerson *first = source.PersonFor(source.At(11));
    CPerson *second = source.PersonFor(source.At(12));
    ASSERT_TRUE(first && second);
    XPtr<CStdListIterator> persons;
    persons.Assign(new CStdListIterator);
    persons->append(static_cast<XObject *>(first));
    persons->append(static_cast<XObject *>(second));

    ASSERT_EQ(CopyPersonsIntoNewProject(persons.Get(), &copied), 0);
    CProject *made = projectOf(copied);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, source.project.Get());
    ChartChain chain(made, source.scenario->GetId());
    ASSERT_NE(chain.root, nullptr) << "the scenario with one hierarchy and chart";
    EXPECT_EQ(childrenOf(chain.scenario, ciHierarchy).size(), 1u);
    EXPECT_EQ(childrenOf(chain.scenario, ciPerson).size(), 2u);
    ASSERT_EQ(chain.root->Children().size(), 1u);
    XPtr<XChPerson> shown;
    ASSERT_TRUE(chain.root->Children()[0]->Record()->GetPerson(&shown));
    EXPECT_EQ(static_cast<XObj *>(shown.Get())->AsDataUnknown()->GetId(), first->GetId());
    for (CPerson *person : {first, second}) {
        XPtr<XObj> copy;
        ASSERT_TRUE(chain.scenario->FindChild(ciPerson, person->GetId(), &copy));
        EXPECT_EQ(recordsOf(copy->AsDataUnknown()), recordsOf(person));
    }
}

TEST_F(CopyStorage, PersonsOfDifferentScenariosAreRefused)
{
    ChartProject source;
    ASSERT_NE(source.root, nullptr);
    BuildBranch(source, source.LineFormat(3));
    CPerson *first = source.PersonFor(source.At(11));
    XPtr<XChScenario> other;
    source.project->Creation().NewScenario(&other, nullptr);
    XPtr<XChPerson> stranger;
    other->CreatePerson(&stranger);
    ASSERT_TRUE(first && stranger);
    CCopyPersons copy(static_cast<XObject *>(source.project.Get()));
    copy.AddPerson(first);
    copy.AddPerson(stranger.Get());
    EXPECT_EQ(copy.Finish(&copied), CCopyStorage::statusRefused);
    EXPECT_FALSE(copied);
}

TEST_F(CopyStorage, TheEntryPointAsksForItsOutputAndAPerson)
{
    XPtr<CStdListIterator> none;
    none.Assign(new CStdListIterator);
    EXPECT_EQ(CopyPersonsIntoNewProject(none.Get(), nullptr), -2);
    EXPECT_EQ(CopyPersonsIntoNewProject(none.Get(), &copied), 1);
    EXPECT_FALSE(copied);
}

TEST_F(CopyStorage, AProjectIsNotCopiedIntoItself)
{
    ChartProject source;
    ASSERT_NE(source.root, nullptr);
    XObject *project = static_cast<XObject *>(source.project.Get());
    CCopyStorage copy(project, true, project);
    copy.Add(static_cast<XObject *>(source.chart));
    EXPECT_EQ(copy.Finish(&copied), CCopyStorage::statusRefused);
    EXPECT_FALSE(copied);
}

TEST_F(CopyStorage, ANewProjectIsServedByTheSourcesApplicationServices)
{
    for (bool withHolder : {true, false}) {
        SCOPED_TRACE(withHolder ? "with services" : "without");
        HolderDouble holder;
        ChartProject source(withHolder ? &holder : nullptr);
        ASSERT_NE(source.root, nullptr);
        CChartToProjectCopy copy(static_cast<XObject *>(source.project.Get()));
        copy.Add(static_cast<XObject *>(source.chart));
        ASSERT_EQ(copy.Finish(&copied), 0);
        CProject *made = projectOf(copied);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetHolder(), withHolder ? &holder : nullptr);
        TearDown();
    }
}

TEST_F(CopyStorage, AnEmbeddedPictureArrivesWithItsData)
{
    ChartProject source;
    ASSERT_NE(source.root, nullptr);
    BuildBranch(source, source.LineFormat(3));
    const std::vector<unsigned char> bytes = copy_chart_project::PictureBytes();
    ASSERT_TRUE(source.SetEmbeddedBackground(source.At(11), bytes));

    {
        CChartToProjectCopy copy(static_cast<XObject *>(source.project.Get()));
        copy.Add(static_cast<XObject *>(source.chart));
        ASSERT_EQ(copy.Finish(&copied), 0);
    }
    ChartChain chain(projectOf(copied), source.scenario->GetId());
    ASSERT_NE(chain.root, nullptr);
    EXPECT_EQ(ChartProject::BackgroundPicture(chain.root->Children()[0]->Children()[0].Get()),
              bytes);
}

TEST_F(CopyStorage, AChartBringsItsHierarchyAndBoxesButNotTheOtherCharts)
{
    ChartProject source;
    ASSERT_NE(source.root, nullptr);
    CDataUnknown *line = source.LineFormat(3);
    BuildBranch(source, line);
    source.PersonFor(source.At(10));
    // A second hierarchy and chart of the scenario, with a box of its own.
    XPtr<XChHierarchy> otherHierarchy;
    source.scenario->CreateHierarchy(&otherHierarchy);
    XPtr<XChart> otherChart;
    otherHierarchy->CreateChart(&otherChart);
    ASSERT_TRUE(otherChart);

    {
        CChartToProjectCopy copy(static_cast<XObject *>(source.project.Get()));
        copy.Add(static_cast<XObject *>(source.chart));
        ASSERT_EQ(copy.Finish(&copied), 0);
    }
    CProject *made = projectOf(copied);
    ASSERT_NE(made, nullptr);
    ChartChain chain(made, source.scenario->GetId());
    ASSERT_NE(chain.root, nullptr);
    EXPECT_EQ(childrenOf(chain.scenario, ciHierarchy).size(), 1u) << "not the other hierarchy";
    EXPECT_EQ(chain.hierarchy->GetId(), source.hierarchy->GetId());
    EXPECT_EQ(chain.chart->GetId(), source.chart->GetId());
    EXPECT_EQ(copy_chart_project::TreeBoard::Text(chain.root), "T(10(11(13),12))");
    // The copies write what their sources write.
    for (int id : {10, 11, 12, 13}) {
        XPtr<XChRecord> record;
        ASSERT_TRUE(chain.hierarchy->GetRecord(id, &record)) << id;
        XPtr<XChRecord> sourceRecord;
        source.hierarchy->GetRecord(id, &sourceRecord);
        EXPECT_EQ(recordsOf(static_cast<XObj *>(record.Get())->AsDataUnknown()),
                  recordsOf(static_cast<XObj *>(sourceRecord.Get())->AsDataUnknown()))
            << id;
    }
    CPosition *copiedEleven = chain.root->Children()[0]->Children()[0].Get();
    EXPECT_EQ(recordsOf(copiedEleven), recordsOf(source.At(11)));
    ASSERT_NE(copiedEleven->Format(CPosition::fsLine), nullptr);
    EXPECT_EQ(copiedEleven->Format(CPosition::fsLine)->GetFactory(), made);
    EXPECT_TRUE(dynamic_cast<CDataCached *>(copiedEleven->Format(CPosition::fsLine))
                    ->IsEqual(static_cast<XObject *>(line)));
}

// A record's kind is the kind of the boxes that show it. A kind flag that arrives after the box
// took the record (records fed out of order, a damaged file) leaves the box an ordinary
// subordinate, and the copy of its chart makes the same box with every field it has.
TEST_F(CopyStorage, AKindFlagArrivingAfterTheBoxKeepsTheBoxAndItsCopyWhole)
{
    ChartProject source;
    ASSERT_NE(source.root, nullptr);
    CPosition *top = source.Box(source.root, 10);
    CPosition *box = source.Box(top, 11);
    ASSERT_TRUE(top && box);
    {
        CDoingScope step(source.project.Get());
        const double size[2] = {0.75, 0.5};
        box->ExchAttr(CPositionFields::tagMinSize, size, 2);
        const double width = 1.25;
        box->ExchAttr(CPositionFields::tagMaxWidth, &width, 0);
        const double offset[2] = {0.125, 0.25};
        box->ExchAttr(CPositionFields::tagOffsetA, offset, 2);
    }
    ASSERT_EQ(box->GetKind(), CPosition::pkSubordinate);
    CRecord *record = box->Record();
    ASSERT_NE(record, nullptr);
    {
        CDataHolder::ReadingScope reading(*source.project);
        const std::uint8_t coManager = 0x3;
        record->ExchAttr(CRecord::flagsTag, &coManager, 0);
    }
    EXPECT_EQ(box->GetKind(), CPosition::pkSubordinate);
    EXPECT_EQ(record->GetKind(), box->GetKind()) << "the record answers its boxes' kind";
    EXPECT_EQ(record->Flags(), 0x2) << "the other bits are taken";
    const auto written = recordsOf(box);

    {
        CChartToProjectCopy copy(static_cast<XObject *>(source.project.Get()));
        copy.Add(static_cast<XObject *>(source.chart));
        ASSERT_EQ(copy.Finish(&copied), 0);
    }
    ChartChain chain(projectOf(copied), source.scenario->GetId());
    ASSERT_NE(chain.root, nullptr);
    ASSERT_FALSE(chain.root->Children().empty());
    ASSERT_FALSE(chain.root->Children()[0]->Children().empty());
    CPosition *copiedBox = chain.root->Children()[0]->Children()[0].Get();
    EXPECT_EQ(copiedBox->GetKind(), CPosition::pkSubordinate);
    EXPECT_EQ(recordsOf(copiedBox), written);
    XPtr<XChRecord> copiedRecord;
    ASSERT_TRUE(chain.hierarchy->GetRecord(11, &copiedRecord));
    EXPECT_EQ(recordsOf(static_cast<XObj *>(copiedRecord.Get())->AsDataUnknown()),
              recordsOf(record));
}

} // namespace kvx::test::CopyStorageTest
