// The stored form of a generated organisation of 100,000 boxes (two charts over one
// hierarchy, a person with 10 to 20 field values on every record): every object's records
// written for the current file version into one byte stream as a chart writer walks them
// (each object opened with its class and id, its records, its children, closed), and the
// stream read back into a new project as a chart reader does (each object found through its
// holder or made through the factory and given its records, in one batch).
// The peer case copies the stream's bytes as they are, the floor any writer pays for
// producing them; the ratio of the write to it is printed. The cases `/persons:0` do the same
// for the organisation without persons, whose records are the boxes', the records' and the
// charts' alone. `BM_WriteRecordsEntriesStraight` writes the organisation with persons as the
// object stream's save does: a value kept in a person's or a box's table of values is written
// straight from the table, where the plain walk makes a passing value object for it.
// Target: writing and reading no slower than before the records were described by tables.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/HeldValuesWalk.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XAction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int boxCount = 100000;
constexpr std::int32_t openObject = -100000;
constexpr std::int32_t closeObject = -100001;

kvx::bench::GeneratedOrganisation &shared(bool withPersons = true)
{
    if (!withPersons) {
        static kvx::bench::GeneratedOrganisation plain(boxCount, false);
        return plain;
    }
    static kvx::bench::GeneratedOrganisation organisation(boxCount);
    return organisation;
}

/// The byte stream: words and record bytes, each part padded to 8 bytes so that a reader may
/// take any value in place.
struct Stream
{
    std::vector<char> bytes;
    std::size_t records = 0;
    std::size_t objects = 0;

    void word(std::int32_t value) { append(&value, sizeof value); }
    void append(const void *data, std::size_t size)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + ((size + 7) & ~std::size_t(7)));
        if (size)
            std::memcpy(bytes.data() + at, data, size);
    }
};

/// The bytes of a record's value: as many as the tag's type and count take; a text without a
/// count up to and with its terminator.
std::size_t recordSize(int tag, const void *data, int count)
{
    const int type = AttrTypeOf(tag);
    if (type < 0 || !data)
        return 0;
    const auto element = static_cast<std::size_t>(AttrElementSize(type));
    if (!AttrIsCounted(type))
        return element;
    if (type == atText && count == 0) {
        const auto *units = static_cast<const char16_t *>(data);
        std::size_t length = 0;
        while (units[length])
            ++length;
        return (length + 1) * element;
    }
    return count > 0 ? element * static_cast<std::size_t>(count) : 0;
}

class StreamWriter final : public XAction, public XHeldValuesWalk
{
public:
    explicit StreamWriter(Stream &stream, bool entriesStraight = false)
        : m_stream(stream)
        , m_entriesStraight(entriesStraight)
    {}
    bool TakesHeldValuesOnly() const override { return false; }
    bool WritesTableEntry(CDataUnknown &, const CBoxValueTable &table, std::size_t at) override
    {
        if (!m_entriesStraight)
            return false;
        m_stream.word(openObject);
        m_stream.word(ciFieldVal);
        m_stream.word(table.IdAt(at));
        ++m_stream.objects;
        CBoxValueTable::View value;
        table.StoredAt(at, value);
        CFieldVal::WriteTableValue(value, *this);
        m_stream.word(closeObject);
        return true;
    }
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag)
            return;
        const std::size_t size = recordSize(tag, data, count);
        m_stream.word(tag);
        m_stream.word(count);
        m_stream.word(data ? static_cast<std::int32_t>(size) : -1);
        m_stream.append(data, size);
        ++m_stream.records;
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *child) override
    {
        if (CDataUnknown *object = child ? child->AsDataUnknown() : nullptr)
            Write(*object);
    }
    const int *GetVersion() override { return &m_version; }

    void Write(CDataUnknown &object)
    {
        m_stream.word(openObject);
        m_stream.word(object.GetClassId());
        m_stream.word(object.GetId());
        ++m_stream.objects;
        object.WriteFields(*this);
        m_stream.word(closeObject);
    }

private:
    Stream &m_stream;
    bool m_entriesStraight;
    int m_version = currentFileVersion;
};

class StreamReader
{
public:
    StreamReader(CDataFactory &factory, const Stream &stream)
        : m_factory(factory)
        , m_bytes(stream.bytes)
    {}

    /// Reads the stream's first object into `top`; answers the records given to objects.
    std::size_t Read(CDataUnknown &top)
    {
        m_at = 3 * 8; // the top object's class and id are `top`'s
        readInto(&top);
        return m_records;
    }

private:
    std::int32_t word()
    {
        std::int32_t value;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
        m_at += 8;
        return value;
    }

