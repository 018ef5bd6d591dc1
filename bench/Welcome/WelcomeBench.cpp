// The welcome page built from its installed template with 50 sample charts (charts the
// engine wrote, each read for its summary texts) and 16 recent charts, and shown in the view
// (target: under 200 ms).

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Sharvel/Frame/RecentDocServer.h"
#include "Sharvel/Welcome/WelcomeHtmlView.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace kvx;

class CBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

class CBenchRecent final : public IRecentDocServer
{
public:
    int GetRecentDocCount() const override { return 16; }
    QString GetRecentDocPath(int index) const override
    {
        return QStringLiteral("/home/user/Charts/Division %1 - O'Neil & Co.ztx").arg(index);
    }
    void OpenRecentDoc(int) override {}
};

/// 50 sample charts in a folder: one chart the engine wrote, marked as a sample, and copies.
QString sampleFolder()
{
    static QTemporaryDir folder;
    static bool made = false;
    if (made)
        return folder.path();
    made = true;
    static auto *app = new CBenchApp;
    XPtr<CProject> project = CProject::MakeProject(app);
    project->Attach();
    test::COrgGenerator generator(*project, 12);
    if (generator.Build() != test::COrgGenerator::EBuild::Built)
        return {};
    XPropAuto<CProjectStyleProp> texts(CProjectStyle::mText5);
    texts.m_text5.SetText(QStringLiteral("example10"));
    project->ExecuteCommand(XCommand(static_cast<XChProject *>(project.Get()), &texts));
    const QString first = QDir(folder.path()).filePath(QStringLiteral("Sample 0.ztx"));
    XSaveProjectFile(static_cast<XChProject *>(project.Get()), first.toStdWString().c_str(),
                     ftCurrentChart, false);
    project->ClearHistory(true, true);
    project->Detach();
    for (int i = 1; i < 50; ++i)
        QFile::copy(first, QDir(folder.path()).filePath(QStringLiteral("Sample %1.ztx").arg(i)));
    return folder.path();
}

void BM_WelcomePageBuilt(benchmark::State &state)
{
    CBenchRecent recent;
    CWelcomeHtmlView view;
    view.SetRecentDocServer(&recent);
    // The installed welcome folder, the samples of the run.
    view.SetFolders(view.WelcomeFolder(), sampleFolder());
    double worst = 0;
    int samples = 0;
    int recents = 0;
    for (auto _ : state) {
        view.SetTemplateName(QStringLiteral("WelcomeExamples.html"));
        const auto start = std::chrono::steady_clock::now();
        if (!view.Rebuild())
            state.SkipWithError("the installed sample charts page is missing");
        samples = int(view.PageHtml().count(QStringLiteral(">Sample&nbsp;")));
        view.SetTemplateName(QStringLiteral("Welcome.html"));
        if (!view.Rebuild())
            state.SkipWithError("the installed welcome page is missing");
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        worst = std::max(worst, ms);
        recents = int(view.PageHtml().count(QStringLiteral("O&#39;Neil")));
        benchmark::DoNotOptimize(view.PageHtml().size());
    }
    state.counters["samples"] = samples;
    state.counters["recent"] = recents;
    state.counters["worst_ms"] = worst;
    state.counters["target_ms"] = 200;
}
BENCHMARK(BM_WelcomePageBuilt)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
