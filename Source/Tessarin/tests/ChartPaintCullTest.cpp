// A paint with a clip takes only the nodes the chart's spatial index finds near the clip: on
// a chart of a generated organisation laid out by its own layout run (boxes of a fixed size
// measured with their fields, reporting lines with their line formats, a branch collapsed, a
// framed box shadowed), every clip of a table draws the same pixels as the whole walk, with the
// same operations in the same order (or, over a long line, those of them that reach the clip),
// and the steps the clip takes are few where the clip is small. What reaches into a clip from
// outside it (a shadow's overhang, a long line) is drawn there.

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
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/HitTest/ChartPaintCull.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/Views/ViewInfo.h"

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
    {
        XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
        shadow.m_style = ssDrop;
        shadow.m_offsetX = shadow.m_offsetY = 0.08;
        shadow.m_color = 0x808080;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[5], &shadow)), 0);
        // A shadow falls from a box that is drawn: a filled, framed one.
        XPropAuto<CBoxStyleProp> look(CBoxStyle::AllMembers);
        look.m_shape = bsRectangle;
        look.m_background.SetType(bkSimple);
        look.m_background.m_color = 0xFFFFFF;
        look.m_borderStyle = brSingle;
        look.m_borderColor = 0x000000;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[5], &look)), 0);
        XPropAuto<CPosLayoutProp> collapsed(CPosLayout::mCollapsed);
        collapsed.m_options = std::uint32_t(poCollapsed);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[9], &collapsed)), 0);
    }
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const std::vector<CZTBox *> boxes = boxsizing::boxesOf(chart);
    ASSERT_GT(boxes.size(), 40u);

    // The index makes the connector segments the lines are drawn as.
    CChartSpatialIndex index;
    index.Build(chart, nullptr);
    index.MakeSegments();
    CChartPaintCull &cull = index.PaintCull();
    ASSERT_EQ(cull.GetRoot(), chart.GetRootGroupBox());
    const std::size_t steps = cull.StepCount();
    ASSERT_GT(steps, boxes.size()) << "two steps a node painted";

    const CDRect whole = chart.Geometry().GetChartRect(false);
    const QSize pixels(int(whole.right * 48) + 64, int(whole.bottom * 48) + 64);
    CDRect aroundBox = boxes[boxes.size() / 2]->GetRect(false);
    aroundBox.InflateRect(0.3, 0.3);
    CZTGroupBox *shadowedNode = chart.Finder().FindBox(positions[5], wfHidden | wfCollapsed);
    CZTBox *shadowedBox = shadowedNode ? shadowedNode->AsBox() : nullptr;
    ASSERT_NE(shadowedBox, nullptr);
    CDRect shadowed = shadowedBox->GetRect(false);
    shadowed.OffsetRect(shadowed.Width() * 0.6, shadowed.Height() * 0.6);
    const CDRect band(whole.left, whole.top + whole.Height() * 0.4, whole.right,
                      whole.top + whole.Height() * 0.45);
    const CDRect corner(whole.left, whole.top, whole.left + 1.0, whole.top + 1.0);
    // Only the shadow's overhang right of the shadowed box, and a point along a long line.
    const CDRect box5 = shadowedBox->GetRect(false);
    const CDRect overhang(box5.right + 0.01, box5.top + 0.2, box5.right + 0.06, box5.bottom + 0.05);
    // The longest line of the chart, and a point 40% along it.
    std::vector<CZTGroupBox *> nodes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden, &nodes);
    CDRect alongLine;
    double longest = 0.0;
    for (CZTGroupBox *node : nodes)
        for (int i = 0; i < node->SegmentCount(); ++i)
            if (const CZTConnectorSegment *line = node->SegmentAt(i)) {
                const CDPoint a = line->GetStart(), b = line->GetEnd();
                const double length = std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
                if (length > longest) {
                    longest = length;
                    const CDPoint at(a.x + (b.x - a.x) * 0.4, a.y + (b.y - a.y) * 0.4);
                    alongLine = CDRect(at.x - 0.02, at.y - 0.02, at.x + 0.02, at.y + 0.02);
                }
            }
    ASSERT_GT(longest, 2.0) << "the chart has a line longer than two inches";
    const CDRect beyond(whole.right + 5, whole.bottom + 5, whole.right + 6, whole.bottom + 6);
    // What a clip must show of what reaches into it from outside: the shadow's grey, or the
    // line (anything but the white page).
    enum class EShows { anything, shadow, line };
    struct Case
    {
        const char *what;
        CDRect clip;
        bool small;
        EShows shows;
        /// Whether the clipped paint runs every operation of the whole walk; else the whole
        /// walk also draws lines of the branch the clip lies over, away from the clip, which
        /// the canvas clips away.
        bool sameOperations;
    } cases[] = {
        {"round one box", aroundBox, true, EShows::anything, true},
        {"the corner of a shadowed box", shadowed, true, EShows::anything, true},
        {"a band across the chart", band, true, EShows::anything, true},
        {"the top corner", corner, true, EShows::anything, true},
        {"only a shadow's overhang", overhang, true, EShows::shadow, true},
        {"a point along a long line", alongLine, true, EShows::line, false},
        {"the whole chart", whole, false, EShows::anything, true},
        {"beyond the chart", beyond, true, EShows::anything, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chart.SetHitTestIndexEnabled(false);
        const SPaint full = paintClipped(chart, c.clip, pixels);
        chart.SetHitTestIndexEnabled(true);
        const SPaint culled = paintClipped(chart, c.clip, pixels);
        EXPECT_TRUE(culled.raster == full.raster) << "the pixels inside the clip differ";
        if (c.sameOperations)
            EXPECT_EQ(culled.log, full.log);
        else
            EXPECT_TRUE(isSubsequence(culled.log, full.log)) << "in the whole walk's order";
        if (c.shows != EShows::anything) {
            const QRgb wanted = c.shows == EShows::shadow ? qRgb(0x80, 0x80, 0x80) : qRgb(0, 0, 0);
            int shown = 0;
            for (int y = 0; y < culled.raster.height(); ++y)
                for (int x = 0; x < culled.raster.width(); ++x) {
                    const QRgb pixel = culled.raster.pixel(x, y) | 0xFF000000u;
                    shown += c.shows == EShows::shadow ? pixel == wanted
                                                       : pixel != qRgb(255, 255, 255);
                }
            EXPECT_GT(shown, 0) << "what reaches into the clip is drawn in the clipped paint";
        }

        const std::size_t chosen = cull.Select(index, c.clip);
        if (c.small)
            EXPECT_LT(chosen, steps / 3);
        else
            EXPECT_GT(chosen, steps / 2);
    }
}

} // namespace kvx::test::ChartPaintCullTest
