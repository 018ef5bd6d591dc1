// The project's work on the change bits of a step when its outermost step ends: the
// classification into the flag words of charts, sub-charts and boxes for deleted charts, boxes
// and the sub-charts they are drawn in, untouched charts, and the whole treatment with the
// chart services it runs, in their order and under their conditions.

#include "ProjectClassifyFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::ProjectClassifyTest {

using namespace kvx::test::ProjectClassifyFixture;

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

} // namespace kvx::test::ProjectClassifyTest
