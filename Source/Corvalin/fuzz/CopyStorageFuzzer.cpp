// Feeds arbitrary stored records to the objects of a small chart (two boxes, their records and
// a person), as a chart file would, and then copies the chart and the person into new
// projects with the copy storages, which read back everything the source objects write.
// Besides the sanitizers it checks what callers rely on: both copies succeed, the copied chart
// stands under the same scenario and hierarchy ids, and the copied boxes (of the same kind),
// record and person write the very records their sources write.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/ChartToProjectCopy.h"
#include "Corvalin/Copy/CopyPersons.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "FuzzProject.h"
#include "FuzzScenarioChart.h"
#include "StoredRecordReader.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <vector>

namespace {

using kvx::CDataUnknown;
using kvx::XPtr;
using kvx::fuzz_support::StoredRecord;

XPtr<CDataUnknown> makeCopySourceObject(kvx::CProject &project, CDataUnknown *holder, int classId,
                                        int id)
{
    return holder ? project.CreateObject(holder, classId, id, nullptr) : XPtr<CDataUnknown>();
}

std::vector<StoredRecord> copiedRecordsOf(CDataUnknown *object)
{
    kvx::fuzz_support::StoredRecordWriter writer;
    object->WriteFields(writer);
    std::erase_if(writer.records, [](const StoredRecord &record) { return record.tag == 10; });
    return writer.records;
}

CDataUnknown *copyFuzzChild(CDataUnknown *holder, int classId, int id)
{
    XPtr<kvx::XObj> found;
    if (!holder || !holder->FindChild(classId, id, &found) || !found)
        return nullptr;
    return found->AsDataUnknown();
}

void dropCopiedProject(XPtr<kvx::XProject> &made)
{
    if (auto *project = made ? dynamic_cast<kvx::CProject *>(made->AsDataUnknown()) : nullptr) {
        project->ClearHistory(true, true);
        project->Detach();
    }
    made.Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static XPtr<kvx::CProject> source = kvx::fuzz_support::NewAttachedProject();
    kvx::fuzz_support::ScenarioChart stage;
    ZT_FUZZ_REQUIRE(kvx::fuzz_support::NewScenarioChart(*source, stage));
    const XPtr<kvx::XChScenario> &scenario = stage.scenario;
    const XPtr<kvx::XChart> &chart = stage.chart;
    CDataUnknown *scenarioData = scenario->AsDataUnknown();
    CDataUnknown *root = stage.root;
    CDataUnknown *hierarchyData = stage.hierarchy->AsDataUnknown();
    XPtr<kvx::XChPerson> person;
    scenario->CreatePerson(&person);
    ZT_FUZZ_REQUIRE(root && person);

    source->BeginBatch();
    auto record = makeCopySourceObject(*source, hierarchyData, kvx::ciRecord, 10);
    auto box = makeCopySourceObject(*source, root, kvx::ciPosition, 10);
    makeCopySourceObject(*source, hierarchyData, kvx::ciRecord, 11);
    auto lower = makeCopySourceObject(*source, box.Get(), kvx::ciPosition, 11);
    ZT_FUZZ_REQUIRE(record && box && lower);
    const std::int32_t personId = person->AsDataUnknown()->GetId();
    record->ExchAttr(kvx::CRecord::personTag, &personId, 0);

    // The records go to the four objects in turn.
    CDataUnknown *fed[] = {box.Get(), record.Get(), lower.Get(), person->AsDataUnknown()};
    const auto records = kvx::fuzz_support::ReadInputRecords(data, size);
    std::vector<kvx::fuzz_support::InputRecord> forObject[4];
    for (std::size_t at = 0; at < records.size(); ++at)
        forObject[at % 4].push_back(records[at]);
    for (int which = 0; which < 4; ++which)
        kvx::fuzz_support::ApplyRecords(*source, *fed[which], forObject[which]);
    source->EndBatch();

    {
        kvx::CChartToProjectCopy copy(static_cast<kvx::XObject *>(source.Get()));
        copy.Add(chart.Get());
        XPtr<kvx::XProject> made;
        ZT_FUZZ_REQUIRE(copy.Finish(&made) == 0 && made);
        CDataUnknown *copiedScenario =
            copyFuzzChild(made->AsDataUnknown(), kvx::ciScenario, scenarioData->GetId());
        CDataUnknown *copiedHierarchy =
            copyFuzzChild(copiedScenario, kvx::ciHierarchy, hierarchyData->GetId());
        CDataUnknown *copiedChart =
            copyFuzzChild(copiedHierarchy, kvx::ciChart, chart->AsDataUnknown()->GetId());
        ZT_FUZZ_REQUIRE(copiedChart != nullptr);
        // The boxes come over as they were: the same kind and the very records.
        XPtr<kvx::XChSubChart> copiedMain;
        auto *copiedXChart = dynamic_cast<kvx::CChart *>(copiedChart);
        ZT_FUZZ_REQUIRE(copiedXChart && copiedXChart->GetChartSubChart(&copiedMain) && copiedMain);
        CDataUnknown *copiedRoot = dynamic_cast<kvx::CSubChart *>(copiedMain.Get())->Root();
        CDataUnknown *copiedBox = copyFuzzChild(copiedRoot, kvx::ciPosition, 10);
        CDataUnknown *copiedLower = copyFuzzChild(copiedBox, kvx::ciPosition, 11);
        ZT_FUZZ_REQUIRE(copiedBox && copiedLower);
        for (const auto &[copied, original] :
             {std::pair{copiedBox, box.Get()}, std::pair{copiedLower, lower.Get()}}) {
            ZT_FUZZ_REQUIRE(dynamic_cast<kvx::CPosition *>(copied)->GetKind() ==
                            dynamic_cast<kvx::CPosition *>(original)->GetKind());
            ZT_FUZZ_REQUIRE(copiedRecordsOf(copied) == copiedRecordsOf(original));
        }
        CDataUnknown *copiedRecord = copyFuzzChild(copiedHierarchy, kvx::ciRecord, 10);
        ZT_FUZZ_REQUIRE(copiedRecord &&
                        copiedRecordsOf(copiedRecord) == copiedRecordsOf(record.Get()));
        dropCopiedProject(made);
    }
    {
        kvx::CCopyPersons copy(static_cast<kvx::XObject *>(source.Get()));
        copy.AddPerson(person.Get());
        XPtr<kvx::XProject> made;
        ZT_FUZZ_REQUIRE(copy.Finish(&made) == 0 && made);
        CDataUnknown *copiedScenario =
            copyFuzzChild(made->AsDataUnknown(), kvx::ciScenario, scenarioData->GetId());
        CDataUnknown *copiedPerson = copyFuzzChild(copiedScenario, kvx::ciPerson, personId);
        ZT_FUZZ_REQUIRE(copiedPerson &&
                        copiedRecordsOf(copiedPerson) == copiedRecordsOf(person->AsDataUnknown()));
        dropCopiedProject(made);
    }

    source->BeginBatch();
    source->DeleteObject(scenarioData);
    source->EndBatch();
    source->ClearHistory(true, true);
    return 0;
}
