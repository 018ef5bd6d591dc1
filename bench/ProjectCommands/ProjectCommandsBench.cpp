// One delete command on 10,000 positions of a sub-chart (100 branches of 99 boxes below one
// root box): sorted deepest first, each removed once.
// Target: under 1 s for the command.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace kvx;

// A holder that keeps its children in a list, as a scenario or a sub-chart does.
class BenchHolder : public CDataHolded
{
public:
    static XPtr<BenchHolder> Make(CDataUnknown *holder, int id, int classId)
    {
        XPtr<BenchHolder> made;
        made.Assign(new BenchHolder(holder, id, classId));
        return made;
    }
    int GetClassId() override { return m_classId; }
    bool AcceptChild(CDataUnknown *child) override
    {
        m_children.emplace_back(child);
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        auto it = std::find_if(m_children.begin(), m_children.end(),
                               [child](const auto &entry) { return entry.Get() == child; });
        if (it == m_children.end())
            return;
        XPtr<CDataUnknown> kept = *it;
        m_children.erase(it);
        Delete(child);
    }
    void WriteChildren(XAction &action) override
    {
        for (auto &child : m_children)
            action.OnChild(child.Get());
    }
    void Finalize() override
    {
        m_children.clear();
        CDataHolded::Finalize();
    }

protected:
    BenchHolder(CDataUnknown *holder, int id, int classId)
        : CDataHolded(holder, id)
        , m_classId(classId)
    {}

    std::vector<XPtr<CDataUnknown>> m_children;
    int m_classId;
};

class BenchPosition final : public BenchHolder, public XChPosition
{
public:
    static XPtr<BenchPosition> Make(CDataUnknown *holder, int id, int level)
    {
        XPtr<BenchPosition> made;
        made.Assign(new BenchPosition(holder, id, level));
        return made;
    }
    using CDataUnknown::GetFlags;
    using BenchHolder::GetChildren;
    long GetID() override { return GetId(); }
    int GetKind() override { return 4; }
    std::uint32_t GetFlags(bool) override { return 0; }
    int GetLevel() override { return m_level; }
    bool GetParent(XPtr<XChPosition> *out) override
    {
        out->Release();
        return false;
    }
    bool GetChildren(XPtr<XIterator> *out) override
    {
        out->Release();
        return false;
    }
    bool GetAssistant(XPtr<XChPosition> *out) override
    {
        out->Release();
        return false;
    }
    bool GetSecondSpecial(XPtr<XChPosition> *out) override
    {
        out->Release();
        return false;
    }
    void PlaceBefore(XChPosition *, XChPosition *) override {}
    bool IsRemovable() override { return !IsDeleted(); }
    void RemoveBranch() override
    {
        if (auto *factory = dynamic_cast<CDataFactory *>(GetFactory()))
            factory->DeleteChecked(this);
    }
    bool IsAttachable() override { return true; }
    int GetPositionState() override { return 0; }
    bool GetReferenceFlag() override { return false; }
    bool GetSubChart(XPtr<XObj> *out) override
    {
        out->Release();
        return false;
    }
    bool GetHierarchy(XPtr<XObj> *out) override
    {
        out->Release();
        return false;
    }

private:
    BenchPosition(CDataUnknown *holder, int id, int level)
        : BenchHolder(holder, id, ciPosition)
        , m_level(level)
    {}
    int m_level;
};

void BM_DeletePositions(benchmark::State &state)
{
    const int branches = 100;
    const int perBranch = 99;
    for (auto _ : state) {
        state.PauseTiming();
        XPtr<CProject> project = CProject::MakeProject();
        project->Attach();
        project->BeginBatch();
        auto scenario = BenchHolder::Make(project.Get(), 1, ciScenario);
        project->InsertObject(scenario.Get());
        auto subChart = BenchHolder::Make(scenario.Get(), 2, ciSubChart);
        project->InsertObject(subChart.Get());
        auto root = BenchPosition::Make(subChart.Get(), 1, 0);
        project->InsertObject(root.Get());
        XPtr<CStdListIterator> targets;
        targets.Assign(new CStdListIterator);
        std::vector<XPtr<BenchPosition>> made;
        made.reserve(branches * (perBranch + 1));
        int id = 2;
        for (int b = 0; b < branches; ++b) {
            auto branch = BenchPosition::Make(root.Get(), id++, 1);
            project->InsertObject(branch.Get());
            targets->append(static_cast<XChPosition *>(branch.Get()));
            made.push_back(branch);
            for (int c = 0; c < perBranch; ++c) {
                auto leaf = BenchPosition::Make(branch.Get(), id++, 2);
                project->InsertObject(leaf.Get());
                targets->append(static_cast<XChPosition *>(leaf.Get()));
                made.push_back(leaf);
            }
        }
        project->EndBatch();
        targets->xiRestart();
        state.ResumeTiming();

        project->ExecuteCommand(XCommand(static_cast<XObj *>(targets.Get())));

        state.PauseTiming();
        const bool allGone = std::all_of(made.begin(), made.end(),
                                         [](const auto &position) { return position->IsDeleted(); });
        if (project->GetResult() != 0 || !allGone || root->IsDeleted()) {
            state.SkipWithError("the delete command did not remove exactly its targets");
            break;
        }
        made.clear();
        targets.Release();
        root.Release();
        subChart.Release();
        scenario.Release();
        project.Release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * branches * (perBranch + 1));
}

BENCHMARK(BM_DeletePositions)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
