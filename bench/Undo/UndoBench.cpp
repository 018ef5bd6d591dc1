// Recording and playing undo records, and finding shared format objects.
// Targets: 100,000 value records recorded, undone, redone and freed well under 1 s; 100,000
// format requests over 1,000 distinct formats in under 1 s.

#include "../Support/BenchProject.h"
#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XAction.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace kvx;

constexpr int benchNodeClassId = -2101;
constexpr int benchFormatClassId = -2102;
constexpr int recordCount = 100000;
constexpr int distinctFormats = 1000;
constexpr int requestCount = 100000;


class BenchNode final : public CDataHolded
{
public:
    class Creator;
    int GetClassId() override { return benchNodeClassId; }
    int ExchAttr(int tag, const void *data, int) override
    {
        if (tag == 0x14 && data)
            std::memcpy(&value, data, sizeof value);
        return 4;
    }
    std::int32_t value = 0;

private:
    BenchNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

class BenchNode::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(benchNodeClassId, sizeof(BenchNode), "BenchNode")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new BenchNode(holder, id), out);
    }
};

class BenchFormat final : public CDataCached
{
public:
    class Creator;
    int GetClassId() override { return benchFormatClassId; }
    bool IsEqual(XObj *other) override
    {
        auto *format = other ? dynamic_cast<BenchFormat *>(other->AsDataUnknown()) : nullptr;
        return format && format->code == code && format->colour == colour;
    }
    std::size_t HashKey() override { return std::hash<int>()(code) * 31u + colour; }
    void WriteOwnFields(XAction &action) override { action.OnField(0x14, &code, 0); }
    void ReadField(int, const void *, int) override {}
    void SetValue(const XVariant &value) override
    {
        XObj *object = value.GetObject();
        if (auto *other = object ? dynamic_cast<BenchFormat *>(object->AsDataUnknown()) : nullptr) {
            code = other->code;
            colour = other->colour;
        }
    }
    std::int32_t code = 0;
    std::uint32_t colour = 0;

private:
    BenchFormat(CDataUnknown *holder, int id)
        : CDataCached(holder, id)
    {}
};

class BenchFormat::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(benchFormatClassId, sizeof(BenchFormat), "BenchFormat")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new BenchFormat(holder, id), out);
    }
};

BenchNode::Creator g_nodeCreator;
BenchFormat::Creator g_formatCreator;

void RecordAndPlayUndoRecords(benchmark::State &state)
{
    auto project = BenchProject::Make();
    project->GetCache()->AddCachedClass(benchFormatClassId);
    std::vector<XPtr<CDataUnknown>> nodes;
    for (int i = 0; i < 100; ++i)
        nodes.push_back(project->CreateObject(project.Get(), benchNodeClassId, i, nullptr));
    for (auto _ : state) {
        XPtr<CDoing> doing;
        doing.Assign(new CDoing);
        for (std::int32_t i = 0; i < recordCount; ++i) {
            const std::int32_t before = i, after = i + 1;
            doing->RecordValue(nodes[std::size_t(i) % nodes.size()].Get(), 0x14, &before, 0, &after,
                               0);
        }
        doing->Seal();
        doing->Execute(dmUndo);
        doing->Execute(dmRedo);
        doing->Execute(dmFree);
        benchmark::DoNotOptimize(doing.Get());
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(RecordAndPlayUndoRecords)->Unit(benchmark::kMillisecond);

void InternFormats(benchmark::State &state)
{
    std::vector<XPtr<CDataUnknown>> prototypes;
    for (int i = 0; i < distinctFormats; ++i) {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(nullptr, benchFormatClassId, 0, std::addressof(made));
        auto *format = static_cast<BenchFormat *>(made.Get());
        format->code = i;
        format->colour = 0xFF000000u | std::uint32_t(i % 7);
        prototypes.push_back(made);
    }
    for (auto _ : state) {
        auto project = BenchProject::Make();
        project->GetCache()->AddCachedClass(benchFormatClassId);
        for (int i = 0; i < requestCount; ++i) {
            XPtr<CDataUnknown> shared = project->GetCached(
                prototypes[std::size_t(i) % prototypes.size()].Get(), benchFormatClassId);
            benchmark::DoNotOptimize(shared.Get());
        }
    }
    state.SetItemsProcessed(state.iterations() * requestCount);
}
BENCHMARK(InternFormats)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
