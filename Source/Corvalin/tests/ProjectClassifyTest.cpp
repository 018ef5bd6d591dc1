// The project's work on the change bits of a step when its outermost step ends: the updates
// that were only marked during the step, and the classification into the flag words of charts,
// sub-charts and boxes, with the chart services it runs, in their order and under their
// conditions.

#include "ClassifyDoubles.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Undo/Doing.h"
#include "OperationDoubles.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::test {

namespace {

// Bits the tests report and read, named as the classification reads them.
constexpr int everything = 0x8000;

std::string Hex(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

class ProjectClassify : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
    }
    void TearDown() override { ReleaseAll(); }

    void ReleaseAll()
    {
        if (update)
            update->Reset();
        update = nullptr;
        box.Release();
        subChart.Release();
        chart.Release();
        hierarchy.Release();
        scenario.Release();
        project.Release();
        log.calls.clear();
    }
    /// A new project in place of the one the test had (for tables of cases).
    void Restart()
    {
        ReleaseAll();
        SetUp();
    }

    template <class T> XPtr<T> Add(T *made)
    {
        XPtr<T> held;
        held.Assign(made);
        EXPECT_TRUE(Insert(*project, made));
        return held;
    }
    XPtr<ClassifyHolder> AddHolder(CDataUnknown *holder, int classId, int id, const char *name)
    {
        return Add(new ClassifyHolder(holder, id, classId, &log, name));
    }
    XPtr<ChartDouble> AddChart(CDataUnknown *hierarchy, int id, const char *name)
    {
        return Add(new ChartDouble(hierarchy, id, &log, name));
    }
    /// A sub-chart of `chart` shown in its view.
    XPtr<ClassifyHolder> AddSubChart(ChartDouble *chart, int id, const char *name)
    {
        XPtr<ClassifyHolder> subChart = AddHolder(chart, ciSubChart, id, name);
        if (id != -1)
            chart->viewSubCharts.emplace_back(subChart.Get());
        return subChart;
    }
    XPtr<BoxDouble> AddBox(CDataUnknown *holder, int id, const char *name, CDataUnknown *drawnIn)
    {
        XPtr<BoxDouble> box = Add(new BoxDouble(holder, id, &log, name));
        box->drawnIn = drawnIn;
        return box;
    }

    /// scenario 1 -> hierarchy 1 -> chart 1 with its sub-chart 1 and a box; made in a step of
    /// their own whose information is already reset.
    void MakeOneChart()
    {
        project->OpenStep(0, 0, true);
        scenario = AddHolder(project.Get(), ciScenario, 1, "scenario");
        hierarchy = AddHolder(scenario.Get(), ciHierarchy, 1, "hierarchy");
        chart = AddChart(hierarchy.Get(), 1, "chart1");
        subChart = AddSubChart(chart.Get(), 1, "sub1");
        box = AddBox(subChart.Get(), 10, "box10", subChart.Get());
        chart->boxes.emplace_back(box.Get());
        EXPECT_EQ(project->CloseStep(0, false), 0);
        log.calls.clear();
    }

    /// Runs `body` as one step that is not kept for undo (so that it always counts as a
    /// change) and finishes it; the information stays readable until the test ends.
    XUpdator &Step(const std::function<void()> &body, bool undoable = false)
    {
        if (update)
            update->Reset();
        project->OpenStep(0, 0, undoable);
        body();
        update = project->FinishStep();
        EXPECT_NE(update, nullptr);
        EXPECT_EQ(project->GetStepDepth(), 0);
        return *update;
    }

    int Flags(CDataUnknown *object)
    {
        return update->GetObjectFlags(static_cast<XObject *>(object));
    }
    void Report(CDataUnknown *object, int bits) { project->NotifyChanged(object, bits); }

