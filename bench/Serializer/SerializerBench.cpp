// The serializer registry and the save filter:
// - BM_SaveFilterSelection: the save filter prepares a selection of 10,000 boxes out of a
//   generated organisation of 100,000 boxes (a new project holding those boxes and what they
//   need); target under 1 s; the selection copy alone on the same selection is timed in the
//   same iteration (copy_ms) and the ratio printed;
// - BM_FindReaderByProbing: a reader found by probing, every one of 24 descriptors asked
//   before the last one recognises the source; target under 1 ms.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/SaveFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/XReadBytes.h"
#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/CopySelection.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgCensus.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XSaveChoice.h"

#include <QtCore/QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using namespace kvx;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class BoxSelection final : public XSelection, public CObj
{
public:
    BoxSelection(XChSubChart *subChart, const std::vector<CPosition *> &boxes)
        : m_subChart(subChart)
        , m_items(new CStdListIterator)
    {
        for (CPosition *box : boxes)
            m_items->append(static_cast<XObj *>(box));
        m_items->Reset();
    }
    XChSubChart *GetSubChart() override { return m_subChart; }
    XObj *GetItems() override { return m_items.Get(); }
    int GetDrawingFlags(XObj *, bool) override { return 0; }
    void GetDrawingRect(double *, XObj *, bool) override {}
    bool AcceptOutside(XObj *) override { return true; }

private:
    XChSubChart *m_subChart;
    XPtr<CStdListIterator> m_items;
};

/// Saves the selection with every class list whole and no options.
class SelectionChoice final : public XSaveChoice, public CObj
{
public:
    explicit SelectionChoice(XObj *top)
        : m_top(top)
    {}
    bool solveErrors(XIterator *) override { return false; }
    XObj *getTopChoice() override { return m_top; }
    long getTopLevel() override { return 0; }
    bool enumChoices(int, XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return true;
    }
    bool enumExtraChoices(XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    bool enumFlags(int *) override { return false; }
    bool acceptPrepared(XObj *) override { return true; }

private:
    XObj *m_top;
};

class NoSink final : public XSaveBytes
{
public:
    bool Write(long, const void *) override { return true; }
    bool Close(int) override { return true; }
};

void BM_SaveFilterSelection(benchmark::State &state)
{
    bench::GeneratedOrganisation source(100000);
    auto *chart = source.Built() ? dynamic_cast<CChart *>(source.generator->Charts().front())
                                 : nullptr;
    XPtr<XChSubChart> root;
    if (!chart || !chart->GetRootSubChart(&root) || !root) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const auto &boxes = source.generator->Boxes();
    const std::vector<CPosition *> picked(boxes.begin(), boxes.begin() + 10000);
    XPtr<BoxSelection> selection(new BoxSelection(root.Get(), picked));
    SelectionChoice choice(static_cast<XObj *>(static_cast<CObj *>(selection.Get())));
    NoSink sink;
    double filterSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        XPtr<CSaveFilter> filter(new CSaveFilter(&choice, &sink));
        const double filtered = secondsSince(start);
        CProject *prepared = filter->PreparedProject();
        const std::vector<int> charts =
            prepared ? test::COrgCensus::Take(*prepared).boxesPerChart : std::vector<int>();
        if (charts != std::vector<int>{10000}) {
            state.SkipWithError("the prepared project does not hold the selection");
            return;
        }
        filter.Release(); // takes the prepared project apart

        // The peer: the same selection copied by the selection copy alone.
        const auto peerStart = Clock::now();
        XPtr<XProject> copy;
        CopySelectionIntoNewProject(selection.Get(), nullptr, &copy);
        const double copied = secondsSince(peerStart);
        if (auto *project = copy ? dynamic_cast<CProject *>(copy->AsDataUnknown()) : nullptr) {
            project->ClearHistory(true, true);
            project->Detach();
        }
        state.SetIterationTime(filtered);
        filterSeconds += filtered;
        copySeconds += copied;
    }
    state.counters["boxes"] = 10000;
    state.counters["copy_ms"] = 1000 * copySeconds / static_cast<double>(state.iterations());
    state.counters["ratio_to_copy"] = copySeconds > 0 ? filterSeconds / copySeconds : 0;
}
BENCHMARK(BM_SaveFilterSelection)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

class ProbedReader final : public XDataReader, public CObj
{
public:
    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(XDataFactory *) override { return 0; }
};

/// Row `n` recognises sources that begin with "FMT" and the letter 'A' + n.
template <int n>
bool probingReader(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    const char *bytes = nullptr;
    const long held = source->Peek(&bytes);
    const char magic[4] = {'F', 'M', 'T', static_cast<char>('A' + n)};
    const bool accepted = code == -1 && held >= 4 && std::memcmp(bytes, magic, 4) == 0;
    *out = accepted ? XPtr<XDataReader>(new ProbedReader) : nullptr;
    return accepted;
}

template <int... n> XSerializerModule *probingRows(std::integer_sequence<int, n...>)
{
    std::vector<SerializerDescriptor> rows;
    (rows.push_back({n + 1, u".fmt", 56, &probingReader<n>, nullptr}), ...);
    return new XSerializerModule(std::move(rows));
}

XSerializerModule *probingModule()
{
    return probingRows(std::make_integer_sequence<int, 24>());
}

class MemorySource final : public XReadBytes
{
public:
    explicit MemorySource(const QByteArray &bytes)
        : m_bytes(bytes)
    {}
    long Read(long count, void *buffer) override
    {
        const long got = std::min(count, static_cast<long>(m_bytes.size()) - m_position);
        std::memcpy(buffer, m_bytes.constData() + m_position, static_cast<std::size_t>(got));
        m_position += got;
        return got;
    }
    bool Close(int) override { return true; }
    bool Rewind() override
    {
        m_position = 0;
        return true;
    }

private:
    QByteArray m_bytes;
    long m_position = 0;
};

void BM_FindReaderByProbing(benchmark::State &state)
{
    CSerializer registry;
    registry.AddModule(&probingModule);
    QByteArray bytes(64 * 1024, 'x');
    std::memcpy(bytes.data(), "FMTX", 4); // row 23, the last one
    for (auto _ : state) {
        MemorySource source(bytes);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&source, registry.MaxProbeLength()));
        int code = -1;
        XPtr<XDataReader> reader;
        if (!registry.FindReader(code, nullptr, filter.Get(), &reader) || code != 24) {
            state.SkipWithError("the last row did not answer");
            return;
        }
        benchmark::DoNotOptimize(reader.Get());
    }
}
BENCHMARK(BM_FindReaderByProbing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
