// Feeds arbitrary stored records to what a drawing holds or draws beside it: a legend, a legend
// entry, a table, a table cell or a box's connector, as a chart reader would; then writes the
// object and applies what it wrote to a fresh one twice, which must then write the same. The
// first byte picks the class (modulo 5); then records: a tag index, a count byte (its high
// values stand for huge and negative counts), then as many bytes as the tag's type and count
// take.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "FuzzProject.h"
#include "StoredRecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int legendFuzzTags[] = {26, 3};
constexpr int legendItemFuzzTags[] = {84, 106, 26, 42, 58, 74, 122, 138, 3};
constexpr int tableFuzzTags[] = {90, 50, 73, 18, 41, 96};
constexpr int cellFuzzTags[] = {26, 42, 58, 74, 84, 99, 122};
constexpr int connectorFuzzTags[] = {84, 100, 116, 26, 42, 58, 74};

struct ContentFuzzClass
{
    const int *tags;
    std::size_t count;
};

const ContentFuzzClass contentFuzzClasses[] = {
    {legendFuzzTags, std::size(legendFuzzTags)},
    {legendItemFuzzTags, std::size(legendItemFuzzTags)},
    {tableFuzzTags, std::size(tableFuzzTags)},
    {cellFuzzTags, std::size(cellFuzzTags)},
    {connectorFuzzTags, std::size(connectorFuzzTags)},
};

void contentFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<kvx::fuzz_support::StoredRecord> contentFuzzWritten(kvx::CDataUnknown &object)
{
    kvx::fuzz_support::StoredRecordWriter writer;
    object.WriteFields(writer);
    return writer.records;
}

// A fresh object of the picked class: legends and tables in a box drawing of their own, an
// entry in a legend, a cell in a table, a connector of a box. A connector's box is attached to
// nothing: `holders` keeps it for as long as the run uses the connector, which names it as its
// holder and asks it on every line record.
kvx::XPtr<kvx::CDataUnknown> contentFuzzMake(kvx::CProject &project, kvx::CChart &chart, int which,
                                             int id,
                                             std::vector<kvx::XPtr<kvx::CDataUnknown>> &holders)
{
    kvx::XPtr<kvx::CDataUnknown> made;
    kvx::CDataHolder::CreateByClass(&chart, kvx::ciDrawing, id, &made);
    auto *drawing = dynamic_cast<kvx::CDrawing *>(made.Get());
    if (!drawing || !project.InsertObject(drawing))
        return {};
    const std::int16_t kind =
        which == 0 || which == 1 ? kvx::CDrawing::childLegend : kvx::CDrawing::childTable;
    if (which <= 3)
        drawing->SetFieldValue(kvx::CDrawing::tagChildKind, &kind, 0);
    switch (which) {
    case 0:
    case 2:
        return kvx::XPtr<kvx::CDataUnknown>(drawing->Child());
    case 1: {
        auto *legend = dynamic_cast<kvx::CDrawingLegend *>(drawing->Child());
        kvx::XPtr<kvx::XChDrawingLegendItem> item;
        if (!legend || !legend->AddItem(&item) || !item)
            return {};
        return kvx::XPtr<kvx::CDataUnknown>(item->AsDataUnknown());
    }
    case 3: {
        auto *table = dynamic_cast<kvx::CDrawingTable *>(drawing->Child());
        if (!table || table->Cells().empty())
            return {};
        return kvx::XPtr<kvx::CDataUnknown>(table->Cells().front().Get());
    }
    default: {
        kvx::XPtr<kvx::CDataUnknown> box;
        kvx::CDataHolder::CreateByClass(&chart, kvx::ciPosition, 100 + id, &box);
        kvx::XPtr<kvx::CDataUnknown> connector;
        if (box)
            kvx::CDataHolder::CreateByClass(box.Get(), kvx::ciConnector, id % 7, &connector);
        if (connector)
            holders.push_back(box);
        return connector;
    }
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
    auto *chart = dynamic_cast<kvx::CChart *>(madeChart.Get());
    contentFuzzCheck(chart != nullptr);
    const int which = data[0] % static_cast<int>(std::size(contentFuzzClasses));
    const ContentFuzzClass &picked = contentFuzzClasses[which];
    // Released after the objects made below (declared before them).
    std::vector<kvx::XPtr<kvx::CDataUnknown>> holders;
    kvx::XPtr<kvx::CDataUnknown> object = contentFuzzMake(*project, *chart, which, 5, holders);
    contentFuzzCheck(!object.IsNull());

    // A counted record claiming more elements than it holds is the reader's to refuse. The
    // reader completes what it read: a table's counts alone make no cells.
    {
        kvx::CDataHolder::ReadingScope reading(*project);
        kvx::fuzz_support::FeedStoredRecords(
            data, size, 1, picked.tags, picked.count, [](int) { return false; },
            [&](int tag, const void *bytes, int count) { object->ExchAttr(tag, bytes, count); });
    }
    project->EndObjectCopy(object.Get());

    // Distances within the engine's tolerance are no change, so the first copy may differ from
    // the original there; from then on the records are a fixed point.
    auto written = contentFuzzWritten(*object);
    contentFuzzCheck(kvx::fuzz_support::RecordsReachFixedPoint(
        written,
        [&](int round) { return contentFuzzMake(*project, *chart, which, 6 + round, holders); },
        [&](kvx::CDataUnknown &again) { return contentFuzzWritten(again); }));
    // What the run made goes again, with its history: a process runs the harness millions
    // of times, and a project that kept every run's objects would grow without end.
    project->DeleteObject(chart);
    project->EndBatch();
    project->ClearHistory(true, true);
    return 0;
}
