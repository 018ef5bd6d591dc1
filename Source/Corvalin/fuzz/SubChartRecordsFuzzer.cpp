// Feeds arbitrary stored records to a sub-chart or a sub-chart title, as a chart reader would,
// then writes the object and applies what it wrote to a fresh one, which must write the same.
// The first byte picks the class (even: sub-chart, odd: title); then records: a tag index, a
// count byte (its high values stand for huge and negative counts), then as many bytes as the
// tag's type and count take.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "FuzzProject.h"
#include "StoredRecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int subChartFuzzTags[] = {12, 26, 42, 58, 68, 89, 3, 10};
constexpr int subTitleFuzzTags[] = {24, 42, 58, 74, 83};

void subChartFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<kvx::fuzz_support::StoredRecord> subChartFuzzWritten(kvx::CDataUnknown &object)
{
    kvx::fuzz_support::StoredRecordWriter writer;
    object.WriteFields(writer);
    return writer.records;
}

int subChartFuzzCount(std::uint8_t byte)
{
    switch (byte) {
    case 0xFF:
        return -1;
    case 0xFE:
        return 1000000000;
    default:
        return byte;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    if (size < 1)
        return 0;
    project->BeginBatch();
    kvx::XPtr<kvx::CDataUnknown> madeChart;
    kvx::CDataHolder::CreateByClass(project.Get(), kvx::ciChart, 10, &madeChart);
    subChartFuzzCheck(!madeChart.IsNull());
    kvx::XPtr<kvx::CDataUnknown> subChart;
    kvx::CDataHolder::CreateByClass(madeChart.Get(), kvx::ciSubChart, 5, &subChart);
    subChartFuzzCheck(!subChart.IsNull());

    const bool title = data[0] & 1;
    const int *tags = title ? subTitleFuzzTags : subChartFuzzTags;
    const std::size_t tagCount = title ? std::size(subTitleFuzzTags) : std::size(subChartFuzzTags);
    auto make = [&](int id) {
        kvx::XPtr<kvx::CDataUnknown> made;
        if (title)
            kvx::CDataHolder::CreateByClass(subChart.Get(), kvx::ciSubTitle, id % 7, &made);
        else
            kvx::CDataHolder::CreateByClass(madeChart.Get(), kvx::ciSubChart, id, &made);
        subChartFuzzCheck(!made.IsNull());
        return made;
    };
    kvx::XPtr<kvx::CDataUnknown> target = make(3);

    std::size_t at = 1;
    while (at + 2 <= size) {
        const int tag = tags[data[at] % tagCount];
        const int count = subChartFuzzCount(data[at + 1]);
        at += 2;
        const int type = kvx::AttrTypeOf(tag);
        std::size_t wanted = kvx::AttrElementSize(type);
        // Only as many bytes as are there: a huge or negative count must be refused, not read.
        if (kvx::AttrIsCounted(type))
            wanted *= static_cast<std::size_t>(std::clamp(count, 0, 255));
        const std::size_t given = std::min(wanted, size - at);
        const auto bytes = kvx::fuzz_support::ExactRecordBytes(data + at, given, wanted,
                                                               type == kvx::atText && count == 0);
        at += given;
        // A counted record claiming more elements than it holds is not handed on: the reader
        // of the file checks counts against the record's length.
        if ((count < 0 || count > 255) && kvx::AttrIsCounted(type))
            continue;
        target->ExchAttr(tag, bytes.get(), count);
    }

    auto written = subChartFuzzWritten(*target);
    subChartFuzzCheck(kvx::fuzz_support::RecordsReachFixedPoint(
        written,
        [&](int round) {
            // A sub-chart made now has a name; one a reader makes has none until its record.
            kvx::XPtr<kvx::CDataUnknown> twin = make(4 + round);
            const char16_t noName[1] = {0};
            if (!title)
                twin->ExchAttr(kvx::CDataTNamed::nameTag, noName, 0);
            return twin;
        },
        [&](kvx::CDataUnknown &again) { return subChartFuzzWritten(again); },
        // A title's width and a sub-chart's pair are reals, though stored as eight-byte integers.
        {kvx::CSubTitle::tagWidth, kvx::CSubChart::pairTag}));
    // The project's own sub-chart may be one of these: it must not outlive the input.
    project->ExchAttr(-68, nullptr, kvx::ciSubChart);
    // What the run made goes again, with its history: a process runs the harness millions
    // of times, and a project that kept every run's objects would grow without end.
    project->DeleteObject(madeChart.Get());
    project->EndBatch();
    project->ClearHistory(true, true);
    return 0;
}
