// One step that changes one object of a project holding 100,000 objects: open, record the
// change, finish, hand the update information over and reset it.
// Target: under 5 ms per step, and no growth with the project's size (compare the sizes).
// The second benchmark changes one box of a project whose objects are the boxes of a few
// charts: the classification at the end of the step treats every chart, but never walks the
// boxes.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChBox.h"
#include "Smorvale/Model/XChChart.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace kvx;

// A plain field definition stand-in: the project files it by class and id.
class BenchObject final : public CDataHolded
{
public:
    static XPtr<CDataUnknown> Make(CDataUnknown *holder, int id)
    {
        XPtr<CDataUnknown> made;
        made.Assign(new BenchObject(holder, id));
        return made;
    }
    int GetClassId() override { return ciFieldDef; }

private:
    BenchObject(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

void BM_OneObjectStep(benchmark::State &state)
{
    const int objectCount = static_cast<int>(state.range(0));
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    std::vector<XPtr<CDataUnknown>> objects;
    objects.reserve(objectCount);
    project->BeginBatch();
    for (int id = 1; id <= objectCount; ++id) {
        objects.push_back(BenchObject::Make(project.Get(), id));
        project->InsertObject(objects.back().Get());
    }
    project->EndBatch();
    if (project->ChildCount() != static_cast<std::size_t>(objectCount)) {
        state.SkipWithError("the project did not take every object");
        return;
    }

    std::int32_t value = 0;
    CDataUnknown *changed = objects[objectCount / 2].Get();
    for (auto _ : state) {
        project->OpenStep(0, 0, true);
        const std::int32_t old = value++;
        project->RecordChange(changed, 0x14, &old, &value, 0, 0);
        project->RecordObjectChange(changed, 0x10);
        XUpdator *update = project->FinishStep();
        benchmark::DoNotOptimize(update->GetObjectFlags(static_cast<XObject *>(changed)));
        update->Reset();
        if ((value & 0x3ff) == 0)
            project->ClearHistory(true, true); // keep the history from growing without end
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_OneObjectStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A scenario, hierarchy, chart or sub-chart: children filed by class.
class BenchHolder final : public CDataHolded, public XChart, public XChSubChart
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
        if (child->GetClassId() != ciPosition)
            children.push_back(XPtr<CDataUnknown>(child));
        return true; // boxes are held by the benchmark
    }
    void GetChildren(int classId, XPtr<XIterator> *out) override
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (auto &child : children) {
            if (child->GetClassId() == classId)
                list->append(static_cast<XObject *>(child.Get()));
        }
        list->xiRestart();
        *out = XPtr<XIterator>(list.Get());
    }
    void Finalize() override
    {
        children.clear();
        CDataHolded::Finalize();
    }
    // XChart: the view shows the chart's sub-charts.
    int GetHierarchy(XPtr<XChHierarchy> *out) override
    {
        out->Release();
        return -1;
    }
    int AddSubChart(XPtr<XChSubChart> *out) override
    {
        out->Release();
        return -1;
    }
    void GetSubCharts2(XPtr<XIterator> *out) override { GetChildren(ciSubChart, out); }

    std::vector<XPtr<CDataUnknown>> children;

private:
    BenchHolder(CDataUnknown *holder, int id, int classId)
        : CDataHolded(holder, id)
        , m_classId(classId)
    {}
    int m_classId;
};

class BenchBox final : public CDataHolded, public XChBox
{
public:
    static XPtr<BenchBox> Make(CDataUnknown *holder, int id)
    {
        XPtr<BenchBox> made;
        made.Assign(new BenchBox(holder, id));
        return made;
    }
    int GetClassId() override { return ciPosition; }
    void NormalizeEmployeeRows() override {}
    void SortGroups() override {}
    void ResetRuleCache() override {}
    long GetID() override { return GetId(); }
    int GetKind() override { return 4; }
    std::uint32_t GetFlags(bool) override { return 0; }
    int GetLevel() override { return 1; }
    bool GetParent(XPtr<XChPosition> *) override { return false; }
    bool GetChildren(XPtr<XIterator> *) override { return false; }
    bool GetAssistant(XPtr<XChPosition> *) override { return false; }
    bool GetSecondSpecial(XPtr<XChPosition> *) override { return false; }
    void PlaceBefore(XChPosition *, XChPosition *) override {}
    bool IsRemovable() override { return true; }
    void RemoveBranch() override {}
    bool IsAttachable() override { return true; }
    int GetPositionState() override { return 0; }
    bool GetReferenceFlag() override { return false; }
    bool GetSubChart(XPtr<XObj> *out) override
    {
        out->Assign(static_cast<XObject *>(GetHolder()));
        return true;
    }
    bool GetHierarchy(XPtr<XObj> *) override { return false; }

private:
    BenchBox(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
};

void BM_OneBoxStep(benchmark::State &state)
{
    constexpr int chartCount = 4;
    constexpr int subChartsPerChart = 25;
    const int boxCount = static_cast<int>(state.range(0));
    XPtr<CProject> project = CProject::MakeProject();
    project->Attach();
    std::vector<XPtr<CDataUnknown>> subCharts;
    std::vector<XPtr<BenchBox>> boxes;
    boxes.reserve(boxCount);
    project->BeginBatch();
    XPtr<BenchHolder> scenario = BenchHolder::Make(project.Get(), 1, ciScenario);
    project->InsertObject(scenario.Get());
    XPtr<BenchHolder> hierarchy = BenchHolder::Make(scenario.Get(), 1, ciHierarchy);
    project->InsertObject(hierarchy.Get());
    for (int c = 1; c <= chartCount; ++c) {
        XPtr<BenchHolder> chart = BenchHolder::Make(hierarchy.Get(), c, ciChart);
        project->InsertObject(chart.Get());
        for (int s = 1; s <= subChartsPerChart; ++s) {
            XPtr<BenchHolder> subChart = BenchHolder::Make(chart.Get(), c * 100 + s, ciSubChart);
            project->InsertObject(subChart.Get());
            subCharts.emplace_back(subChart.Get());
        }
    }
    for (int id = 1; id <= boxCount; ++id) {
        boxes.push_back(BenchBox::Make(subCharts[id % subCharts.size()].Get(), id));
        project->InsertObject(boxes.back().Get());
    }
    project->EndBatch();
    if (XUpdator *left = project->FinishStep())
        left->Reset();

    std::int32_t value = 0;
    CDataUnknown *changed = boxes[boxCount / 2].Get();
    for (auto _ : state) {
        project->OpenStep(0, 0, true);
        const std::int32_t old = value++;
        project->RecordChange(changed, 0x14, &old, &value, 0, 0);
        project->RecordObjectChange(changed, 0x10 | 0x2000);
        XUpdator *update = project->FinishStep();
        benchmark::DoNotOptimize(update->GetObjectFlags(static_cast<XObject *>(changed)));
        update->Reset();
        if ((value & 0x3ff) == 0)
            project->ClearHistory(true, true);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_OneBoxStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
