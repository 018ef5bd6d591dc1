// Feeds arbitrary records to a chart as a chart file would: each record names one of the
// chart's stored fields, a count and its bytes. Besides the sanitizers it checks what readers
// rely on: whatever was read, the chart writes records that another chart reads back into the
// very same records.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "Smorvale/Model/XAction.h"
#include "StoredRecordWriter.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The value fields of a chart record; references are ids like any value.
constexpr int chartTags[] = {3, 10, 26, 58, 74, 90, 100, 116, 132, 212, 214, 228, 241, 243, 244,
                             250, 266, 276, 288, 304, 330, 346, 352, 378, 394, 410, 426, 442, 450,
                             466, 480, 496, 520, 530, 554, 560, 577,
                             // dotted-line rings: leader, link, and the rings a file lists
                             148, 150, 164, 180, 204};

using kvx::fuzz_support::StoredRecord;
using kvx::fuzz_support::StoredRecordWriter;

kvx::XPtr<kvx::CChart> makeChart(kvx::CProject &project)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(&project, kvx::ciChart, 10, &made);
    return kvx::XPtr<kvx::CChart>(dynamic_cast<kvx::CChart *>(made.Get()));
}

/// What the chart writes, less an empty byte block: a chart without the block and one with an
/// empty block read back alike.
std::vector<StoredRecord> written(kvx::CChart &chart)
{
    StoredRecordWriter writer;
    chart.WriteFields(writer);
    std::erase_if(writer.records, [](const StoredRecord &record) {
        return record.tag == 577 && record.count == 0;
    });
    return writer.records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static kvx::XPtr<kvx::CProject> project = kvx::fuzz_support::NewAttachedProject();
    project->BeginBatch();
    kvx::XPtr<kvx::CChart> chart = makeChart(*project);
    check(!chart.IsNull());

    // Records: a tag index, a count byte, then as many bytes as the tag's type and count take.
    std::size_t at = 0;
    while (at + 2 <= size) {
        const int tag = chartTags[data[at] % std::size(chartTags)];
        const int count = data[at + 1];
        at += 2;
        const int type = kvx::AttrTypeOf(tag);
        std::size_t wanted = kvx::AttrElementSize(type);
        if (kvx::AttrIsCounted(type))
            wanted *= count;
        const std::size_t given = std::min(wanted, size - at);
        // A record is never shorter than its type says: missing bytes read as zero. Nothing
        // lies beyond it, so a reader reading past it is caught.
        const auto bytes = kvx::fuzz_support::ExactRecordBytes(data + at, given, wanted,
                                                               type == kvx::atText && count == 0);
        at += given;
        chart->ExchAttr(tag, bytes.get(), count);
    }

    chart->LinkPendingDottedLines();
    const std::vector<StoredRecord> first = written(*chart);
    kvx::XPtr<kvx::CChart> again = makeChart(*project);
    check(!again.IsNull());
    const char16_t noName[1] = {0};
    again->ExchAttr(kvx::CDataTNamed::nameTag, noName, 0); // a chart made now has a name
    for (const StoredRecord &record : first)
        again->ExchAttr(record.tag, record.data.constData(), record.count);
    check(written(*again) == first);
    // What the run made goes again, with its history: a process runs the harness millions
    // of times, and a project that kept every run's objects would grow without end.
    project->DeleteObject(again.Get());
    project->DeleteObject(chart.Get());
    project->EndBatch();
    project->ClearHistory(true, true);
    return 0;
}
