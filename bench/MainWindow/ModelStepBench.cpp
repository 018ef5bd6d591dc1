// One step of the chart model on a generated organisation of 10,000 or 100,000 boxes: a
// guard opens the step, one property of one box changes through a command the model runs, and
// the guard's end closes the step and announces it to the application's observers (one
// registered observer that reads the step's change record). Target: under 50 ms at 100,000.

#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

/// An observer that reads what a panel reads first: the project and the hint.
class CReadingObserver final : public INotifyElement
{
public:
    explicit CReadingObserver(XChartApp *app) { Attach(app); }
    ~CReadingObserver() override { Detach(); }
    void OnItemsChanged(XUpdator *updator) override
    {
        if (updator->GetProject() && updator->HasChanges())
            ++heard;
    }
    int heard = 0;
};

struct SModelStepBench
{
    explicit SModelStepBench(int boxes)
        : org(app, boxes)
    {}
    CModelTestApp app;
    COrgModel org;
    CReadingObserver observer{&app};
};

void BM_OnePropertyStep(benchmark::State &state)
{
    // The organisation lives for this run alone: one kept in a static went at the process's
    // exit, after the application and the engine it was made in, and corrupted the heap.
    const int boxes = int(state.range(0));
    const auto made = std::make_unique<SModelStepBench>(boxes);
    if (!made->org.built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    COrgModel &org = made->org;
    CPosition *box = org.Box(boxes / 2);
    int round = 0;
    for (auto _ : state) {
        XPropAuto<CPosLayoutProp> size(CPosLayout::mBoxSize);
        size.m_boxSize = CDSize(0.5 + 0.01 * (++round % 50), 0.3);
        const int heardBefore = made->observer.heard;
        const auto start = Clock::now();
        CZTTransaction step(&org.Model(), QStringLiteral("Box size"));
        const int ran = org.Model().ExecuteCommand(
            CZTCommand(static_cast<XObj *>(&size), static_cast<XObj *>(box), nullptr, 2));
        const int closed = step.End();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (ran != 0 || closed != 0 || made->observer.heard != heardBefore + 1) {
            state.SkipWithError("the step did not go through or was not announced");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["undo entries"] = double(org.UndoCount());
}
BENCHMARK(BM_OnePropertyStep)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