    /// Reads records and children up to the object's close; a null object skips them.
    void readInto(CDataUnknown *object)
    {
        while (m_at < m_bytes.size()) {
            const std::int32_t tag = word();
            if (tag == closeObject)
                return;
            if (tag == openObject) {
                const std::int32_t classId = word();
                const std::int32_t id = word();
                readInto(childOf(object, classId, id).Get());
                continue;
            }
            const std::int32_t count = word();
            const std::int32_t size = word();
            const char *data = size >= 0 ? m_bytes.data() + m_at : nullptr;
            m_at += size > 0 ? (static_cast<std::size_t>(size) + 7) & ~std::size_t(7) : 0;
            if (object) {
                object->ExchAttr(tag, data, count);
                ++m_records;
            }
        }
    }

    XPtr<CDataUnknown> childOf(CDataUnknown *holder, int classId, int id)
    {
        if (!holder)
            return {};
        XPtr<XObj> found;
        if (holder->FindChild(classId, id, &found))
            return XPtr<CDataUnknown>(found ? found->AsDataUnknown() : nullptr);
        return m_factory.CreateObject(holder, classId, id, nullptr);
    }

    CDataFactory &m_factory;
    const std::vector<char> &m_bytes;
    std::size_t m_at = 0;
    std::size_t m_records = 0;
};

Stream written(bool withPersons = true, bool entriesStraight = false)
{
    Stream stream;
    StreamWriter(stream, entriesStraight).Write(*shared(withPersons).project);
    return stream;
}

const Stream &sharedStream(bool withPersons = true)
{
    if (!withPersons) {
        static const Stream plain = written(false);
        return plain;
    }
    static const Stream stream = written();
    return stream;
}

void BM_WriteRecords(benchmark::State &state)
{
    const bool withPersons = state.range(0) != 0;
    if (!shared(withPersons).Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    Stream stream;
    for (auto _ : state) {
        stream = written(withPersons);
        benchmark::DoNotOptimize(stream.bytes.data());
    }
    state.counters["records"] = static_cast<double>(stream.records);
    state.counters["objects"] = static_cast<double>(stream.objects);
    state.counters["MB"] = static_cast<double>(stream.bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteRecords)
    ->ArgName("persons")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_WriteRecordsEntriesStraight(benchmark::State &state)
{
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    Stream stream;
    for (auto _ : state) {
        stream = written(true, true);
        benchmark::DoNotOptimize(stream.bytes.data());
    }
    state.counters["records"] = static_cast<double>(stream.records);
    state.counters["objects"] = static_cast<double>(stream.objects);
    state.counters["MB"] = static_cast<double>(stream.bytes.size()) / (1024.0 * 1024.0);
    state.counters["same"] = stream.bytes == sharedStream().bytes ? 1 : 0;
}
BENCHMARK(BM_WriteRecordsEntriesStraight)->Unit(benchmark::kMillisecond)->Iterations(5);

// The peer: the stream's bytes copied as they are, with no object asked.
void BM_CopyStream(benchmark::State &state)
{
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const Stream &stream = sharedStream();
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<char> copy(stream.bytes);
        benchmark::DoNotOptimize(copy.data());
        copySeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const auto start = Clock::now();
    Stream again = written();
    const double writeSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(again.bytes.data());
    const double perCopy = copySeconds / static_cast<double>(state.iterations());
    state.counters["write/copy"] = perCopy > 0 ? writeSeconds / perCopy : 0;
    std::printf("stream written: %.1f ms, copied: %.2f ms, ratio %.1f\n", writeSeconds * 1e3,
                perCopy * 1e3, perCopy > 0 ? writeSeconds / perCopy : 0.0);
}
BENCHMARK(BM_CopyStream)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State &state)
{
    const bool withPersons = state.range(0) != 0;
    if (!shared(withPersons).Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const Stream &stream = sharedStream(withPersons);
    std::size_t readRecords = 0;
    std::size_t writtenBack = 0;
    for (auto _ : state) {
        state.PauseTiming();
        XPtr<CProject> target = CProject::MakeProject();
        target->Attach();
        state.ResumeTiming();
        target->BeginBatch();
        readRecords = StreamReader(*target, stream).Read(*target);
        target->EndBatch();
        state.PauseTiming();
        Stream back;
        StreamWriter(back).Write(*target);
        writtenBack = back.records;
        target->ClearHistory(true, true);
        target->Detach();
        target.Release();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(readRecords);
    // The project read back writes as many records again: nothing was passed over.
    state.counters["written back"] = static_cast<double>(writtenBack);
    if (writtenBack < stream.records)
        state.SkipWithError("the project read back holds fewer records than were written");
}
BENCHMARK(BM_ReadRecords)
    ->ArgName("persons")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
