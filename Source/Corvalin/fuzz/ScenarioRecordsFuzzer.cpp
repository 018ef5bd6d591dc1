// Feeds arbitrary stored records and messages to a scenario, its chart cache and staging-area
// items, as a chart file and undo would: each entry names a record or message, a count and its
// bytes. Besides the sanitizers it checks what readers rely on: the cache never lists a chart
// twice nor links a person into a cycle, an item is always held by the holder it names, and
// an item's records read into a fresh item write back the very same records.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Scenarios/StagingAreaItem.h"
#include "FuzzProject.h"
#include "StoredRecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using kvx::fuzz_support::StoredRecord;
using kvx::fuzz_support::StoredRecordWriter;

enum class EScenarioTarget { Cache, Scenario, Item, ChartMove, ItemMove, NewHolder };

struct ScenarioEntry
{
    EScenarioTarget target;
    int tag;
};
constexpr ScenarioEntry scenarioEntries[] = {
    {EScenarioTarget::Cache, kvx::CChartCache::chartOrderTag},
    {EScenarioTarget::Cache, kvx::CChartCache::personLinkTag},
    {EScenarioTarget::Scenario, kvx::CDataTNamed::nameTag},
    {EScenarioTarget::Item, kvx::CStagingAreaItem::personTag},
    {EScenarioTarget::Item, kvx::CStagingAreaItem::firstValueTag},
    {EScenarioTarget::Item, kvx::CStagingAreaItem::secondValueTag},
    {EScenarioTarget::Item, kvx::CDataTNamed::nameTag},
    {EScenarioTarget::ChartMove, kvx::CScenario::placeBeforeTag},
    {EScenarioTarget::ChartMove, kvx::CScenario::placeAfterTag},
    {EScenarioTarget::ItemMove, kvx::CStagingAreaItem::placeBeforeTag},
    {EScenarioTarget::ItemMove, kvx::CStagingAreaItem::placeAfterTag},
    {EScenarioTarget::NewHolder, kvx::CStagingAreaItem::newHolderTag},
};

std::vector<StoredRecord> scenarioRecordsOf(kvx::CDataUnknown &object)
{
    StoredRecordWriter writer;
    object.WriteFields(writer);
    return writer.records;
}

kvx::CDataUnknown *madeUnder(kvx::CProject &project, kvx::CDataUnknown *holder, int classId, int id)
{
    kvx::XPtr<kvx::CDataUnknown> made = project.CreateObject(holder, classId, id, nullptr);
    return made.Get();
}

