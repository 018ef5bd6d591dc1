// The object stream of a generated organisation of 100,000 boxes (two charts over one
// hierarchy, a person with 10 to 20 field values on every record), written as a viewer file
// payload is (the mark pass and the nested walk, coded into memory) and read back into a new
// project in one batch (the decoding loop and the load storage, every object found or made).
// The peers: copying the stream's bytes (the floor of producing them) and compressing them
// with zlib as a viewer file does; the ratios are printed. Memory: the resident growth of the
// read, beside the stream's size. Look-ups: a child found by class and id among the
// scenario's persons and among the project's 20 field definitions.
// Targets: written in under 0.4 s, read and built in under 0.8 s, memory linear in the
// project, look-ups logarithmic in the number of children.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/ObjectStreamBytes.h"
#include "../Support/Resident.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/LoadBuffer.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ObjectStreamDecoder.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Model/XIterator.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int boxCount = 100000;

kvx::bench::GeneratedOrganisation &shared()
{
    static kvx::bench::GeneratedOrganisation organisation(boxCount);
    return organisation;
}

QByteArray written(CProject &project)
{
    return bench::WrittenObjectStream(project, 64 << 20);
}

const QByteArray &sharedStream()
{
    static const QByteArray stream = written(*shared().project);
    return stream;
}

void BM_WriteObjectStream(benchmark::State &state)
{
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    QByteArray bytes;
    for (auto _ : state) {
        bytes = written(*shared().project);
        benchmark::DoNotOptimize(bytes.data());
    }
    if (bytes.isEmpty())
        state.SkipWithError("the save walk failed");
    state.counters["MB"] = double(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteObjectStream)->Unit(benchmark::kMillisecond)->Iterations(5);

// The part of the write that is the mark pass: the encoder built (which runs it) and dropped.
void BM_MarkPassOfTheWrite(benchmark::State &state)
{
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    for (auto _ : state) {
        bench::StreamKeepingSink sink;
        CStdMarkedOverseer overseer(shared().project.Get());
        XPtr<QY5::CSaveStorage> storage;
        storage.Assign(new QY5::CSaveStorage(&sink, &overseer, QY5::CStreamTarget()));
        benchmark::DoNotOptimize(storage.Get());
    }
}
BENCHMARK(BM_MarkPassOfTheWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peers: the stream's bytes copied, and compressed as a viewer file compresses them.
void BM_PeersOfTheWrite(benchmark::State &state)
{
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const QByteArray &stream = sharedStream();
    double copySeconds = 0;
    double deflateSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        QByteArray copy(stream.constData(), stream.size());
        benchmark::DoNotOptimize(copy.data());
        copySeconds += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        QByteArray packed;
        sm::deflateToStoredForm(stream, packed);
        benchmark::DoNotOptimize(packed.data());
        deflateSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const auto start = Clock::now();
    const QByteArray again = written(*shared().project);
    const double writeSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(again.data());
    const double n = double(state.iterations());
    state.counters["write/copy"] = writeSeconds / (copySeconds / n);
    state.counters["write/zlib"] = writeSeconds / (deflateSeconds / n);
    std::printf("object stream %.1f MB written in %.1f ms; copied in %.2f ms (ratio %.1f); "
                "compressed by zlib in %.1f ms (ratio %.2f)\n",
                double(stream.size()) / (1024.0 * 1024.0), writeSeconds * 1e3,
                copySeconds / n * 1e3, writeSeconds / (copySeconds / n), deflateSeconds / n * 1e3,
                writeSeconds / (deflateSeconds / n));
    std::printf(
        "object stream %lld bytes, digest past the time stamps %016llx (written again: %s)\n",
        static_cast<long long>(again.size()), bench::ObjectStreamDigest(again),
        again == stream ? "the same bytes" : "OTHER BYTES");
}
BENCHMARK(BM_PeersOfTheWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadObjectStream(benchmark::State &state)
{
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const QByteArray &stream = sharedStream();
    double grownMB = 0;
    qsizetype writtenBack = 0;
    unsigned long long writtenBackDigest = 0;
    int result = -1;
    for (auto _ : state) {
        state.PauseTiming();
        XPtr<CProject> target = CProject::MakeProject();
        target->Attach();
        const double before = kvx::bench::ResidentMegabytes();
        state.ResumeTiming();
        target->BeginBatch();
        {
            XPtr<QY5::CLoadStorage> storage;
            storage.Assign(new QY5::CLoadStorage(target.Get()));
            QY5::CLoadBuffer buffer;
            buffer.SetBlock(stream);
            result = QY5::DecodeObjectStream(buffer, *storage);
        }
        target->EndBatch();
        state.PauseTiming();
        // The engine's heap keeps what a project gave back: the first read shows the growth.
        grownMB = std::max(grownMB, kvx::bench::ResidentMegabytes() - before);
        const QByteArray back = written(*target);
        writtenBack = back.size();
        writtenBackDigest = bench::ObjectStreamDigest(back);
        target->ClearHistory(true, true);
        target->Detach();
        target.Release();
        state.ResumeTiming();
    }
    state.counters["stream MB"] = double(stream.size()) / (1024.0 * 1024.0);
    state.counters["resident growth MB"] = grownMB;
    // What was read writes a stream as large again (charts and sub-charts made by a read take
    // a default name where the generator left them without one): nothing was passed over.
    state.counters["written back MB"] = double(writtenBack) / (1024.0 * 1024.0);
    // Two builds that read the same stream into the same objects write the same bytes back.
    std::printf("read back and written again: %lld bytes, digest past the time stamps %016llx\n",
                static_cast<long long>(writtenBack), writtenBackDigest);
    if (result != 0 || writtenBack < stream.size())
        state.SkipWithError("the project read back writes less than was read");
}
BENCHMARK(BM_ReadObjectStream)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Every child of `holder` of that class found by its id once; the time per look-up.
void findEvery(benchmark::State &state, CDataUnknown *holder, int classId, std::vector<int> ids)
{
    if (ids.empty()) {
        state.SkipWithError("no children to find");
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (int id : ids) {
            XPtr<CDataUnknown> child;
            found += FindChildObject(holder, classId, id, &child) ? 1 : 0;
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(ids.size()));
    state.counters["children"] = double(ids.size());
    state.counters["ns per look-up"] =
        benchmark::Counter(double(state.iterations()) * double(ids.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(found);
}

void BM_FindPersonById(benchmark::State &state)
{
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CScenario *scenario = shared().generator->Scenario();
    std::vector<int> ids;
    XPtr<XIterator> persons;
    scenario->GetPersons(&persons);
    XPtr<XObj> person;
    while (persons && persons->Next(person))
        if (CDataUnknown *data = person ? person->AsDataUnknown() : nullptr)
            ids.push_back(data->GetId());
    findEvery(state, scenario, ciPerson, std::move(ids));
}
BENCHMARK(BM_FindPersonById)->Unit(benchmark::kMillisecond);

void BM_FindFieldDefById(benchmark::State &state)
{
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    std::vector<int> ids;
    for (const XPtr<CDataUnknown> &fieldDef : ChildObjectsOf(shared().project.Get(), ciFieldDef))
        ids.push_back(fieldDef->GetId());
    findEvery(state, shared().project.Get(), ciFieldDef, std::move(ids));
}
BENCHMARK(BM_FindFieldDefById);

} // namespace

BENCHMARK_MAIN();
