// The chart's aux-line pass (grid rebuilt, edges reserved, routes built, grid cleared) for
// 1,000 lines with automatic ends between seeded pairs of boxes of a generated organisation
// laid out whole, every box given a least size through the model.
// Targets: a chart of 4,999 boxes (the largest that gets the full grid) under 2 s; one of
// 5,000 boxes (the grid of the chart's outline only) under 200 ms.
// The peer is the same pass with the grid's price and sweep questions answered by the plain
// walk over the verges instead of the index: one more pass times the walk on every 50th
// question it asks (and checks that it answers the same), scaled to all of them; the ratio
// (pass plus walks, over the pass) is printed.

#include "../../Source/Tessarin/tests/PathGridReference.h"
#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Routing/PathConstructInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

using namespace kvx;

constexpr int lineCount = 1000;
constexpr long walkShare = 50;

using Clock = std::chrono::steady_clock;
using kvx::test::PathGridReference::scanLinePrice;
using kvx::test::PathGridReference::scanNextPoint;

/// Times the plain walk on every walkShare-th question the grid answers and counts the
/// answers it does not give alike.
class CPlainWalkPeer : public Utils::Path::CPathConstructInfo::IQuestionWatcher
{
public:
    explicit CPlainWalkPeer(const Utils::Path::CPathConstructInfo &grid)
        : m_grid(grid)
    {}
    void LinePriceAsked(const CDPoint &p1, const CDPoint &p2, double width, int answer) override
    {
        if (++questions % walkShare != 0)
            return;
        const auto start = Clock::now();
        const int walked = scanLinePrice(m_grid, p1, p2, width);
        walkSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        differ += walked != answer ? 1 : 0;
    }
    void NextPointAsked(const CDPoint &point, int direction, bool found, const CDPoint &out,
                        const int *price) override
    {
        if (++questions % walkShare != 0)
            return;
        CDPoint walkedOut;
        int walkedPrice = 0;
        const auto start = Clock::now();
        const bool walked =
            scanNextPoint(m_grid, point, direction, &walkedOut, price ? &walkedPrice : nullptr);
        walkSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        differ += walked != found || (found && (walkedOut.x != out.x || walkedOut.y != out.y ||
                                                (price && walkedPrice != *price)))
                      ? 1
                      : 0;
    }

    long questions = 0;
    long differ = 0;
    double walkSeconds = 0.0;

private:
    const Utils::Path::CPathConstructInfo &m_grid;
};

/// Sized boxes and `lineCount` aux lines with automatic ends between seeded pairs.
bool prepareOrganisation(kvx::bench::GeneratedOrganisation &org, XPtr<XChSubChart> &subChart)
{
    if (!org.Built())
        return false;
    const auto &positions = org.generator->Boxes();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
    std::uniform_int_distribution<std::size_t> pick(0, positions.size() - 1);
    auto *owner = dynamic_cast<CChart *>(org.generator->Charts().front());
    {
        CDoingScope step(org.project.Get());
        for (CPosition *position : positions) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
            layout.m_boxSize = CDSize(width(random), height(random));
            position->SetProp(&layout);
        }
        for (int i = 0; i < lineCount && owner; ++i) {
            XPtr<XObj> made;
            if (!owner->NewAuxLine(&made) || !made)
                return false;
            auto *line = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
            CDataUnknown *ends = line ? line->EndsFormat() : nullptr;
            if (!ends)
                return false;
            const std::size_t from = pick(random);
            const std::size_t to = (from + 1 + pick(random) % (positions.size() - 1)) %
                                   positions.size();
            XPropAuto<CAuxLineStyleProp> style(
                CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                CAuxLineStyle::mSecondEnd | CAuxLineStyle::mSecondPosition);
            style.m_firstEnd = 0x05;
            style.m_secondEnd = 0x05;
            style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(positions[from]->Record()));
            style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(positions[to]->Record()));
            ends->SetProp(&style);
        }
    }
    org.project->ClearHistory(true, true);
    auto *chart =
        dynamic_cast<XChart *>(static_cast<XDataUnknown *>(org.generator->Charts().front()));
    return chart && chart->GetChartSubChart(&subChart) && subChart;
}

void BM_AuxLinePass(benchmark::State &state)
{
    kvx::bench::GeneratedOrganisation org(static_cast<int>(state.range(0)), false);
    XPtr<XChSubChart> subChart;
    if (!prepareOrganisation(org, subChart)) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CTessarin chart(subChart.Get());
    chart.Init();
    long routed = 0;
    double fastest = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        chart.LayoutSteps().LinePasses().AuxLinesLayout();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        fastest = fastest == 0.0 ? seconds : std::min(fastest, seconds);
    }
    CPlainWalkPeer peer(chart.Items().GetPathConstructInfo());
    chart.Items().GetPathConstructInfo().SetQuestionWatcher(&peer);
    chart.LayoutSteps().LinePasses().AuxLinesLayout();
    chart.Items().GetPathConstructInfo().SetQuestionWatcher(nullptr);
    const double walk = peer.walkSeconds * double(walkShare);
    state.counters["questions"] = double(peer.questions);
    state.counters["answers_differ"] = double(peer.differ);
    state.counters["plain_walk_ms"] = walk * 1000;
    state.counters["walk_ratio"] = fastest > 0 ? (fastest + walk) / fastest : 0;
    for (CZTAuxLine *line : chart.Items().GetAuxLineList())
        routed += line->GetPoints().size() == 6 ? 1 : 0;
    state.counters["lines"] = static_cast<double>(chart.Items().GetAuxLineList().GetCount());
    state.counters["routed"] = static_cast<double>(routed);
}
BENCHMARK(BM_AuxLinePass)
    ->Arg(4999)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv, kvx::bench::EUnknownArguments::Ignored);
}
