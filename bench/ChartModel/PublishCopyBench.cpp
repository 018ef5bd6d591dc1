// Publishing's private copy of a project (CPublishPreparation::PrepareCopy): a designed chart
// of 100,000 boxes (the default design, boxes showing their fields) whose changes are tracked,
// with a tracked change, copied whole with the tracking accepted and the comments removed as
// for a PDF. Target: under 5 s.

#include "ZentrelClient/Model/PublishPreparation.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include "Corvalin/Tracking/Tracking.h"
#include "Panovex/ChartView/XObjList.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

void BM_PublishingCopyOfAHundredThousandTrackedBoxes(benchmark::State &state)
{
    CModelTestApp app;
    COrgModel org(app, 100000, COrgGenerator::EShape::Organisation,
                  COrgGenerator::EDesign::Default);
    if (!org.built ||
        !CTracking::Of(org.project)->SetTrackedChart(org.generator->Charts().front()->GetId())) {
        state.SkipWithError("the tracked organisation was not built");
        return;
    }
    org.project->ClearHistory(true, true);
    nmZTUI::View::CXObjList one;
    one.AddTail(static_cast<XObj *>(org.Box(10)));
    if (!org.Model().DeleteObjects(&one, nullptr, nullptr) ||
        CTracking::Of(org.project)->IsEmpty()) {
        state.SkipWithError("no tracked change was made");
        return;
    }
    double first = -1;
    for (auto _ : state) {
        const auto start = Clock::now();
        XPtr<XProject> copy = CPublishPreparation::PrepareCopy(org.project, nmPublish::kPdf);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        CTracking *tracking = copy ? CTracking::Of(copy->AsDataUnknown()) : nullptr;
        if (!copy || (tracking && tracking->IsOn())) {
            state.SkipWithError("no copy, or its tracking still on");
            return;
        }
        copy.Release();
        if (first < 0)
            first = seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["boxes"] = double(org.generator->Boxes().size());
    state.counters["first_ms"] = first * 1000;
}
BENCHMARK(BM_PublishingCopyOfAHundredThousandTrackedBoxes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
