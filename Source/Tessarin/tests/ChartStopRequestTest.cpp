// The stop request of the chart library's walks: a layout run and a drawing on a thread whose
// request is made end early and leave what they made unfinished; an unmade request, or none,
// changes nothing.

#include "ThumbnailPreviewFixture.h"

#include "Tessarin/Outputs/EnhMetaFileHandle.h"
#include "Tessarin/Services/ChartStopRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace kvx::test::ChartStopRequestTest {

using thumbnail_preview::CLookedChart;

/// The preview recording of `org`'s sub-chart, under a request of `flag` when given.
QByteArray recording(CLookedChart &org, const std::atomic<bool> *flag)
{
    std::optional<CChartStopRequest::CScope> scope;
    if (flag)
        scope.emplace(*flag);
    return CPreviewMetafile::RecordSubChart(org.subChart.Get());
}

TEST(ChartStopRequest, AMadeRequestLeavesThePreviewUnmadeAnUnmadeOneChangesNothing)
{
    CLookedChart org(60);
    ASSERT_TRUE(org.built);
    const QByteArray plain = recording(org, nullptr);
    ASSERT_FALSE(plain.isEmpty());

    struct SCase
    {
        const char *name;
        bool made;
    };
    for (const SCase &c : {SCase{"an unmade request", false}, SCase{"a made request", true}}) {
        SCOPED_TRACE(c.name);
        const std::atomic<bool> flag{c.made};
        const QByteArray under = recording(org, &flag);
        if (c.made)
            EXPECT_TRUE(under.isEmpty());
        else
            EXPECT_EQ(under, plain);
        // Whatever the run left undone, the model is as it was: a new chart records the same.
        EXPECT_EQ(recording(org, nullptr), plain);
    }
    // The request belongs to its scope and its thread only.
    const std::atomic<bool> made{true};
    {
        const CChartStopRequest::CScope scope(made);
        EXPECT_TRUE(CChartStopRequest::IsStopRequested());
        bool elsewhere = true;
        std::thread([&elsewhere] { elsewhere = CChartStopRequest::IsStopRequested(); }).join();
        EXPECT_FALSE(elsewhere);
    }
    EXPECT_FALSE(CChartStopRequest::IsStopRequested());
}

TEST(ChartStopRequest, ALayoutRunAskedToStopMeasuresNoBoxes)
{
    CLookedChart org(60);
    ASSERT_TRUE(org.built);
    CTessarin full(org.subChart.Get());
    full.Init();
    const CDSize fullSize = full.Geometry().GetSizeWithMargins();
    ASSERT_GT(fullSize.cx, 2.0);

    const std::atomic<bool> flag{true};
    CTessarin stopped(org.subChart.Get());
    {
        const CChartStopRequest::CScope scope(flag);
        stopped.Init();
    }
    CZTGroupBox *root = stopped.GetRootGroupBox();
    ASSERT_TRUE(root);
    // The boxes kept no size: the chart is no larger than its margins.
    const CDSize size = stopped.Geometry().GetSizeWithMargins();
    EXPECT_LT(size.cx, fullSize.cx / 2);
}

TEST(ChartStopRequest, ADrawingAskedToStopDrawsNoMoreBoxes)
{
    CLookedChart org(60);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const QByteArray whole =
        chart.RenderToMetaFile(true, EEmfType::EmfPlusDual, false, false).Bytes();
    ASSERT_FALSE(whole.isEmpty());
    const std::atomic<bool> flag{true};
    QByteArray stopped;
    {
        const CChartStopRequest::CScope scope(flag);
        stopped = chart.RenderToMetaFile(true, EEmfType::EmfPlusDual, false, false).Bytes();
    }
    // The recording holds the page but not the 60 boxes, each with a fill, a frame and a line.
    EXPECT_LT(stopped.size(), whole.size() / 4);
    // And the chart draws in full again afterwards.
    EXPECT_EQ(chart.RenderToMetaFile(true, EEmfType::EmfPlusDual, false, false).Bytes().size(),
              whole.size());
}

} // namespace kvx::test::ChartStopRequestTest
