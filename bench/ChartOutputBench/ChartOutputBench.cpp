// The enhanced metafile of a generated organisation of 10,000 boxes (with persons, sized and
// styled boxes, the reporting lines between them), written by CreateMetafile: a chart of its own laid out, recorded and written.
// Targets: under 5 s, the file under 50 MB and the resident growth under 200 MB; all three are
// printed. The peer is a plain write of the same bytes to a file; the ratio is printed as a
// counter. The boxes' line pieces are made as a user's first line format makes them, so the
// reporting lines are drawn; with the generator's default designs the boxes show no field
// texts.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/Resident.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Tessarin.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// A generated organisation whose boxes have sizes and a filled, bordered look.
struct SStyledOrganisation
{
    kvx::bench::GeneratedOrganisation organisation;
    XPtr<XChSubChart> subChart;

    explicit SStyledOrganisation(int boxes)
        : organisation(boxes, true)
    {
        if (!organisation.Built())
            return;
        // The boxes' line pieces, as the chart gets them when a line's look is first set:
        // the reporting lines between the boxes.
        for (CPosition *position : organisation.generator->Boxes())
            for (int id : {0, 1, 2, 3, 6})
                organisation.project->ExecuteCommand(XCommand(position, ciConnector, id));
        std::mt19937 random(11);
        std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
        {
            CDoingScope step(organisation.project.Get());
            for (CPosition *position : organisation.generator->Boxes()) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = CDSize(width(random), height(random));
                position->SetProp(&layout);
                XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
                look.m_shape = bsRectangle;
                look.m_background.SetType(bkSimple);
                look.m_background.m_color = 0xC0F0C0;
                look.m_borderStyle = brSingle;
                look.m_borderColor = 0x404040;
                position->SetProp(&look);
            }
        }
        organisation.project->ClearHistory(true, true);
        auto *chart = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(organisation.generator->Charts().front()));
        if (chart)
            chart->GetChartSubChart(&subChart);
    }
};

void BM_MetafileOfTenThousandBoxes(benchmark::State &state)
{
    SStyledOrganisation org(10000);
    if (!org.subChart) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const QString path = QDir::temp().filePath(QStringLiteral("zt-chart-output-bench.emf"));
    const QString peerPath = path + QStringLiteral(".peer");
    double seconds = 0, megabytes = 0, grown = 0, peer = 0;
    for (auto _ : state) {
        const double before = kvx::bench::ResidentMegabytes();
        const auto start = Clock::now();
        const bool written = CTessarin::CreateMetafile(path, org.subChart.Get(), true, nullptr,
                                                       nullptr, nullptr, {});
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        grown = kvx::bench::ResidentMegabytes() - before;
        if (!written) {
            state.SkipWithError("the metafile was not written");
            return;
        }
        state.PauseTiming();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        megabytes = bytes.size() / (1024.0 * 1024.0);
        const auto peerStart = Clock::now();
        QFile out(peerPath);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.close();
        peer = std::chrono::duration<double>(Clock::now() - peerStart).count();
        state.ResumeTiming();
    }
    QFile::remove(path);
    QFile::remove(peerPath);
    state.counters["seconds"] = seconds;
    state.counters["file_MB"] = megabytes;
    state.counters["resident_growth_MB"] = grown;
    state.counters["plain_write_ratio"] = peer > 0 ? seconds / peer : 0;
}
BENCHMARK(BM_MetafileOfTenThousandBoxes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The layout measures text: the fonts need the application.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
