// The enhanced and the old-format metafile of a generated organisation of 10,000 boxes with
// persons: every position shows a title label over the person's surname and department in a
// box of a fixed size with a light fill and a dark border, and the reporting lines run between
// the boxes (their line pieces made as a user's first line format makes them). The chart is
// laid out, its boxes measured with their fields, recorded and written (SaveAsMetafile, then
// SaveAsWMF). Targets for the enhanced metafile: under 5 s, the file under 50 MB and the
// resident growth under 200 MB; all three are printed, with the number of text records the
// file holds. The peer is a plain write of the same bytes to a file; the ratio is printed as
// a counter.

// The test header relies on what the tests' precompiled header brings.
#include "../../Source/Tessarin/tests/BoxSizingSupport.h"
#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Resident.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/WmfReader.h"
#include "Common/Emf/WmfRecordTypes.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// The organisation: content layouts with fields, fixed box sizes, a look and the lines.
struct SFieldOrganisation
{
    test::boxsizing::CSizedOrganisation sized;
    bool ready = false;

    explicit SFieldOrganisation(int boxes)
        : sized(boxes)
    {
        if (!sized.ready ||
            !sized.Apply([](int) { return std::uint32_t(poFixedSize); }, CDSize(1.9, 0.8)))
            return;
        CProject &project = *sized.org.project;
        {
            CDoingScope step(&project);
            for (CPosition *position : sized.org.generator->Boxes()) {
                XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
                look.m_shape = bsRectangle;
                look.m_background.SetType(bkSimple);
                look.m_background.m_color = 0xC0F0C0;
                look.m_borderStyle = brSingle;
                look.m_borderColor = 0x404040;
                position->SetProp(&look);
            }
        }
        project.ClearHistory(true, true);
        ready = true;
    }
    XChSubChart *subChart() const { return sized.org.subChart.Get(); }
};

/// Laid out, and the boxes measured with their fields where the layout run has not measured
/// them yet.
void LayOut(CTessarin &chart)
{
    chart.Init();
    bool measured = false;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox(); box && box->GetBoxLayoutInfo())
                *static_cast<bool *>(data) = true;
        },
        0, &measured);
    if (!measured) {
        CLayoutInfo info;
        test::boxsizing::measureChart(chart, info);
    }
}

double PlainWriteSeconds(const QByteArray &bytes, const QString &path)
{
    const auto start = Clock::now();
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    QFile::remove(path);
    return seconds;
}

void BM_MetafileOfTenThousandBoxes(benchmark::State &state)
{
    SFieldOrganisation org(10000);
    if (!org.ready) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const QString path = QDir::temp().filePath(QStringLiteral("zt-chart-output-bench.emf"));
    double seconds = 0, megabytes = 0, grown = 0, peer = 0, texts = 0;
    for (auto _ : state) {
        const double before = kvx::bench::ResidentMegabytes();
        const auto start = Clock::now();
        bool written = false;
        {
            CTessarin chart(org.subChart());
            LayOut(chart);
            written = chart.SaveAsMetafile(path, true, false, nullptr, nullptr, nullptr);
            grown = kvx::bench::ResidentMegabytes() - before;
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!written) {
            state.SkipWithError("the metafile was not written");
            return;
        }
        state.PauseTiming();
        const zt::emf::EmfReadResult read = zt::emf::EmfReader::readFile(path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        megabytes = bytes.size() / (1024.0 * 1024.0);
        texts = double(std::count_if(read.records.begin(), read.records.end(), [](const auto &r) {
            return r.iType == zt::emf::EMR_EXTTEXTOUTW;
        }));
        peer = PlainWriteSeconds(bytes, path + QStringLiteral(".peer"));
        state.ResumeTiming();
    }
    QFile::remove(path);
    state.counters["seconds"] = seconds;
    state.counters["file_MB"] = megabytes;
    state.counters["resident_growth_MB"] = grown;
    state.counters["text_records"] = texts;
    state.counters["plain_write_ratio"] = peer > 0 ? seconds / peer : 0;
}
BENCHMARK(BM_MetafileOfTenThousandBoxes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OldFormatMetafileOfTenThousandBoxes(benchmark::State &state)
{
    SFieldOrganisation org(10000);
    if (!org.ready) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const QString path = QDir::temp().filePath(QStringLiteral("zt-chart-output-bench.wmf"));
    double seconds = 0, megabytes = 0, grown = 0, texts = 0;
    CTessarin chart(org.subChart());
    LayOut(chart);
    for (auto _ : state) {
        const double before = kvx::bench::ResidentMegabytes();
        const auto start = Clock::now();
        const bool written = chart.SaveAsWMF(path, true);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        grown = kvx::bench::ResidentMegabytes() - before;
        if (!written) {
            state.SkipWithError("the metafile was not written");
            return;
        }
        state.PauseTiming();
        const zt::emf::WmfReadResult read = zt::emf::WmfReader::readFile(path);
        if (!read.ok()) {
            state.SkipWithError("our reader refused the file");
            return;
        }
        megabytes = QFile(path).size() / (1024.0 * 1024.0);
        texts = double(std::count_if(read.records.begin(), read.records.end(), [](const auto &r) {
            return r.function == zt::emf::META_EXTTEXTOUT;
        }));
        state.ResumeTiming();
    }
    QFile::remove(path);
    state.counters["seconds"] = seconds;
    state.counters["file_MB"] = megabytes;
    state.counters["resident_growth_MB"] = grown;
    state.counters["text_records"] = texts;
}
BENCHMARK(BM_OldFormatMetafileOfTenThousandBoxes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The layout measures text: the fonts need the application (RunGuiBenchmarks).
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
