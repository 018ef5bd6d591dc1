// One step that changes one object of a project holding 100,000 objects: open, record the
// change, finish, hand the update information over and reset it.
// Target: under 5 ms per step, and no growth with the project's size (compare the sizes).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"

namespace {

using namespace kvx;

// A plain field definition stand-in: the project files it by class and id.
class BenchObject final : public CDataHolded
{
public:
    static XPtr<CDataUnknown> Make(CDataUnknown *holder, int id)
    {
        XPtr<CDataUnknown> made;
        made.Assign(new BenchObject(holder, id));
        return made;
    }
    int GetClassId() override { return ciFieldDef; }

private:
    BenchObject(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

void BM_OneObjectStep(benchmark::State &state)
{
    const int objectCount = static_cast<int>(state.range(0));
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    std::vector<XPtr<CDataUnknown>> objects;
    objects.reserve(objectCount);
    project->BeginBatch();
    for (int id = 1; id <= objectCount; ++id) {
        objects.push_back(BenchObject::Make(project.Get(), id));
        project->InsertObject(objects.back().Get());
    }
    project->EndBatch();
    if (project->ChildCount() != static_cast<std::size_t>(objectCount)) {
        state.SkipWithError("the project did not take every object");
        return;
    }

    std::int32_t value = 0;
    CDataUnknown *changed = objects[objectCount / 2].Get();
    for (auto _ : state) {
        project->OpenStep(0, 0, true);
        const std::int32_t old = value++;
        project->RecordChange(changed, 0x14, &old, &value, 0, 0);
        project->RecordObjectChange(changed, 0x10);
        XUpdator *update = project->FinishStep();
        benchmark::DoNotOptimize(update->GetObjectFlags(static_cast<XObject *>(changed)));
        update->Reset();
        if ((value & 0x3ff) == 0)
            project->ClearHistory(true, true); // keep the history from growing without end
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_OneObjectStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