    /// The project style (kind 23) of the project's own properties, with the members given.
    void StoreProjectStyle(bool linking, bool recalcSuspended)
    {
        project->OpenStep(0, 0, true);
        XPtr<DefaultsMapNode> categories;
        categories.Assign(new DefaultsMapNode(project.Get(), ciProject));
        ASSERT_TRUE(project->InsertObject(categories.Get()));
        XPtr<DefaultsEntry> entry;
        entry.Assign(new DefaultsEntry);
        categories->entries[-1] = entry;
        XPtr<StoredPropNode> stored;
        stored.Assign(new StoredPropNode(project.Get(), 1));
        ASSERT_TRUE(XCreateProp(&stored->value, xpProjectStyle));
        auto &style = dynamic_cast<CProjectStyle &>(*stored->value);
        style.m_setting10 = linking ? 1 : 0;
        style.m_autoRecalc = recalcSuspended ? 1 : 0;
        stored->value->SetMembers(CProjectStyle::mSetting10 | CProjectStyle::mAutoRecalc);
        entry->stored[xpProjectStyle] = stored;
        project->CloseStep(0, false);
        log.calls.clear();
    }

    HeapBalance balance;
    XPtr<CProject> project;
    ServiceLog log;
    XUpdator *update = nullptr;
    XPtr<ClassifyHolder> scenario;
    XPtr<ClassifyHolder> hierarchy;
    XPtr<ChartDouble> chart;
    XPtr<ClassifyHolder> subChart;
    XPtr<BoxDouble> box;
};

std::vector<std::string> ObjectsOf(XUpdator &update, int kind, int classId)
{
    std::vector<std::string> names;
    XPtr<XIterator> list;
    if (!update.GetObjects(kind, classId, &list))
        return names;
    XPtr<XObj> object;
    while (list->Next(object))
        names.push_back(std::to_string(object->AsDataUnknown()->GetId()));
    return names;
}

} // namespace

// ---- deleted charts ----

TEST_F(ProjectClassify, ChartMadeAndDeletedInOneStepLeavesNoTrace)
{
    MakeOneChart();
    XUpdator &info = Step([&] {
        XPtr<ChartDouble> passing = AddChart(hierarchy.Get(), 2, "chart2");
        project->DeleteObject(passing.Get());
    });
    EXPECT_TRUE(ObjectsOf(info, ufDeleted, ciChart).empty());
    EXPECT_TRUE(ObjectsOf(info, ufCreated, ciChart).empty());
    EXPECT_EQ(info.GetClassFlags(ciChart) & ufDeleted, 0) << Hex(info.GetClassFlags(ciChart));
    EXPECT_EQ(log.Count("chart2 RebuildGroupView"), 0) << "a deleted chart is not treated";
}

TEST_F(ProjectClassify, DeletedChartKeepsOnlyTheDeletedBit)
{
    MakeOneChart();
    XPtr<ChartDouble> second;
    {
        XUpdator &made = Step([&] { second = AddChart(hierarchy.Get(), 2, "chart2"); });
        EXPECT_NE(made.GetClassFlags(ciChart) & ufCreated, 0);
    }
    XUpdator &info = Step([&] {
        Report(second.Get(), 0x2000 | 0x10000);
        project->DeleteObject(second.Get());
    });
    EXPECT_EQ(Flags(second.Get()), ufDeleted);
    EXPECT_EQ(ObjectsOf(info, ufDeleted, ciChart), std::vector<std::string>{"2"});
    EXPECT_NE(info.GetClassFlags(ciChart) & ufDeleted, 0);
}

// ---- boxes and the sub-charts they are drawn in ----

