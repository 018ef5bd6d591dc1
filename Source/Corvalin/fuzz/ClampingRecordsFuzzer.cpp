// Feeds arbitrary stored records to a rule set or to one of its rules, as a chart reader would,
// then writes the object and applies what it wrote to a fresh one, twice: the second fresh one
// must write the same as the first. The first byte picks the object (even: a rule set, odd: a
// rule of a chart's rule set, whose look carries a line look that the rule's own records feed)
// and, with its other bits, the file version written; then records: a tag index, a count byte
// (its high values stand for huge and negative counts), then as many bytes as the tag's type
// and count take.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "Smorvale/Model/FileVersions.h"
#include "StoredRecordWriter.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int clampingFuzzTags[] = {20, 3, 10};
constexpr int clampingItemFuzzTags[] = {16, 36, 58, 74, 90, 108, 3, 20};
constexpr int clampingFuzzVersions[] = {kvx::fileVersion6, kvx::fileVersionLastOf6,
                                        kvx::fileVersion7, kvx::currentFileVersion};

void clampingFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<kvx::fuzz_support::StoredRecord> clampingFuzzWritten(kvx::CDataUnknown &object,
                                                                 int version)
{
    kvx::fuzz_support::StoredRecordWriter writer;
    writer.version = version;
    object.WriteFields(writer);
    return writer.records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = [] {
        kvx::XPtr<kvx::CProject> made = kvx::fuzz_support::NewAttachedProject();
        // Two criteria: every rule set made here starts with a rule for each.
        made->NewCriteria(nullptr, 1);
        made->NewCriteria(nullptr, 2);
        return made;
    }();
    if (size < 1)
        return 0;
    const bool item = data[0] & 1;
    const int version = clampingFuzzVersions[(data[0] >> 1) % std::size(clampingFuzzVersions)];
    project->BeginBatch();
    std::vector<kvx::XPtr<kvx::CDataUnknown>> made;
    auto insert = [&](kvx::CDataUnknown *holder, int classId, int id) {
        kvx::XPtr<kvx::CDataUnknown> object;
        kvx::CDataHolder::CreateByClass(holder, classId, id, &object);
        clampingFuzzCheck(!object.IsNull() && project->InsertObject(object.Get()));
        made.push_back(object);
        return object;
    };
    kvx::XPtr<kvx::CDataUnknown> chart;
    kvx::CDataHolder::CreateByClass(project.Get(), kvx::ciChart, 10, &chart);
    clampingFuzzCheck(!chart.IsNull());
    kvx::XPtr<kvx::CDataUnknown> chartRules = insert(chart.Get(), kvx::ciClamping, 10);
    auto fresh = [&](int id) {
        return item ? insert(chartRules.Get(), kvx::ciClampingItem, id)
                    : insert(project.Get(), kvx::ciClamping, id);
    };
    kvx::XPtr<kvx::CDataUnknown> target = fresh(100);

    const int *tags = item ? clampingItemFuzzTags : clampingFuzzTags;
    const std::size_t tagCount =
        item ? std::size(clampingItemFuzzTags) : std::size(clampingFuzzTags);
    kvx::fuzz_support::FeedStoredRecords(
        data, size, 1, tags, tagCount, [](int) { return false; },
        [&](int tag, char *bytes, int count) { target->ExchAttr(tag, bytes, count); });

    auto written = clampingFuzzWritten(*target, version);
    clampingFuzzCheck(kvx::fuzz_support::RecordsReachFixedPoint(
        written, [&](int round) { return fresh(101 + round); },
        [&](kvx::CDataUnknown &again) { return clampingFuzzWritten(again, version); }));
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (!(*it)->IsDeleted())
            project->DeleteObject(it->Get());
    }
    chart.Release();
    project->EndBatch();
    return 0;
}
