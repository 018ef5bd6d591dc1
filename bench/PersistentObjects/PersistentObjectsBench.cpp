// Making and releasing persistent objects through the class registry and the engine's private
// heap. Target: 100,000 objects made and released in under 50 ms.

#include "Corvalin/Model/DataHolder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kvx;

constexpr int benchClassId = -2001;
constexpr int objectCount = 100000;

class BenchProject final : public CDataHolder
{
public:
    static XPtr<BenchProject> Make()
    {
        XPtr<BenchProject> project;
        project.Assign(new BenchProject);
        return project;
    }
    int GetClassId() override { return -48; }
    bool AcceptChild(CDataUnknown *child) override
    {
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        // The newest child is removed first in the benchmark; search from the back.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (it->Get() == child) {
                XPtr<CDataUnknown> kept = *it;
                children.erase(std::next(it).base());
                Delete(child);
                return;
            }
        }
    }
    void WriteFields(XAction &action) override { action.OnField(-1, nullptr, 0); }

    std::vector<XPtr<CDataUnknown>> children;

private:
    BenchProject() = default;
};

// A persistent object of typical size: a few fields besides the base.
class BenchObject final : public CDataHolded
{
public:
    class Creator;
    int GetClassId() override { return benchClassId; }

private:
    BenchObject(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}

    double m_values[4] = {};
    void *m_references[2] = {};
};

class BenchObject::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(benchClassId, sizeof(BenchObject), "BenchObject")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new BenchObject(holder, id), out);
    }
};

BenchObject::Creator g_creator;

// Each object made and released at once: the heap reuses the same few blocks.
void BM_MakeAndReleaseEach(benchmark::State &state)
{
    auto project = BenchProject::Make();
    for (auto _ : state) {
        for (int id = 0; id < objectCount; ++id) {
            XPtr<CDataUnknown> made;
            CDataHolder::CreateByClass(project.Get(), benchClassId, id, &made);
            benchmark::DoNotOptimize(made.Get());
        }
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_MakeAndReleaseEach)->Unit(benchmark::kMillisecond);

// All objects alive at once, then all released: the heap holds 100,000 blocks.
void BM_MakeAllThenReleaseAll(benchmark::State &state)
{
    auto project = BenchProject::Make();
    std::vector<XPtr<CDataUnknown>> objects;
    objects.reserve(objectCount);
    for (auto _ : state) {
        for (int id = 0; id < objectCount; ++id) {
            XPtr<CDataUnknown> made;
            CDataHolder::CreateByClass(project.Get(), benchClassId, id, &made);
            objects.push_back(std::move(made));
        }
        objects.clear();
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_MakeAllThenReleaseAll)->Unit(benchmark::kMillisecond);

// Through the factory: made, attached to the project, announced; then deleted newest first.
void BM_CreateAttachDelete(benchmark::State &state)
{
    for (auto _ : state) {
        auto project = BenchProject::Make();
        for (int id = 0; id < objectCount; ++id)
            benchmark::DoNotOptimize(
                project->CreateObject(project.Get(), benchClassId, id, nullptr).Get());
        while (!project->children.empty())
            CDataUnknown::Delete(project->children.back().Get());
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_CreateAttachDelete)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
