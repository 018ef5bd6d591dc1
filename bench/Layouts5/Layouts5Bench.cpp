// Version 5 box layouts in the project of a generated organisation: 10,000 layouts of 3 x 2
// cells, each holding a field item of one of the organisation's field definitions, a label
// in the header band and a separator, read from their records (target: under 100 ms).

#include "../../Source/Corvalin/tests/L5RecordTree.h"
#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/BoxLayouts/L5Cell.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {
namespace {

constexpr int layoutCount = 10000;

XPtr<CBoxLayout> newLayout5(CProject &project)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(&project, ciBoxLayout5, std::max(project.NextId(ciBoxLayout5), 1),
                               &made);
    return XPtr<CBoxLayout>(CBoxLayout::Of(made.Get()));
}

// 3 x 2 cells: six field items, a header label and a separator under the first field.
XPtr<CBoxLayout> sampleLayout5(bench::GeneratedOrganisation &organisation)
{
    XPtr<CBoxLayout> layout = newLayout5(*organisation.project);
    XPropAuto<CLSBoxLayoutStyleProp> shape(CLSBoxLayoutStyle::mColumns);
    shape.m_columns = 2;
    layout->SetProp(&shape);
    const auto &fields = organisation.generator->Fields().Fields();
    for (std::size_t i = 0; i < 6 && i < fields.size(); ++i)
        layout->AddField(fields[i]);
    XPtr<kvxls::ILSRow> row;
    layout->CellAt(0, 0)->InsertRow(1, 0, &row);
    if (layout->CellAt(-2, 0)->GetRow(0, &row) && row) {
        XPtr<kvxls::ILSItem> label;
        if (auto *items = dynamic_cast<kvxls::ILSItemsRow *>(row.Get());
            items && items->InsertItem(0, 1, &label) && label) {
            XVariant text;
            text.SetText(u"Head");
            dynamic_cast<CDataUnknown *>(label.Get())->SetValue(text);
        }
    }
    return layout;
}

// FNV-1a over the records every read layout writes again (class, id, tags, counts, bytes, then
// its children): equal digests of two builds show the same layouts read.
std::uint32_t digestBytes(std::uint32_t hash, const void *bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<const unsigned char *>(bytes)[i]) * 16777619u;
    return hash;
}

std::uint32_t digestTree(std::uint32_t hash, const test::L5RecordNode &node)
{
    const int head[2] = {node.classId, node.id};
    hash = digestBytes(hash, head, sizeof head);
    for (const auto &record : node.records) {
        const int tagAndCount[2] = {record.tag, record.count};
        hash = digestBytes(hash, tagAndCount, sizeof tagAndCount);
        hash = digestBytes(hash, record.data.constData(),
                           static_cast<std::size_t>(record.data.size()));
    }
    for (const test::L5RecordNode &child : node.children)
        hash = digestTree(hash, child);
    return digestBytes(hash, "/", 1);
}

void Layouts5Read(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(100, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    XPtr<CBoxLayout> sample = sampleLayout5(organisation);
    if (sample->RowCount() != 3 || sample->ColumnCount() != 2) {
        state.SkipWithError("the sample is not 3 x 2");
        return;
    }
    const test::L5RecordNode records = test::WriteL5Tree(*sample);
    for (auto _ : state) {
        std::vector<XPtr<CBoxLayout>> read;
        read.reserve(layoutCount);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < layoutCount; ++i) {
            XPtr<CBoxLayout> layout = newLayout5(*organisation.project);
            test::ReadL5Tree(*organisation.project, *layout, records);
            read.push_back(layout);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!read.back()->IsEqual(static_cast<kvxls::ILSBoxLayout *>(sample.Get())))
            state.SkipWithError("a layout read back differs");
        std::uint32_t digest = 2166136261u;
        for (const XPtr<CBoxLayout> &layout : read)
            digest = digestTree(digest, test::WriteL5Tree(*layout));
        state.counters["digest"] = static_cast<double>(digest);
    }
}
BENCHMARK(Layouts5Read)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
} // namespace kvx

BENCHMARK_MAIN();
