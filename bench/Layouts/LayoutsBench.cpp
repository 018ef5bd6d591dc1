// Version 6 box layouts in the project of a generated organisation (its 20 field
// definitions fill every layout's palette):
// - 10,000 layouts of 4 x 3 cells with 8 items and 2 merged ranges read from their records
//   (target: under 100 ms);
// - Clone of one such layout (target: under 20 us);
// - 1,000 mixed row and column insertions and removals on a 20 x 20 layout with 10 merged
//   ranges (target: under 10 ms).

#include "../../Source/Corvalin/tests/L6RecordTree.h"
#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace kvx {
namespace {

constexpr int layoutCount = 10000;
constexpr int editCount = 1000;

XPtr<CL6Root> newLayout(CProject &project)
{
    XPtr<CDataUnknown> made;
    CDataHolder::CreateByClass(&project, ciBoxLayout6, std::max(project.NextId(ciBoxLayout6), 1),
                               &made);
    return XPtr<CL6Root>(dynamic_cast<CL6Root *>(made.Get()));
}

void shape(CL6Root &root, int rows, int columns)
{
    XPropAuto<CL6BoxLayoutStyleProp> style(CL6BoxLayoutStyle::mRowCount |
                                           CL6BoxLayoutStyle::mColumnCount);
    style.m_rowCount = rows;
    style.m_columnCount = columns;
    root.SetProp(&style);
}

void merge(CL6Root &root, int row, int column, int columns, int rows)
{
    XPropAuto<CL6CellStyleProp> spans(CL6CellStyle::mRowSpan | CL6CellStyle::mColumnSpan);
    spans.m_columnSpan = columns;
    spans.m_rowSpan = rows;
    root.CellAt(row, column)->SetProp(&spans);
}

// 4 x 3 cells, two merged ranges, four field items and four labels.
XPtr<CL6Root> sampleLayout(bench::GeneratedOrganisation &organisation)
{
    XPtr<CL6Root> root = newLayout(*organisation.project);
    shape(*root, 4, 3);
    merge(*root, 0, 0, 2, 1);
    merge(*root, 2, 1, 2, 2);
    const auto &fields = organisation.generator->Fields().Fields();
    const int cells[8][2] = {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}, {2, 1}};
    for (int i = 0; i < 8; ++i) {
        const int key = i < 4 ? static_cast<int>(fields[static_cast<std::size_t>(i)]->GetId())
                              : CL6Root::labelKey;
        XPtr<kvxl6::ILSItem> item;
        XPtr<kvxl6::ILSItem> placed;
        if (root->GetItemByKey(key, &item) && item)
            root->CellAt(cells[i][0], cells[i][1])->InsertItem(0, item.Get(), &placed);
    }
    return root;
}

void LayoutsRead(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(100, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    XPtr<CL6Root> sample = sampleLayout(organisation);
    const test::L6RecordNode records = test::WriteL6Tree(*sample);
    for (auto _ : state) {
        std::vector<XPtr<CL6Root>> read;
        read.reserve(layoutCount);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < layoutCount; ++i) {
            XPtr<CL6Root> root = newLayout(*organisation.project);
            test::ReadL6Tree(*organisation.project, *root, records);
            root->SetPalette(false); // reading ends
            read.push_back(root);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!read.back()->IsEqual(static_cast<XObject *>(sample.Get())))
            state.SkipWithError("a layout read back differs");
    }
}
BENCHMARK(LayoutsRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void LayoutClone(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(100, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    XPtr<CL6Root> sample = sampleLayout(organisation);
    for (auto _ : state) {
        XPtr<kvxl6::ILSBoxLayout> copy;
        benchmark::DoNotOptimize(sample->Clone(&copy));
    }
}
BENCHMARK(LayoutClone)->Unit(benchmark::kMicrosecond);

void LayoutGridEdits(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(100, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        XPtr<CL6Root> root = newLayout(*organisation.project);
        shape(*root, 20, 20);
        for (int i = 0; i < 10; ++i)
            merge(*root, i * 2, (i * 7) % 18, 2, 2);
        std::mt19937 random(42);
        state.ResumeTiming();
        for (int i = 0; i < editCount; ++i) {
            const int index = static_cast<int>(random() % 20);
            switch (i % 4) {
            case 0:
                root->InsertRow(index, 0);
                break;
            case 1:
                root->RemoveRow(index, 0);
                break;
            case 2:
                root->InsertColumn(index);
                break;
            default:
                root->RemoveColumn(index);
                break;
            }
        }
        benchmark::DoNotOptimize(root->Cells().size());
        state.PauseTiming();
        root.Release();
        state.ResumeTiming();
    }
}
BENCHMARK(LayoutGridEdits)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kvx

BENCHMARK_MAIN();