/// The links must never lead back to where they started.
bool linksAreFree(kvx::CChartCache &cache, const std::vector<kvx::CDataUnknown *> &persons)
{
    for (kvx::CDataUnknown *person : persons) {
        std::set<kvx::CDataUnknown *> seen{person};
        for (kvx::CDataUnknown *up = cache.FindLink(person); up; up = cache.FindLink(up)) {
            if (!seen.insert(up).second)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    project->BeginBatch();
    kvx::XPtr<kvx::CDataUnknown> scenarioObject(
        madeUnder(*project, project.Get(), kvx::ciScenario, 70));
    auto *scenario = dynamic_cast<kvx::CScenario *>(scenarioObject.Get());
    ZT_FUZZ_REQUIRE(scenario != nullptr);
    std::vector<kvx::CDataUnknown *> persons;
    for (int id = 1; id <= 4; ++id)
        persons.push_back(madeUnder(*project, scenario, kvx::ciPerson, id));
    auto *hierarchy =
        dynamic_cast<kvx::CHierarchy *>(madeUnder(*project, scenario, kvx::ciHierarchy, 5));
    ZT_FUZZ_REQUIRE(hierarchy != nullptr);
    std::vector<kvx::CDataUnknown *> charts;
    for (int id = 6; id <= 8; ++id)
        charts.push_back(madeUnder(*project, hierarchy, kvx::ciChart, id));
    std::vector<kvx::CDataUnknown *> holders{hierarchy, persons.front(), nullptr};
    std::vector<kvx::CStagingAreaItem *> items;
    for (int id = 20; id <= 22; ++id) {
        auto *item = dynamic_cast<kvx::CStagingAreaItem *>(
            madeUnder(*project, hierarchy, kvx::ciStagingAreaItem, id));
        ZT_FUZZ_REQUIRE(item != nullptr);
        items.push_back(item);
        holders.push_back(item);
    }

    // Entries: an entry index, a count byte, a choice byte, then as many bytes as the record's
    // type and count take.
    std::size_t at = 0;
    while (at + 3 <= size) {
        const ScenarioEntry &entry = scenarioEntries[data[at] % std::size(scenarioEntries)];
        const int count = data[at + 1];
        const std::uint8_t choice = data[at + 2];
        at += 3;
        kvx::CStagingAreaItem *item = items[choice % items.size()];
        switch (entry.target) {
        case EScenarioTarget::ChartMove: {
            kvx::CDataUnknown *pair[2] = {charts[choice % charts.size()],
                                          (choice & 0x80) ? nullptr : charts[(choice >> 2) % 3]};
            scenario->ExchAttr(entry.tag, pair, (choice & 0x40) ? kvx::ciChart : count);
            continue;
        }
        case EScenarioTarget::ItemMove: {
            kvx::CDataUnknown *pair[2] = {items[(choice >> 2) % items.size()],
                                          (choice & 0x80) ? nullptr : items[(choice >> 4) % 3]};
            kvx::CDataUnknown *holder = item->GetHolder();
            holder->ExchAttr(entry.tag, pair, (choice & 0x40) ? kvx::ciStagingAreaItem : count);
            continue;
        }
        case EScenarioTarget::NewHolder:
            item->ExchAttr(entry.tag, holders[(choice >> 2) % holders.size()], 0);
            continue;
        default:
            break;
        }
        const int type = kvx::AttrTypeOf(entry.tag);
        std::size_t wanted = kvx::AttrElementSize(type);
        if (kvx::AttrIsCounted(type))
            wanted *= count;
        const std::size_t given = std::min(wanted, size - at);
        // A record is never shorter than its type says: missing bytes read as zero. Nothing
        // lies beyond it, so a reader reading past it is caught.
        const auto bytes = kvx::fuzz_support::ExactRecordBytes(data + at, given, wanted,
                                                               type == kvx::atText && count == 0);
        at += given;
        kvx::CDataUnknown *target = entry.target == EScenarioTarget::Cache
                                        ? static_cast<kvx::CDataUnknown *>(&scenario->ChartCache())
                                    : entry.target == EScenarioTarget::Scenario
                                        ? static_cast<kvx::CDataUnknown *>(scenario)
                                        : item;
        target->ExchAttr(entry.tag, bytes.get(), count);
    }

    kvx::CChartCache &cache = scenario->ChartCache();
    const kvx::CChartCache::ChartList order = cache.Charts();
    for (kvx::CDataUnknown *chart : charts)
        ZT_FUZZ_REQUIRE(
            std::count(order.begin(), order.end(), kvx::XPtr<kvx::CDataUnknown>(chart)) == 1);
    ZT_FUZZ_REQUIRE(linksAreFree(cache, persons));
    for (kvx::CStagingAreaItem *item : items) {
        kvx::CDataUnknown *holder = item->GetHolder();
        kvx::XPtr<kvx::XObj> found;
        ZT_FUZZ_REQUIRE(holder && holder->FindChild(kvx::ciStagingAreaItem, item->GetId(), &found));
        ZT_FUZZ_REQUIRE(found && found->AsDataUnknown() == item);
        ZT_FUZZ_REQUIRE(!item->IsDeleted());

        const std::vector<StoredRecord> first = scenarioRecordsOf(*item);
        kvx::XPtr<kvx::CDataUnknown> again;
        kvx::CDataHolder::CreateByClass(hierarchy, kvx::ciStagingAreaItem, 99, &again);
        ZT_FUZZ_REQUIRE(!again.IsNull());
        for (const StoredRecord &written : first)
            again->ExchAttr(written.tag, written.data.constData(), written.count);
        ZT_FUZZ_REQUIRE(scenarioRecordsOf(*again) == first);
        // The unattached copy lets go of the person it took before it goes.
        const std::int32_t none = -1;
        again->ExchAttr(kvx::CStagingAreaItem::personTag, &none, 0);
    }
    const std::vector<StoredRecord> cacheRecords = scenarioRecordsOf(cache);
    for (const StoredRecord &written : cacheRecords)
        cache.ExchAttr(written.tag, written.data.constData(), written.count);
    ZT_FUZZ_REQUIRE(scenarioRecordsOf(cache) == cacheRecords);

    project->DeleteObject(scenario);
    project->EndBatch();
    project->ClearHistory(true, true);
    return 0;
}
