// A paint with a clip takes only the nodes the chart's spatial index finds near the clip: on
// a laid-out chart of a generated organisation (boxes of a fixed size measured with their
// fields, reporting lines with their line formats, a branch collapsed, a box shadowed),
// every clip of a table draws the same pixels and the same operations, in the same order, as
// the whole walk, and the steps the clip takes are few where the clip is small.

#include "BoxSizingSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/ChartPaintCull.h"
#include "Tessarin/ChartSpatialIndex.h"
#include "Tessarin/LayoutInfo.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ViewInfo.h"
#include "Tessarin/ZTBox.h"
#include "Tessarin/ZTConnectorSegment.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::ChartPaintCullTest {

/// The drawing lines of a recording (without the lines that only repeat the state).
QStringList drawingOf(const zt::gfx::RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (!line.startsWith(QLatin1String("state ")))
            out << line;
    return out;
}

/// Whether `part` is `whole` with some lines left out.
bool isSubsequence(const QStringList &part, const QStringList &whole)
{
    qsizetype at = 0;
    for (const QString &line : part) {
        while (at < whole.size() && whole[at] != line)
            ++at;
        if (at == whole.size())
            return false;
        ++at;
    }
    return true;
}

struct SPaint
{
    QStringList log;
    QImage raster;
};

SPaint paintClipped(CTessarin &chart, const CDRect &clip, const QSize &pixels)
{
    SPaint out;
    {
        zt::gfx::RecordingCanvas canvas(48, 48);
        chart.InitGraphics(canvas, nullptr, nullptr);
        canvas.clearLog();
        CViewInfo view(0.5);
        view.SetClipRect(clip);
        chart.Render(&canvas, &view);
        out.log = drawingOf(canvas);
    }
    out.raster = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    out.raster.setDotsPerMeterX(1890);
    out.raster.setDotsPerMeterY(1890);
    out.raster.fill(Qt::white);
    {
        zt::gfx::QtCanvas canvas(out.raster);
        chart.InitGraphics(canvas, nullptr, nullptr);
        CViewInfo view(0.5);
        view.SetClipRect(clip);
        chart.Render(&canvas, &view);
    }
    return out;
}

TEST(ChartPaintCull, AClippedPaintDrawsWhatTheWholeWalkDrawsInsideTheClip)
{
    boxsizing::CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply([](int) { return std::uint32_t(poFixedSize); }, CDSize(1.6, 0.7)));
    CGeneratedChart &org = sized.org;
    const auto &positions = org.generator->Boxes();
    ASSERT_GT(positions.size(), 40u);
    for (CPosition *position : positions)
        for (int id : {0, 1, 2, 3, 6})
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, ciConnector, id)), 0);
    {
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = shadow.m_offsetY = 0.08;
        shadow.m_color = 0x808080;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[5], &shadow)), 0);
        XPropAuto<CPosLayoutProp> collapsed(CPosLayout::mCollapsed);
        collapsed.m_options = std::uint32_t(poCollapsed);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[9], &collapsed)), 0);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CLayoutInfo info;
    boxsizing::measureChart(chart, info);
    const std::vector<CZTBox *> boxes = boxsizing::boxesOf(chart);
    ASSERT_GT(boxes.size(), 40u);

    const CDRect whole = chart.GetChartRect(false);
    const QSize pixels(int(whole.right * 48) + 64, int(whole.bottom * 48) + 64);
    CDRect aroundBox = boxes[boxes.size() / 2]->GetRect(false);
    aroundBox.InflateRect(0.3, 0.3);
    CDRect shadowed = boxes[5]->GetRect(false);
    shadowed.OffsetRect(shadowed.Width() * 0.6, shadowed.Height() * 0.6);
    const CDRect band(whole.left, whole.top + whole.Height() * 0.4, whole.right,
                      whole.top + whole.Height() * 0.45);
    const CDRect corner(whole.left, whole.top, whole.left + 1.0, whole.top + 1.0);
    // Only the shadow's overhang right of the shadowed box, and a point along a long line.
    const CDRect box5 = boxes[5]->GetRect(false);
    const CDRect overhang(box5.right + 0.01, box5.top + 0.2, box5.right + 0.06, box5.bottom + 0.05);
    CDRect alongLine = overhang;
    for (CZTBox *box : boxes)
        for (int i = 0; i < box->SegmentCount(); ++i)
            if (const CZTConnectorSegment *line = box->SegmentAt(i)) {
                const CDPoint a = line->GetStart(), b = line->GetEnd();
                if (std::fabs(a.x - b.x) + std::fabs(a.y - b.y) > 4) {
                    const CDPoint at(a.x + (b.x - a.x) * 0.4, a.y + (b.y - a.y) * 0.4);
                    alongLine = CDRect(at.x - 0.02, at.y - 0.02, at.x + 0.02, at.y + 0.02);
                }
            }
    const CDRect beyond(whole.right + 5, whole.bottom + 5, whole.right + 6, whole.bottom + 6);
    struct Case
    {
        const char *what;
        CDRect clip;
        bool small;
    } cases[] = {
        {"round one box", aroundBox, true},
        {"the corner of a shadowed box", shadowed, true},
        {"a band across the chart", band, true},
        {"the top corner", corner, true},
        {"only a shadow's overhang", overhang, true},
        {"a point along a long line", alongLine, true},
        {"the whole chart", whole, false},
        {"beyond the chart", beyond, true},
    };
    CChartSpatialIndex index;
    index.Build(chart, nullptr);
    index.MakeSegments();
    CChartPaintCull &cull = index.PaintCull();
    ASSERT_EQ(cull.GetRoot(), chart.GetRootGroupBox());
    const std::size_t steps = cull.StepCount();
    ASSERT_GT(steps, boxes.size()) << "two steps a node painted";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chart.SetHitTestIndexEnabled(false);
        const SPaint full = paintClipped(chart, c.clip, pixels);
        chart.SetHitTestIndexEnabled(true);
        const SPaint culled = paintClipped(chart, c.clip, pixels);
        EXPECT_TRUE(culled.raster == full.raster) << "the pixels inside the clip differ";
        EXPECT_EQ(culled.log, full.log);

        const std::size_t chosen = cull.Select(index, c.clip);
        if (c.small)
            EXPECT_LT(chosen, steps / 3);
        else
            EXPECT_GT(chosen, steps / 2);
    }
}

} // namespace kvx::test::ChartPaintCullTest
