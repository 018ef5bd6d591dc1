// XCreateProject with the default content (two field definitions, a chart titled through the
// host's rich-text builder, the user as author), made and given up again: target under 20 ms.
// XCopyProject of a generated organisation of 100,000 boxes into a new project: target under
// 2 s for the copy.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "HolderDoubles.h"
#include "OrgCensus.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvx;

XPtr<CProject> takenProject(XProject *made)
{
    XPtr<CProject> project;
    project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
    return project;
}

void BM_CreateProjectWithDefaultContent(benchmark::State &state)
{
    test::ChartAppDouble app;
    test::RichTextDouble richText;
    test::UserInfoDouble user;
    app.richText = &richText;
    app.userInfo = &user;
    for (auto _ : state) {
        XProject *made = nullptr;
        const int result = XCreateProject(&made, &app, true, nullptr);
        XPtr<CProject> project = takenProject(made);
        if (result != 0 || !project) {
            state.SkipWithError("the project was not made");
            return;
        }
        state.PauseTiming();
        project.Release();
        richText.given.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateProjectWithDefaultContent)->Unit(benchmark::kMillisecond);

void BM_CopyProjectOfAnOrganisation(benchmark::State &state)
{
    bench::GeneratedOrganisation source(static_cast<int>(state.range(0)));
    if (!source.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    for (auto _ : state) {
        XProject *made = nullptr;
        const int result = XCopyProject(&made, source.project.Get());
        state.PauseTiming();
        XPtr<CProject> copy = takenProject(made);
        if (result != 0 || !copy ||
            test::COrgCensus::Take(*copy).records !=
                test::COrgCensus::Take(*source.project).records) {
            state.SkipWithError("the copy differs from its source");
            return;
        }
        copy->ClearHistory(true, true);
        copy->Detach();
        copy.Release();
        state.ResumeTiming();
    }
    state.counters["boxes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CopyProjectOfAnOrganisation)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