TEST_F(ProjectClassify, BoxBitsReachTheSubChartTheBoxIsDrawnIn)
{
    MakeOneChart();
    struct Row
    {
        int boxBits;
        int subChartBits; ///< what the sub-chart shows of them
        int boxWord;      ///< the box's word afterwards
    };
    const Row rows[] = {
        {0x10 | 0x10000, 0x4000 | 0x200, 0x10},
        {0x8000, 0x4000, 0x8000},
        {0x80000, 0x4000, 0},
        {0x20000, 0x800, 0},
        {0x40000, 0x400, 0},
        {0x4000, 0x1000, 0x4000},
        {0x2000, 0x2000, 0x2000},
        {0x1000 | 0x800, 0x4, 0x1800},
        {0x100000, 0x4000, 0x8000},       // made again: counts as everything changed
        {0x2 | 0x20000, 0, 0x2},          // deleted: tells nothing
        {0x2 | 0x100000, 0x4000, 0x8000}, // made again after its deletion
    };
    for (const Row &row : rows) {
        XUpdator &info = Step([&] { Report(box.Get(), row.boxBits); });
        SCOPED_TRACE(Hex(row.boxBits));
        // The chart itself was untouched, so its unflagged sub-charts are marked as such.
        const int expected = row.subChartBits ? row.subChartBits : 0x8000;
        EXPECT_EQ(Flags(subChart.Get()), expected) << Hex(Flags(subChart.Get()));
        EXPECT_EQ(Flags(box.Get()), row.boxWord) << Hex(Flags(box.Get()));
        if (row.boxBits & 0x100000) {
            EXPECT_NE(info.GetClassFlags(ciPosition) & 0x8000, 0);
        }
    }
}

TEST_F(ProjectClassify, BoxWordsKeepTheirLifeBits)
{
    MakeOneChart();
    XPtr<BoxDouble> made;
    project->OpenStep(0, 0, true);
    XPtr<BoxDouble> gone = AddBox(subChart.Get(), 12, "box12", subChart.Get());
    project->CloseStep(0, false);
    XUpdator &info = Step([&] {
        made = AddBox(subChart.Get(), 11, "box11", subChart.Get());
        Report(made.Get(), 0x40000 | 0x10);
        Report(gone.Get(), 0x20000);
        project->DeleteObject(gone.Get());
    });
    EXPECT_EQ(Flags(made.Get()), 0x1 | 0x10) << Hex(Flags(made.Get()));
    EXPECT_EQ(Flags(gone.Get()) & 0x3, 0x2) << Hex(Flags(gone.Get()));
    EXPECT_EQ(Flags(gone.Get()) & 0x1F0000, 0);
    EXPECT_EQ(ObjectsOf(info, ufCreated, ciPosition), std::vector<std::string>{"11"});
    EXPECT_EQ(ObjectsOf(info, ufDeleted, ciPosition), std::vector<std::string>{"12"});
    EXPECT_EQ(Flags(subChart.Get()), 0x400 | 0x4000) << "from the new box only";
}

TEST_F(ProjectClassify, BoxOfASpareSubChartPassesNothing)
{
    MakeOneChart();
    project->OpenStep(0, 0, true);
    XPtr<ClassifyHolder> spare = AddSubChart(chart.Get(), -1, "spare");
    XPtr<BoxDouble> spareBox = AddBox(spare.Get(), 20, "box20", spare.Get());
    project->CloseStep(0, false);

    Step([&] { Report(spareBox.Get(), 0x10 | 0x10000 | 0x2000); });
    EXPECT_EQ(Flags(spare.Get()), 0);
    EXPECT_EQ(Flags(spareBox.Get()), 0x10 | 0x2000) << "the box's own word is still cleaned";

    // The same bits on a box of the chart's own sub-chart do arrive.
    Step([&] { Report(box.Get(), 0x10 | 0x10000 | 0x2000); });
    EXPECT_EQ(Flags(subChart.Get()), 0x4000 | 0x200 | 0x2000);
}

// ---- untouched charts ----

TEST_F(ProjectClassify, UnflaggedSubChartsOfAnUntouchedChartAreMarked)
{
    MakeOneChart();
    project->OpenStep(0, 0, true);
    XPtr<ChartDouble> second = AddChart(hierarchy.Get(), 2, "chart2");
    XPtr<ClassifyHolder> secondA = AddSubChart(second.Get(), 2, "sub2a");
    XPtr<ClassifyHolder> secondB = AddSubChart(second.Get(), 3, "sub2b");
    project->CloseStep(0, false);

    Step([&] {
        Report(chart.Get(), 0x2000);
        Report(secondB.Get(), 0x10);
    });
    EXPECT_EQ(Flags(chart.Get()), 0x2000);
    EXPECT_EQ(Flags(subChart.Get()), 0) << "the touched chart's sub-charts are left alone";
    EXPECT_EQ(Flags(second.Get()), 0);
    EXPECT_EQ(Flags(secondA.Get()), 0x8000);
    EXPECT_EQ(Flags(secondB.Get()), 0x10) << "a flagged sub-chart keeps its word";
    EXPECT_EQ(update->GetClassFlags(ciChart), 0x2000);
}

