// What a layout writes into the connectors of a chart (the hidden flag, the arrow ends) is
// stored with them, and a chart file read back holds it again: opened and saved without a
// layout, the file is the one it was opened from, and laid out once opened it is the same
// again. A table of charts: laid out, with every connector an object first, with connectors
// styled by a user's step, with branches whose lines the layout arrows at both ends, and files
// of older versions.

#include "ChartTestSupport.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/fuzz/WrittenSeeds.h"
#include "LaidOutChartSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChConnector.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::StoredConnectorFlagsTest {

using fuzz_support::NewWrittenSeedProject;
using fuzz_support::SaveWrittenSeed;

/// The sub-chart of the chart with `chartId` in `project`; null when there is none.
XPtr<XChSubChart> SubChartOf(CProject &project, int chartId)
{
    XPtr<XChSubChart> subChart;
    for (const XPtr<CDataUnknown> &scenario : ChildObjectsOf(&project, ciScenario))
        for (const XPtr<CDataUnknown> &hierarchy : ChildObjectsOf(scenario.Get(), ciHierarchy))
            for (const XPtr<CDataUnknown> &chart : ChildObjectsOf(hierarchy.Get(), ciChart)) {
                auto *shown = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart.Get()));
                if (chart->GetId() == chartId && shown && shown->GetChartSubChart(&subChart))
                    return subChart;
            }
    return {};
}

/// How many connectors of `project`'s boxes are hidden and how many show an arrow end, asked
/// as objects of the connectors that are and of those only implied (by their boxes' answers);
/// how many are objects, and how many of those hold flags a box would not keep for them.
struct SFlagCount
{
    int hidden = 0;
    int arrows = 0;
    int made = 0;
    int beyondRoom = 0;
    int connectors = 0;

    static SFlagCount Of(CProject &project)
    {
        SFlagCount count;
        project.Document().ForEachPosition(
            [](CPosition &box, void *data) {
                auto &out = *static_cast<SFlagCount *>(data);
                out.connectors += CPositionConnectors::CountOf(box);
                for (int id = 0; id < CPositionConnectors::count; ++id) {
                    if (CPositionConnectors::HoldsImplied(box, id)) {
                        out.hidden += CPositionConnectors::ImpliedHidden(box, id) ? 1 : 0;
                        out.arrows += CPositionConnectors::ImpliedArrowFlags(box, id) ? 1 : 0;
                        continue;
                    }
                    auto *made = dynamic_cast<XChConnector *>(static_cast<XObj *>(
                        static_cast<XDataUnknown *>(CPositionConnectors::Made(box, id))));
                    if (!made)
                        continue;
                    const int arrows = made->GetArrowFlags();
                    ++out.made;
                    out.hidden += made->IsHidden() ? 1 : 0;
                    out.arrows += arrows ? 1 : 0;
                    out.beyondRoom += ((arrows & 0x4) || ((arrows & 0x8) && id != 1) ||
                                       (made->IsHidden() && id > 3))
                                          ? 1
                                          : 0;
                }
            },
            &count);
        return count;
    }
};

/// A generated organisation on a host whose clock stands still, its first chart laid out
/// after `prepare` (given the generator) and changed by `change` (given the laid-out chart).
struct SStoredChart
{
    SStoredChart(int boxes, const std::function<void(COrgGenerator &)> &prepare,
                 const std::function<void(SStoredChart &)> &change)
    {
        project = NewWrittenSeedProject(true);
        if (!project)
            return;
        generator = std::make_unique<COrgGenerator>(*project, boxes, 7);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        if (prepare)
            prepare(*generator);
        chartId = generator->Charts().front()->GetId();
        XPtr<XChSubChart> subChart = SubChartOf(*project, chartId);
        if (!subChart)
            return;
        chart = std::make_unique<CTessarin>(subChart.Get());
        chart->Init();
        if (change)
            change(*this);
        built = true;
    }
    ~SStoredChart()
    {
        chart.reset();
        generator.reset();
        if (project)
            project->ClearHistory(true, true);
    }

    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    std::unique_ptr<CTessarin> chart;
    int chartId = -1;
    bool built = false;
};

/// A user's step giving the line of every `every`-th segment's connector a dashed pattern, as
/// a selected line is styled.
void styleConnectors(SStoredChart &stored, int every)
{
    int at = 0;
    for (CZTGroupBox *node : laidout::nodesOf(*stored.chart, wfHidden))
        for (int i = 0; i < node->SegmentCount(); ++i) {
            if (at++ % every != 0)
                continue;
            XChConnector *connector = node->SegmentAt(i)->GetConnector();
            if (!connector)
                continue;
            XPropAuto<CLineStyleProp> line(CLineStyle::mPattern);
            line.m_pattern = lsDashed;
            CDoingScope step(stored.project.Get());
            connector->AsDataUnknown()->SetProp(&line);
        }
    stored.chart->Outline().LayOutOutline(nullptr);
}

