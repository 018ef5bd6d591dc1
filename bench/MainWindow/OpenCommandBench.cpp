// The Open command of the program's main window on a generated organisation of 10,000 boxes
// with their fields shown (COrgGenerator's designed charts), in a chart file written by the
// engine: from the command (the open dialog, its choice of the file made as soon as it shows)
// to the first chart tab painted. Target: under 1.5 s. Beside it, the engine's open of the
// same file alone (engine_ms), and the first round beside the warm median (first_ms,
// warm_median_ms).

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// Picks `file` in every open dialog as soon as it shows; answers every message safely.
class CPickingPrompter final : public zt::platform::IPrompter
{
public:
    explicit CPickingPrompter(QString file)
        : m_file(std::move(file))
        , m_former(zt::platform::setPrompter(this))
    {}
    ~CPickingPrompter() override { zt::platform::setPrompter(m_former); }
    int Message(QWidget *, const QString &, const QString &, zt::platform::PromptButtons buttons,
                zt::platform::PromptIcon) override
    {
        ++messages;
        return zt::platform::safeAnswer(buttons);
    }
    int RunModal(QDialog *dialog) override
    {
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        dialog->open();
        QTimer::singleShot(0, dialog, [this, dialog] {
            if (auto *files = dynamic_cast<CZTFileDialog *>(dialog)) {
                files->NavigatePath(QFileInfo(m_file).absolutePath());
                files->SelectFile(m_file);
                QCoreApplication::processEvents();
                files->Submit();
                if (files->isVisible())
                    files->reject(); // never left waiting

            } else {
                dialog->reject();
            }
        });
        if (dialog->isVisible())
            loop.exec();
        return dialog->result();
    }
    int messages = 0;

private:
    QString m_file;
    zt::platform::IPrompter *m_former;
};

/// The designed organisation of `boxes` boxes written to a file in `folder`; empty on failure.
QString writeChart(const QTemporaryDir &folder, CZentrelApp &app, int boxes)
{
    const QString path = folder.filePath(QStringLiteral("designed-%1.ztx").arg(boxes));
    XPtr<CProject> project = CProject::MakeProject(&app);
    project->Attach();
    bool written = false;
    {
        test::COrgGenerator generator(*project, boxes);
        generator.SetDesign(test::COrgGenerator::EDesign::Default);
        written = generator.Build() == test::COrgGenerator::EBuild::Built &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written ? path : QString();
}

void BM_OpenCommandToFirstPaintedTab(benchmark::State &state)
{
    zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                        QStringLiteral("Zentrel Open Bench"));
    zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                     QString());
    QTemporaryDir folder;
    auto app = std::make_unique<CZentrelApp>();
    if (!folder.isValid() || !app->InitInstance()) {
        state.SkipWithError("the program did not start");
        return;
    }
    auto *main = dynamic_cast<CMainFrameBase *>(app->GetMainWnd());
    const QString path = writeChart(folder, *app, int(state.range(0)));
    if (!main || path.isEmpty()) {
        state.SkipWithError("no window or no chart file");
        return;
    }
    app->CloseAllDocuments();
    CPickingPrompter prompter(path);
    std::vector<double> rounds;
    double engineSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        main->SendCommand(nmCommand::kFileOpen);
        auto *document = app->GetDocuments().empty()
                             ? nullptr
                             : dynamic_cast<CZentrelDoc *>(app->GetDocuments().front());
        CChildFrame *frame = document && !document->CollectChildFrames().empty()
                                 ? document->CollectChildFrames().front()
                                 : nullptr;
        QWidget *page = frame ? frame->TabWnd()->GetActiveViewHwnd() : nullptr;
        if (!page) {
            state.SkipWithError("the chart did not open into a tab");
            break;
        }
        const QPixmap painted = page->grab();
        benchmark::DoNotOptimize(painted.isNull());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        rounds.push_back(seconds);
        app->CloseAllDocuments();
        QCoreApplication::processEvents();

        const std::wstring wide = path.toStdWString();
        const auto engineStart = Clock::now();
        XProject *read = nullptr;
        const int result = XOpenProjectFile(&read, app.get(), wide.c_str(), ftProbe, -1);
        engineSeconds += std::chrono::duration<double>(Clock::now() - engineStart).count();
        if (read)
            read->Release();
        if (result < 0 || result > 9) {
            state.SkipWithError("the engine did not open the chart file");
            break;
        }
    }
    if (!rounds.empty()) {
        std::vector<double> sorted = rounds;
        std::sort(sorted.begin(), sorted.end());
        state.counters["first_ms"] = rounds.front() * 1000;
        state.counters["warm_median_ms"] = sorted[sorted.size() / 2] * 1000;
        state.counters["engine_ms"] = engineSeconds * 1000 / double(rounds.size());
        state.counters["messages"] = prompter.messages;
    }
    app->ExitInstance();
    app.reset();
    zt::platform::setProfileRegistryKey({}, {});
}

} // namespace

BENCHMARK(BM_OpenCommandToFirstPaintedTab)
    ->ArgName("boxes")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