// ---- the whole treatment ----

TEST_F(ProjectClassify, EverythingChangedGivesEveryChartTheFullTreatment)
{
    struct Row
    {
        const char *what;
        bool linking;
        bool suspended;
        bool undoRan;
        int present;
        int absent;
        std::vector<std::string> services;
    };
    const int always = 0x8000 | 0x4000 | 0x2000 | 0x800 | 0x8;
    const Row rows[] = {
        {"aggregates recalculated, no linking",
         false,
         false,
         false,
         always | 0x40000 | 0x4000000,
         0x200000,
         {"chart1 RebuildGroupView", "chart1 RecalcAggregates", "chart1 RebuildGroupView",
          "chart1 ForEachBox(subordinates)", "box10 ResetRuleCache",
          "chart1 RebuildSubChartLists"}},
        {"recalculation suspended",
         false,
         true,
         false,
         always | 0x200000 | 0x4000000,
         0x40000,
         {"chart1 RebuildGroupView", "chart1 ForEachBox(subordinates)", "box10 ResetRuleCache",
          "chart1 RebuildSubChartLists"}},
        {"boxes linked by the option",
         true,
         false,
         false,
         always | 0x40000,
         0x4000000 | 0x200000,
         {"chart1 RebuildGroupView", "chart1 LinkBoxesByKey", "chart1 RecalcAggregates",
          "chart1 RebuildGroupView", "chart1 ForEachBox(subordinates)", "box10 ResetRuleCache",
          "chart1 RebuildSubChartLists"}},
        {"boxes linked after an undo",
         false,
         false,
         true,
         always | 0x40000,
         0x4000000,
         {"chart1 RebuildGroupView", "chart1 LinkBoxesByKey", "chart1 RecalcAggregates",
          "chart1 RebuildGroupView", "chart1 ForEachBox(subordinates)", "box10 ResetRuleCache",
          "chart1 RebuildSubChartLists"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        MakeOneChart();
        StoreProjectStyle(row.linking, row.suspended);
        chart->rebuildResult = false;
        Step([&] {
            if (row.undoRan)
                project->UndoRedo(0); // nothing to undo, but an undo ran in the step
            Report(project.Get(), everything);
        });
        const int word = Flags(chart.Get());
        EXPECT_EQ(word & row.present, row.present) << Hex(word);
        EXPECT_EQ(word & row.absent, 0) << Hex(word);
        EXPECT_EQ(word & 0x1C00000, 0) << "what passes to sub-charts is not stored";
        EXPECT_EQ(word & 0x2000000, 0) << "the rule caches were reset";
        EXPECT_EQ(log.Names(), row.services);
        EXPECT_EQ(Flags(subChart.Get()), 0x200 | 0x80);
        EXPECT_EQ(update->GetClassFlags(ciChart), word);
    }
}

TEST_F(ProjectClassify, ServicesRunNestedAndOnlyTheUpdatesAreInternal)
{
    MakeOneChart();
    StoreProjectStyle(true, false);
    project->ClearHistory(true, true);
    // A service that opens a step of its own and changes something in it.
    chart->onRecalc = [&] {
        EXPECT_EQ(project->OpenStep(0, 0, true), 1);
        std::int32_t old = 0, now = 1;
        project->RecordChange(box.Get(), 0x15, &old, &now, 0, 0);
        EXPECT_EQ(project->CloseStep(0, false), 0) << "only nests";
    };
    chart->onLink = [&] { EXPECT_EQ(project->FinishStep(), nullptr) << "a close without open"; };
    Step(
        [&] {
            std::int32_t old = 0, now = 1;
            project->RecordChange(box.Get(), 0x14, &old, &now, 0, 0);
            Report(project.Get(), everything);
        },
        true);

    for (const char *name : {"chart1 LinkBoxesByKey", "chart1 RecalcAggregates"}) {
        const ServiceCall *call = log.Find(name);
        ASSERT_NE(call, nullptr) << name;
        EXPECT_EQ(call->depth, 1) << name;
        EXPECT_TRUE(call->internal) << name;
    }
    const ServiceCall *rebuild = log.Find("chart1 RebuildGroupView");
    ASSERT_NE(rebuild, nullptr);
    EXPECT_EQ(rebuild->depth, 1);
    EXPECT_FALSE(rebuild->internal);

    // The step is one doing holding its own change only.
    struct Tags final : XDoingVisitor
    {
        void OnMemberChanged(CDataUnknown *, int tag) override { tags.push_back(tag); }
        void OnObjectLife(CDataUnknown *, bool) override {}
        std::vector<int> tags;
    } visitor;
    XPtr<XIterator> undo;
    ASSERT_TRUE(project->GetUndoSteps(&undo));
    ASSERT_EQ(undo->Count(), 1);
    XPtr<XObj> doing;
    ASSERT_TRUE(undo->Next(doing));
    dynamic_cast<XChDoing &>(*doing).EnumChanges(visitor);
    EXPECT_EQ(visitor.tags, std::vector<int>{0x14});

    EXPECT_TRUE(update->HasChanges());
    EXPECT_TRUE(project->Steps().IsMuted()) << "muted once, at the end";
    EXPECT_NE(Flags(chart.Get()) & 0x40000, 0) << "the classification went on to its end";
    EXPECT_FALSE(project->Steps().IsInUndoRedo());
    EXPECT_EQ(project->GetStepDepth(), 0);
}

TEST_F(ProjectClassify, ServiceStoppingTheRecordingLeavesTheHistoryAlone)
{
    MakeOneChart();
    auto undoCount = [&] {
        XPtr<XIterator> list;
        return project->GetUndoSteps(&list) ? list->Count() : 0;
    };
    const long before = undoCount();
    chart->onRecalc = [&] { project->Steps().StopRecording(); };
    auto recordedStep = [&](bool everythingChanged) {
        Step(
            [&] {
                std::int32_t old = 0, now = 1;
                project->RecordChange(box.Get(), 0x14, &old, &now, 0, 0);
                if (everythingChanged)
                    Report(project.Get(), everything);
            },
            true);
    };
    recordedStep(true);
    ASSERT_EQ(log.Count("chart1 RecalcAggregates"), 1);
    EXPECT_EQ(undoCount(), before + 1);
    recordedStep(false);
    EXPECT_EQ(undoCount(), before + 2) << "the next step records and is kept";
}

// ---- per chart: regrouping and what follows from it ----

TEST_F(ProjectClassify, GroupingExpressionDecidesHowTheViewIsRegrouped)
{
    struct Row
    {
        const char *what;
        int groupBits;
        int hierarchyBits;
        int chartBits;
        std::vector<std::string> services;
    };
    const Row rows[] = {
        {"expression rebuilt", 0x8000, 0, 0x2000, {"chart1 RebuildGroupView"}},
        {"hierarchy regrouped",
         0,
         0x20000,
         0x2000,
         {"chart1 RebuildGroupView", "chart1 RecalcAggregates", "chart1 RebuildGroupView",
          "chart1 ForEachBox(subordinates)", "box10 ResetRuleCache"}},
        {"chart regrouped", 0, 0, 0x10000, {"chart1 RebuildGroupView"}},
        {"marks with the first flag",
         0x4000 | 0x2000,
         0,
         0x2000,
         {"chart1 RefreshGroupMarks(true)"}},
        {"marks without it", 0x4000, 0, 0x2000, {"chart1 RefreshGroupMarks(false)"}},
        {"nothing of the grouping", 0x10, 0, 0x2000, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        MakeOneChart();
        project->OpenStep(0, 0, true);
        XPtr<ClassifyHolder> group = AddHolder(chart.Get(), ciRefGroup, 5, "group");
        chart->groupExpr = group;
        project->CloseStep(0, false);
        chart->rebuildResult = false;
        log.calls.clear();
        Step([&] {
            if (row.groupBits)
                Report(group.Get(), row.groupBits);
            if (row.hierarchyBits)
                Report(hierarchy.Get(), row.hierarchyBits);
            Report(chart.Get(), row.chartBits);
        });
        EXPECT_EQ(log.Names(), row.services);
        EXPECT_EQ(Flags(chart.Get()) & 0x1F0000 & ~0x40000, 0) << "the inputs are dropped";
    }
}

TEST_F(ProjectClassify, RegroupOutcomeIsReadFromTheChartAgain)
{
    struct Row
    {
        const char *what;
        int reported; ///< what the chart reports while its view is rebuilt
        bool hasRules;
        int present;
        int absent;
        bool listsRebuilt;
    };
    const Row rows[] = {
        {"restructured", 0x80000, false, 0x200 | 0x800 | 0x40000, 0x80000, true},
        {"rules to apply", 0x100000, true, 0x200 | 0x2000 | 0x40000, 0x100, false},
        {"no rules", 0x100000, false, 0x200 | 0x100 | 0x40000, 0x2000, false},
        {"rule set changed", 0x100, false, 0x100, 0x200 | 0x40000, false},
        {"colour only", 0x20, false, 0x20, 0x200, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        MakeOneChart();
        project->OpenStep(0, 0, true);
        XPtr<ClassifyHolder> group = AddHolder(chart.Get(), ciRefGroup, 5, "group");
        chart->groupExpr = group;
        project->CloseStep(0, false);
        chart->hasRules = row.hasRules;
        bool reported = false;
        chart->onRebuild = [&] {
            if (!std::exchange(reported, true))
                Report(chart.Get(), row.reported);
        };
        log.calls.clear();
        Step([&] { Report(group.Get(), 0x8000); });
        const int word = Flags(chart.Get());
        EXPECT_EQ(word & row.present, row.present) << Hex(word);
        EXPECT_EQ(word & row.absent, 0) << Hex(word);
        EXPECT_EQ(log.Count("chart1 RebuildSubChartLists"), row.listsRebuilt ? 1 : 0);
    }
}

TEST_F(ProjectClassify, ProjectAndHierarchyBitsReachTheCharts)
{
    struct Row
    {
        const char *what;
        int projectBits;
        int fieldDefBits;
        int hierarchyBits;
        int chartWord; ///< with recalculation suspended
        int subChartBits;
    };
    const Row rows[] = {
        // A chart with a word of its own leaves its sub-charts unmarked.
        {"layout", 0x10000, 0, 0, 0x2000, 0},
        {"restructure wins over what follows", 0x20000 | 0x40000, 0, 0, 0x201200, 0},
        {"layout again", 0x40000, 0, 0, 0x2000, 0},
        {"recalculation", 0x80000, 0, 0, 0x200000, 0},
        {"sub-charts", 0x100000, 0, 0, 0, 0x200 | 0x80},
        {"links", 0x200000, 0, 0, 0x4000000, 0},
        {"field definitions", 0, 0x4000, 0, 0x2000, 0},
        {"field definitions 0x8", 0, 0x8, 0, 0x2000, 0},
        {"hierarchy sub-charts", 0, 0, 0x10000, 0, 0x100},
        {"nothing for the charts", 0, 0x4, 0, 0, 0x8000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        MakeOneChart();
        StoreProjectStyle(false, true);
        project->OpenStep(0, 0, true);
        XPtr<OptionFieldDef> fieldDef = Add(new OptionFieldDef(project.Get(), 7, 1, 0));
        project->CloseStep(0, false);
        log.calls.clear();
        Step([&] {
            if (row.projectBits)
                Report(project.Get(), row.projectBits);
            if (row.fieldDefBits)
                Report(fieldDef.Get(), row.fieldDefBits);
            if (row.hierarchyBits)
                Report(hierarchy.Get(), row.hierarchyBits);
        });
        EXPECT_EQ(Flags(chart.Get()), row.chartWord) << Hex(Flags(chart.Get()));
        EXPECT_EQ(Flags(subChart.Get()), row.subChartBits) << Hex(Flags(subChart.Get()));
    }
}

TEST_F(ProjectClassify, RecalculationTellsUsersOfNewValueMapFields)
{
    MakeOneChart();
    struct Made
    {
        int id;
        int kind;
        bool link;
        std::int32_t code;
    };
    const Made made[] = {
        {21, 3, true, CFormula6::mapFunction},  // told
        {22, 3, false, CFormula6::mapFunction}, // no link option
        {23, 3, true, ThreeLetterCode("sum")},  // another formula
        {24, 1, true, CFormula6::mapFunction},  // not a formula field
    };
    Step([&] {
        for (const Made &m : made) {
            auto *fieldDef = new OptionFieldDef(project.Get(), m.id, 1, 0);
            fieldDef->kind = m.kind;
            fieldDef->linkOption = m.link;
            fieldDef->formulaCode = m.code;
            Add(fieldDef);
        }
        Report(chart.Get(), 0x80000 | 0x2000); // input bit only: no recalculation
        Report(project.Get(), 0x80000);        // aggregates to be recalculated
    });
    EXPECT_EQ(log.Count("scenario OnFieldFlagChanged 21"), 1);
    const ServiceCall *told = log.Find("scenario OnFieldFlagChanged 21");
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->internal);
    for (const char *name : {"scenario OnFieldFlagChanged 22", "scenario OnFieldFlagChanged 23",
                             "scenario OnFieldFlagChanged 24"})
        EXPECT_EQ(log.Count(name), 0) << name;
    EXPECT_EQ(Flags(chart.Get()) & (0x40000 | 0x200000), 0x40000);
}

// ---- the updates marked during the step ----

TEST_F(ProjectClassify, MarkedBoxUpdatesRunInsideTheStep)
{
    MakeOneChart();
    project->OpenStep(0, 0, true);
    XPtr<BoxDouble> other = AddBox(subChart.Get(), 11, "box11", subChart.Get());
    XPtr<BoxDouble> gone = AddBox(subChart.Get(), 12, "box12", subChart.Get());
    project->CloseStep(0, false);
    // The update changes the box inside a step of its own: it nests into the running step.
    box->onUpdate = [&] {
        EXPECT_EQ(project->OpenStep(0, 0, true), 1);
        std::int32_t old = 0, now = 7;
        project->RecordChange(box.Get(), 0x14, &old, &now, 0, 0);
        EXPECT_EQ(project->CloseStep(0, false), 0);
    };
    const std::size_t undoBefore = [&] {
        std::size_t count = 0;
        XPtr<XIterator> list;
        if (project->GetUndoSteps(&list))
            count = static_cast<std::size_t>(list->Count());
        return count;
    }();
    XUpdator &info = Step(
        [&] {
            Report(box.Get(), 0x200000 | 0x10);
            Report(other.Get(), 0x400000);
            Report(gone.Get(), 0x200000 | 0x400000);
            project->DeleteObject(gone.Get());
        },
        true);
    EXPECT_EQ(log.Count("box10 NormalizeEmployeeRows"), 1);
    EXPECT_EQ(log.Count("box11 SortGroups"), 1);
    EXPECT_EQ(log.Count("box10 SortGroups"), 0);
    EXPECT_EQ(log.Count("box12 NormalizeEmployeeRows") + log.Count("box12 SortGroups"), 0)
        << "a deleted box is not updated";
    const ServiceCall *normalize = log.Find("box10 NormalizeEmployeeRows");
    ASSERT_NE(normalize, nullptr);
    EXPECT_EQ(normalize->depth, 1);
    EXPECT_FALSE(normalize->internal);
    EXPECT_EQ(info.GetClassFlags(ciPosition) & (0x200000 | 0x400000), 0);
    EXPECT_EQ(Flags(box.Get()), 0x10);
    EXPECT_EQ(Flags(other.Get()), 0);
    EXPECT_EQ(Flags(gone.Get()), 0x2);
    XPtr<XIterator> undo;
    ASSERT_TRUE(project->GetUndoSteps(&undo));
    EXPECT_EQ(static_cast<std::size_t>(undo->Count()), undoBefore + 1)
        << "the update's change belongs to the step";
}

TEST_F(ProjectClassify, OneFieldDefinitionOfType13CarriesTheMark)
{
    struct Row
    {
        const char *what;
        std::vector<std::pair<int, int>> fieldDefs; ///< type word, option word
        bool reported;
        std::vector<std::vector<int>> written; ///< per definition, the option words written
    };
    const Row rows[] = {
        {"the first of type 13 gets it",
         {{1, 0}, {fieldType13Word, 0x5}, {fieldType13Word, 0}},
         true,
         {{}, {0x45}, {}}},
        {"one already has it", {{fieldType13Word, 0x1}, {fieldType13Word, 0x40}}, true, {{}, {}}},
        {"no definition of type 13", {{1, 0}, {13, 0}}, true, {{}, {}}},
        {"without an option word",
         {{fieldType13Word, -1}, {fieldType13Word, 0x8}},
         true,
         {{}, {0x48}}},
        {"not asked for", {{fieldType13Word, 0}}, false, {{}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        std::vector<XPtr<OptionFieldDef>> fieldDefs;
        project->OpenStep(0, 0, true);
        int id = 30;
        for (auto [type, option] : row.fieldDefs)
            fieldDefs.push_back(Add(new OptionFieldDef(project.Get(), id++, type, option)));
        project->CloseStep(0, false);
        XUpdator &info =
            Step([&] { Report(fieldDefs.front().Get(), row.reported ? 0x80000 : 0x4); });
        for (std::size_t i = 0; i < fieldDefs.size(); ++i)
            EXPECT_EQ(fieldDefs[i]->writtenOptionWords, row.written[i]) << i;
        EXPECT_EQ(info.GetClassFlags(ciFieldDef) & 0x80000, 0);
        fieldDefs.clear();
    }
}

// ---- when the classification runs ----

TEST_F(ProjectClassify, StepWithoutChangesIsNotClassified)
{
    MakeOneChart();
    XUpdator &info = Step([] {}, true);
    EXPECT_FALSE(info.HasChanges());
    EXPECT_EQ(Flags(subChart.Get()), 0) << "no sub-chart marked untouched";
    EXPECT_TRUE(log.calls.empty());

    // A rolled-back step leaves nothing to classify either.
    Step([&] {
        Report(project.Get(), everything);
        std::int32_t old = 0, now = 1;
        project->RecordChange(box.Get(), 0x14, &old, &now, 0, 0);
        project->SetResult(3, true);
    });
    EXPECT_EQ(update->GetClassFlags(ciChart), 0);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(ProjectClassify, DesignatedFieldsAreChosenWhenFieldDefinitionsChanged)
{
    // A definition that joins while nothing is collected.
    project->Steps().SetMuted(true);
    XPtr<OptionFieldDef> fieldDef = Add(new OptionFieldDef(project.Get(), 40, 2 /* a name */, 0));
    project->Steps().SetMuted(false);
    ASSERT_EQ(project->Fields().DesignatedField(1), nullptr);

    Step([&] { Report(fieldDef.Get(), 0x4); });
    EXPECT_EQ(project->Fields().DesignatedField(1), nullptr) << "0x4 does not concern the choice";

    XUpdator &info = Step([&] { Report(fieldDef.Get(), 0x10); });
    EXPECT_EQ(project->Fields().DesignatedField(1), fieldDef.Get());
    EXPECT_NE(info.GetClassFlags(ciFieldDef) & 0x8000, 0) << "the changed choice is reported";
}

} // namespace kvx::test
