// The tree panel's Delete on a large selection: 10,000 positions of a designed organisation of
// 10,001 boxes (every box below the top box, in the order they were made) handed to the
// application's tree panel face, which deletes them through the document's chart model as one
// step "Edit Tree". The first round is printed beside the median. Target: under 1 s.

#include "../Support/GuiBenchmarkMain.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/TreePanelEdit.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

constexpr int kPositions = 10000;

/// The one open document: the organisation's.
class COneDocument final : public IChartModelFinder
{
public:
    explicit COneDocument(COrgModel &org)
        : m_org(org)
    {}
    CZTModel *ActiveModel() override { return &m_org.Model(); }
    CZTModel *ModelOfProject(XProject *project) override
    {
        return project == m_org.Model().GetProject() ? &m_org.Model() : nullptr;
    }

private:
    COrgModel &m_org;
};

void BM_TreePanelDeleteTenThousandPositions(benchmark::State &state)
{
    CModelTestApp app;
    std::vector<double> rounds;
    for (auto _ : state) {
        state.PauseTiming();
        auto org = std::make_unique<COrgModel>(app, kPositions + 1,
                                               COrgGenerator::EShape::Organisation,
                                               COrgGenerator::EDesign::Default);
        if (!org->built) {
            state.SkipWithError("the organisation was not built");
            return;
        }
        std::vector<XChPosition *> selected;
        for (std::size_t at = 1; at < org->generator->Boxes().size(); ++at)
            selected.push_back(org->Box(int(at)));
        COneDocument documents(*org);
        CTreePanelEdit tree(documents);
        const long before = org->UndoCount();
        state.ResumeTiming();
        const auto start = Clock::now();
        const bool deleted = tree.DeletePositions(selected);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        if (!deleted || !org->Box(kPositions)->IsDeleted() || org->UndoCount() != before + 1) {
            state.SkipWithError("the positions were not deleted in one step");
            return;
        }
        rounds.push_back(seconds);
        state.counters["positions"] = double(selected.size());
        state.SetIterationTime(seconds);
        org.reset();
        state.ResumeTiming();
    }
    std::vector<double> sorted = rounds;
    std::sort(sorted.begin(), sorted.end());
    state.counters["delete_first_s"] = rounds.empty() ? 0.0 : rounds.front();
    state.counters["delete_s"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
}
BENCHMARK(BM_TreePanelDeleteTenThousandPositions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
