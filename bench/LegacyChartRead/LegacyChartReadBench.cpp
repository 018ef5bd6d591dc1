// The reader of the older chart-file layouts on box groups as large as the format allows
// (65,535 boxes besides the root, 16-bit box numbers): a generated organisation
// (COrgGenerator) and a chain as deep, each written as the legacy records of its boxes
// (headers, branch records, links with each box's own record, built with the chart file's
// record primitives) and read by the chart-file reader into a new project, whose box group
// makes the positions through their own operations and gives each box its record's look. The files are built once; each iteration reads one into a fresh project.
// Target: each read under 1 s.

#include "../../Source/Corvalin/tests/BytesSource.h"
#include "../../Source/Corvalin/tests/LegacyBoxStream.h"
#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <chrono>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace kvx;
using namespace kvx::test::legacy_boxes;
using Clock = std::chrono::steady_clock;

constexpr int boxCount = 65535;

/// A chart file: the magic, the document's stamps around `body`, the check trailer.
QByteArray chartFile(const QByteArray &body)
{
    const QByteArray records = QByteArray::fromHex("030008000800e9031a0c5c00") +
                               groupMarker(0x4001) +
                               QByteArray::fromHex("02000a000a000200f2031a0c5c00") + body +
                               groupMarker(0x6001);
    QByteArray bytes = QByteArray("UOCF") + records;
    ZTX::CRunningCheck check;
    check.Add(bytes.constData(), std::uint32_t(bytes.size()));
    return bytes + check.TrailerBytes();
}

/// The box group of the first chart of `organisation`: its root as box 0, then every record
/// box in the order of a walk down the tree, each linked from the box above it (group boxes
/// are passed through: their boxes hang from the group's owner).
QByteArray boxGroupOf(const bench::GeneratedOrganisation &organisation)
{
    CPosition *root = test::COrgGenerator::RootOf(organisation.generator->Charts().front());
    std::unordered_map<CPosition *, std::uint16_t> numbers;
    std::vector<CPosition *> order{root};
    numbers[root] = 0;
    QByteArray boxes;
    for (std::size_t at = 0; at < order.size(); ++at) {
        CPosition *owner = order[at];
        std::vector<CPosition *> below;
        std::vector<CPosition *> walk;
        auto pushChildren = [&walk](CPosition *of) {
            for (auto at = of->Children().rbegin(); at != of->Children().rend(); ++at)
                walk.push_back(at->Get());
        };
        pushChildren(owner);
        while (!walk.empty()) {
            CPosition *child = walk.back();
            walk.pop_back();
            if (child->IsRecordBox())
                below.push_back(child);
            else
                pushChildren(child);
        }
        boxes += boxHeader(numbers[owner]) + boxBranch(0, 0, 0, 0);
        for (CPosition *child : below) {
            const auto number = std::uint16_t(order.size());
            numbers[child] = number;
            order.push_back(child);
            boxes += boxLink(number, 0);
        }
    }
    return groupMarker(0x4006) + boxes + groupMarker(0x6006);
}

/// A file of one chain of `depth` boxes below the root.
QByteArray chainFile(int depth)
{
    QByteArray boxes;
    for (int number = 0; number <= depth; ++number) {
        boxes += boxHeader(std::uint16_t(number)) + boxBranch(0, 0, 0, 0);
        if (number < depth)
            boxes += boxLink(std::uint16_t(number + 1), 0);
    }
    return chartFile(groupMarker(0x4006) + boxes + groupMarker(0x6006));
}

struct CLegacyFiles
{
    QByteArray organisation;
    QByteArray chain;
    int organisationBoxes = 0;
    CLegacyFiles()
    {
        bench::GeneratedOrganisation generated(boxCount, false);
        if (generated.Built()) {
            organisation = chartFile(boxGroupOf(generated));
            organisationBoxes = int(generated.generator->Boxes().size());
        }
        chain = chainFile(boxCount);
    }
};

const CLegacyFiles &files()
{
    static CLegacyFiles built;
    return built;
}

/// The record boxes of every chart of `project`.
long recordBoxesOf(CProject &project)
{
    long count = 0;
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    while (scenarios && scenarios->Next(scenario)) {
        auto *typed = dynamic_cast<XChScenario *>(scenario.Get());
        XPtr<XIterator> hierarchies;
        if (typed)
            typed->GetHierarchies(&hierarchies);
        XPtr<XObj> hierarchy;
        while (hierarchies && hierarchies->Next(hierarchy)) {
            auto *edit = dynamic_cast<XChHierarchy *>(hierarchy.Get());
            XPtr<XIterator> charts;
            if (edit)
                edit->GetCharts(&charts);
            XPtr<XObj> chart;
            while (charts && charts->Next(chart)) {
                CChartTree::ForEachBox(
                    test::COrgGenerator::RootOf(chart->AsDataUnknown()),
                    [&count](CPosition &box) { count += box.IsRecordBox() ? 1 : 0; }, false,
                    false);
            }
        }
    }
    return count;
}

/// Reads `bytes` into a fresh project; the read's result and the record boxes of its tree.
int readFile(benchmark::State &state, const QByteArray &bytes, long &boxes)
{
    state.PauseTiming();
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    test::BytesSource source(bytes);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 16));
    XPtr<ZTX::CReader> reader;
    reader.Assign(new ZTX::CReader(filter.Get(), 0));
    state.ResumeTiming();
    const int result = reader->Read(project.Get());
    state.PauseTiming();
    boxes = recordBoxesOf(*project);
    reader.Release();
    filter.Release();
    project->ClearHistory(true, true);
    project->Detach();
    state.ResumeTiming();
    return result;
}

void runRead(benchmark::State &state, const QByteArray &bytes, int expected)
{
    if (bytes.isEmpty()) {
        state.SkipWithError("the organisation was not generated");
        return;
    }
    long boxes = 0;
    int result = 0;
    for (auto _ : state)
        result = readFile(state, bytes, boxes);
    if (result != prOk || boxes != expected)
        state.SkipWithError("the read did not build the whole tree");
    state.counters["boxes"] = double(boxes);
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}

/// A generated organisation of 65,535 boxes, read from its legacy box group.
void BM_ReadLegacyOrganisation(benchmark::State &state)
{
    runRead(state, files().organisation, files().organisationBoxes);
}
BENCHMARK(BM_ReadLegacyOrganisation)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A chain 65,535 boxes deep.
void BM_ReadLegacyChain(benchmark::State &state)
{
    runRead(state, files().chain, boxCount);
}
BENCHMARK(BM_ReadLegacyChain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
BENCHMARK_MAIN();
