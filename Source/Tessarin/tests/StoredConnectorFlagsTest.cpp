// What a layout writes into the connectors of a chart (the hidden flag, the arrow ends) is
// stored with them; a chart file read back takes the hidden flag again with the line kind,
// but leaves the arrow ends to the next layout. Opened and saved without a layout, the file is
// the one it was opened from with every arrow end cleared; laid out once opened, it is the
// file it was opened from. A table of charts: laid out, with every connector an object first,
// with connectors styled by a user's step, and files of older versions.

#include "ChartTestSupport.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Connectors/ConnectorRef.h"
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

#include <cstdint>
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
/// how many are objects, and how many of those a read keeps as objects: a step wrote their
/// line, or they are hidden beyond the box's room (ids 4 to 6).
struct SFlagCount
{
    int hidden = 0;
    int arrows = 0;
    int made = 0;
    int keptMade = 0;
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
                    auto *made = dynamic_cast<COnnector *>(CPositionConnectors::Made(box, id));
                    if (!made)
                        continue;
                    ++out.made;
                    out.hidden += made->IsHidden() ? 1 : 0;
                    out.arrows += made->GetArrowFlags() ? 1 : 0;
                    const std::uint32_t laidOut =
                        COnnector::flagHidden | COnnector::flagArrow1 | COnnector::flagArrow2;
                    out.keptMade += (made->LineValue() != COnnector::initialLineValue ||
                                     (made->Flags() & ~laidOut) != COnnector::initialFlags ||
                                     (made->IsHidden() && id > 3))
                                        ? 1
                                        : 0;
                }
            },
            &count);
        return count;
    }
};

/// Clears the arrow ends of every connector of `project`'s boxes, as a layout clears them.
void clearArrows(CProject &project)
{
    project.Document().ForEachPosition(
        [](CPosition &box, void *) {
            for (int id = 0; id < CPositionConnectors::count; ++id) {
                const CConnectorRef connector =
                    CPositionConnectors::Implies(box, id)
                        ? CConnectorRef::Implied(box, id)
                        : CConnectorRef::OfPart(CPositionConnectors::Made(box, id));
                connector.SetArrow1(false);
                connector.SetArrow2(false);
            }
        },
        nullptr);
}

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

/// The file `bytes` opened, its chart `chartId` laid out and saved as `code`; `arrows` takes
/// how many connectors the layout showed arrow ends of.
QByteArray savedLaidOut(const QByteArray &bytes, int chartId, int code, int &arrows)
{
    XPtr<CProject> opened = Open(bytes);
    if (!opened)
        return {};
    QByteArray again;
    XPtr<XChSubChart> subChart = SubChartOf(*opened, chartId);
    EXPECT_TRUE(subChart);
    if (subChart) {
        CTessarin chart(subChart.Get());
        chart.Init();
        arrows = SFlagCount::Of(*opened).arrows;
        again = SaveWrittenSeed(*opened, code, nullptr);
    }
    subChart.Release();
    opened->ClearHistory(true, true);
    return again;
}

/// Which connectors a read makes objects of.
enum class EObjects {
    Kept, ///< those a step wrote, and those the layout hid beyond the box's room
    All,  ///< every one (an older file's connectors take over what their boxes hold)
};

TEST(StoredConnectorFlags, AFileReadBackHoldsTheHiddenFlagsAndLeavesTheArrowEndsToTheLayout)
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
        /// the files compared with are those that read saves again.
        bool converted = false;
    };
    const SRow rows[] = {
        {"laid out", ftCurrentChart, nullptr, nullptr, EObjects::Kept},
        {"every connector an object before the layout", ftCurrentChart, listConnectors, nullptr,
         EObjects::Kept},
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
        const QByteArray saved = SaveWrittenSeed(*stored.project, row.code, nullptr);
        ASSERT_FALSE(saved.isEmpty());
        // The same chart with every arrow end cleared: what a read gives back.
        clearArrows(*stored.project);
        ASSERT_EQ(SFlagCount::Of(*stored.project).arrows, 0);
        const QByteArray savedWithoutArrows = SaveWrittenSeed(*stored.project, row.code, nullptr);
        ASSERT_FALSE(savedWithoutArrows.isEmpty());
        EXPECT_FALSE(fuzz_support::SameChartDocument(savedWithoutArrows, saved))
            << "the file holds the arrow ends";
        const QByteArray original =
            row.converted ? fuzz_support::WrittenFileRound(saved, row.code, nullptr) : saved;
        const QByteArray withoutArrows =
            row.converted ? fuzz_support::WrittenFileRound(savedWithoutArrows, row.code, nullptr)
                          : savedWithoutArrows;
        ASSERT_FALSE(original.isEmpty() || withoutArrows.isEmpty());

        // Opened and saved without a layout: the hidden flags as they were, no arrow end.
        {
            XPtr<CProject> opened = Open(original);
            ASSERT_TRUE(opened);
            const SFlagCount read = SFlagCount::Of(*opened);
            EXPECT_EQ(read.hidden, laidOut.hidden);
            EXPECT_EQ(read.arrows, 0) << "the arrow ends are the layout's";
            const int objects = row.objects == EObjects::Kept ? laidOut.keptMade : read.connectors;
            EXPECT_EQ(read.made, objects) << "the connectors read as objects";
            const QByteArray again = SaveWrittenSeed(*opened, row.code, nullptr);
            EXPECT_TRUE(fuzz_support::SameChartDocument(again, withoutArrows))
                << "saved again without a layout: the file without its arrow ends";
            opened->ClearHistory(true, true);
        }
        // Opened and laid out: the layout writes the arrow ends again, and the file is the one
        // it was opened from (a converted file: the one its first read saves laid out).
        int arrowsLaidOut = 0;
        const QByteArray again = savedLaidOut(original, stored.chartId, row.code, arrowsLaidOut);
        EXPECT_EQ(arrowsLaidOut, laidOut.arrows);
        int arrowsFirst = laidOut.arrows;
        const QByteArray laidOutOriginal =
            row.converted ? savedLaidOut(saved, stored.chartId, row.code, arrowsFirst) : original;
        EXPECT_EQ(arrowsFirst, laidOut.arrows);
        EXPECT_TRUE(fuzz_support::SameChartDocument(again, laidOutOriginal))
            << "laid out once opened: the file it was opened from";
    }
}

} // namespace kvx::test::StoredConnectorFlagsTest