/// Every box's connectors asked for as objects.
void listConnectors(COrgGenerator &generator)
{
    for (CPosition *box : generator.RecordBoxesOfEveryChart()) {
        XPtr<XIterator> each;
        box->GetConnectors(&each);
    }
}

/// The file `bytes` opened on the rounds' host; null when it does not open.
XPtr<CProject> Open(const QByteArray &bytes)
{
    BytesSource source(bytes);
    XProject *out = nullptr;
    const int opened =
        XOpenProject(&out, &fuzz_support::WrittenSeedHost::Instance(), &source, -1, nullptr);
    XPtr<CProject> project;
    project.Attach(ProjectObject(out));
    EXPECT_EQ(opened, 0);
    return project;
}

/// Which connectors a read makes objects of.
enum class EObjects {
    Kept,       ///< those the chart held as objects: a step wrote them, or the layout wrote
                ///< more into them than a box keeps
    BeyondRoom, ///< only those the layout wrote more into than a box keeps
    All,        ///< every one (an older file's connectors take over what their boxes hold)
};

TEST(StoredConnectorFlags, AFileReadBackHoldsWhatTheLayoutWroteIntoItsConnectors)
{
    struct SRow
    {
        const char *what;
        int code; ///< the chart file's format code: its version
        std::function<void(COrgGenerator &)> prepare;
        std::function<void(SStoredChart &)> change;
        /// Which connectors the read makes objects of.
        EObjects objects;
        /// A file its first read converts (one before version 7.1: its offices, its rules):
        /// the file compared with is the one that read saves again.
        bool converted = false;
    };
    const SRow rows[] = {
        {"laid out", ftCurrentChart, nullptr, nullptr, EObjects::Kept},
        {"every connector an object before the layout", ftCurrentChart, listConnectors, nullptr,
         EObjects::BeyondRoom},
        {"connectors styled, laid out again", ftCurrentChart, nullptr,
         [](SStoredChart &stored) { styleConnectors(stored, 3); }, EObjects::Kept},
        {"a file of version 10", 25, nullptr, nullptr, EObjects::Kept},
        {"a file of version 6", 9, nullptr, nullptr, EObjects::All, true},
    };
    for (const SRow &row : rows) {
        SCOPED_TRACE(row.what);
        SStoredChart stored(120, row.prepare, row.change);
        ASSERT_TRUE(stored.built);
        const SFlagCount laidOut = SFlagCount::Of(*stored.project);
        EXPECT_GT(laidOut.hidden, 0) << "the layout hid connectors";
        EXPECT_GT(laidOut.arrows, 0) << "the layout showed arrow ends";
        EXPECT_GT(laidOut.beyondRoom, 0) << "and wrote more into some than a box keeps";
        const QByteArray saved = SaveWrittenSeed(*stored.project, row.code, nullptr);
        ASSERT_FALSE(saved.isEmpty());
        const QByteArray original =
            row.converted ? fuzz_support::WrittenFileRound(saved, row.code, nullptr) : saved;
        ASSERT_FALSE(original.isEmpty());

        // Opened and saved without a layout.
        {
            XPtr<CProject> opened = Open(original);
            ASSERT_TRUE(opened);
            const SFlagCount read = SFlagCount::Of(*opened);
            EXPECT_EQ(read.hidden, laidOut.hidden);
            EXPECT_EQ(read.arrows, laidOut.arrows);
            const int objects = row.objects == EObjects::Kept         ? laidOut.made
                                : row.objects == EObjects::BeyondRoom ? laidOut.beyondRoom
                                                                      : read.connectors;
            EXPECT_EQ(read.made, objects) << "the connectors read as objects";
            const QByteArray again = SaveWrittenSeed(*opened, row.code, nullptr);
            EXPECT_TRUE(fuzz_support::SameChartDocument(again, original))
                << "saved again without a layout";
            opened->ClearHistory(true, true);
        }
        // Opened and laid out.
        {
            XPtr<CProject> opened = Open(original);
            ASSERT_TRUE(opened);
            XPtr<XChSubChart> subChart = SubChartOf(*opened, stored.chartId);
            ASSERT_TRUE(subChart);
            {
                CTessarin chart(subChart.Get());
                chart.Init();
                const QByteArray again = SaveWrittenSeed(*opened, row.code, nullptr);
                EXPECT_TRUE(fuzz_support::SameChartDocument(again, original))
                    << "laid out once opened";
            }
            subChart.Release();
            opened->ClearHistory(true, true);
        }
    }
}

} // namespace kvx::test::StoredConnectorFlagsTest
