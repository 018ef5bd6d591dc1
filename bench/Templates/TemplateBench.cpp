// Templates. BM_DesignTemplate: a design template built from a generated organisation of
// 10,000 boxes (the selection copy of its boxes and definitions, the persons deleted, fresh
// box-level designs) and saved as a template into memory. The peer: the same organisation
// saved as a plain chart file; the ratio is printed. Target: build and save under 1 s.
// BM_ProjectFromShippedTemplate: a new project made from each starter template the build
// ships (opened once beforehand). Target: under 50 ms each.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/MemorySinks.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Templates/DesignTemplateBuild.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Platform/Paths/AppPaths.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int boxCount = 10000;

kvx::bench::GeneratedOrganisation &shared()
{
    static kvx::bench::GeneratedOrganisation organisation(boxCount);
    return organisation;
}

using kvx::bench::CountingSink;

class BenchBacking final : public XBacking
{
public:
    int GetHostKind() const override { return 0; }
    bool IsAutoDeletePerson() const override { return true; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *, kvxl6::ILSBoxLayout *, bool) override {}
    int GetPreview(void *, long &, int &, int &, XObj *) const override { return 0; }
};

class BenchHost final : public XChartApp
{
public:
    XLocaleInfo *getLocaleInfo() override { return nullptr; }
    XRichText *getRichText() override { return nullptr; }
    XBacking *getBacking() override { return &backing; }
    XNotify *getNotify() override { return nullptr; }
    XChartApp *getApp() override { return this; }
    BenchBacking backing;
};

double saveSeconds(CProject &project, int code, long long &bytes)
{
    CountingSink sink;
    const auto start = Clock::now();
    const int result =
        XSaveProject(static_cast<XChProject *>(&project), &sink, false, code, 0, nullptr);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    bytes = result == 0 ? sink.bytes : -1;
    return seconds;
}

void BM_DesignTemplate(benchmark::State &state)
{
    kvx::bench::GeneratedOrganisation &organisation = shared();
    if (!organisation.Built()) {
        state.SkipWithError("the organisation could not be generated");
        return;
    }
    auto *root = static_cast<XChPosition *>(
        test::COrgGenerator::RootOf(organisation.generator->Charts().front()));
    double total = 0;
    long long templateBytes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        XPtr<XProject> made;
        const int built = templates::BuildDesignTemplate(root, &made);
        auto *own = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
        if (built != 0 || !own) {
            state.SkipWithError("no design template");
            return;
        }
        saveSeconds(*own, 30, templateBytes);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        own->ClearHistory(true, true);
        made.Release();
        state.ResumeTiming();
    }
    long long chartBytes = 0;
    const double peer = saveSeconds(*organisation.project, 29, chartBytes);
    const double mean = total / double(state.iterations());
    state.counters["template_ms"] = mean * 1e3;
    std::printf("design template of %d boxes built and saved in %.0f ms (%lld bytes); the chart "
                "saved as a chart file in %.0f ms (%lld bytes); ratio %.2f (target: under 1 s)\n",
                boxCount, mean * 1e3, templateBytes, peer * 1e3, chartBytes, mean / peer);
}
BENCHMARK(BM_DesignTemplate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProjectFromShippedTemplate(benchmark::State &state)
{
    const int type = int(state.range(0));
    static BenchHost host;
    const QString file = zt::platform::dataFolder() + QStringLiteral("templates/") +
                         templates::StarterFolderName(type) + u'/' +
                         templates::StarterFileName(type);
    const std::wstring path = file.toStdWString();
    XProject *read = nullptr;
    if (XOpenProjectFile(&read, &host, path.c_str(), 0, type) != 0 || !read) {
        state.SkipWithError("the shipped template does not open");
        return;
    }
    XPtr<XProject> opened;
    opened.Attach(read);
    for (auto _ : state) {
        XProject *created = nullptr;
        if (XCreateProject(&created, &host, true, opened.Get()) != 0 || !created) {
            state.SkipWithError("no project from the template");
            return;
        }
        state.PauseTiming();
        if (auto *own = dynamic_cast<CProject *>(created->AsDataUnknown()))
            own->ClearHistory(true, true);
        created->Release();
        state.ResumeTiming();
    }
    if (auto *own = dynamic_cast<CProject *>(opened->AsDataUnknown()))
        own->ClearHistory(true, true);
}
BENCHMARK(BM_ProjectFromShippedTemplate)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

BENCHMARK_MAIN();
