// The painting of a whole chart: the page shadow and background, the walks of the element
// tree by render layer (one pass, or the layered road when the chart has aux lines or line
// labels), the restored state and render layer, and the view and print margins taken out for
// an output and put back.

#include "ChartTestSupport.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

namespace kvx::test::RenderLayersTest {

using zt::gfx::RecordingCanvas;

const QString kInches = QStringLiteral("state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=2 ");

/// The log lines of the render walks and aux-line passes only.
QStringList passesOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (line.startsWith(QLatin1String("note ")))
            out << line.mid(5);
    return out;
}

TEST(RenderLayers, OnePassChartPaintsShadowBackgroundThenLayersZeroAndFive)
{
    // Bare boxes on purpose: the records checked are the render walk's own (layers, lines,
    // symbols).
    CGeneratedChart org(8);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    ASSERT_NE(chart.GetRootGroupBox(), nullptr);
    chart.Geometry().SetSize(CDSize(8, 10));
    chart.Geometry().SetPageMargins(CDRect());
    chart.Geometry().SetViewMargin(CDSize());
    RecordingCanvas canvas(96, 96);
    chart.InitGraphics(canvas, nullptr, nullptr);
    CViewInfo view;
    view.SetRenderLayer(2);
    chart.Render(&canvas, &view);
    const QStringList expected = {
        kInches + "clip=none",
        "save #1",
        "save #2",
        kInches + "clip={exclude rect[0,0 768x960]}",
        "fillRectangle solid(#ff404040) rect[0.08,0.08 8x10]", // a band 8/100 inch wide
        "restore #2",
        kInches + "clip=none",
        "fillPath solid(#ffffffff) rect[0,0 8x10]", // the page style, without a fill: white
        "note layer 0 tree",
        "note layer 5 tree",
        // Each manager's reporting lines to its subordinates, then its collapse symbol, in
        // pixels.
        kInches + "clip=none",
        "drawLine pen(#ff000000 w=0) (5.51736,0.663889)-(5.43403,0.663889)",
        kInches + "clip=none",
        "drawLine pen(#ff000000 w=0) (5.69792,0.663889)-(5.96181,0.663889)",
        kInches + "clip=none",
        "drawLine pen(#ff000000 w=0) (5.51736,0.663889)-(5.69792,0.663889)",
        kInches + "clip=none",
        "save #3",
        "state unit=Pixel scale=1 world=[1,0,0,1,0,0] smoothing=2 clip=none",
        "fillRectangle solid(#ffffffff) rect[532.667,54.0667 9x9]",
        "drawRectangle pen(#ff000000 w=1) rect[532.667,54.0667 9x9]",
        "drawLine pen(#ff000000 w=1) (534.917,58.5667)-(539.417,58.5667)",
        "restore #3",
        kInches + "clip=none",
        "drawLine pen(#ff000000 w=0) (5.30208,0.788889)-(5.03819,0.788889)",
        kInches + "clip=none",
        "drawLine pen(#ff000000 w=0) (5.43403,0.788889)-(5.30208,0.788889)",
        kInches + "clip=none",
        "drawLine pen(#ff000000 w=0) (5.56597,0.788889)-(5.82986,0.788889)",
        kInches + "clip=none",
        "drawLine pen(#ff000000 w=0) (5.43403,0.788889)-(5.56597,0.788889)",
        kInches + "clip=none",
        "save #4",
        "state unit=Pixel scale=1 world=[1,0,0,1,0,0] smoothing=2 clip=none",
        "fillRectangle solid(#ffffffff) rect[524.667,66.0667 9x9]",
        "drawRectangle pen(#ff000000 w=1) rect[524.667,66.0667 9x9]",
        "drawLine pen(#ff000000 w=1) (526.917,70.5667)-(531.417,70.5667)",
        "restore #4",
        "restore #1",
    };
    EXPECT_EQ(canvas.log(), expected) << canvas.text().toStdString();
    EXPECT_EQ(view.GetRenderLayer(), 2) << "the layer it found";
    EXPECT_EQ(canvas.saveDepth(), 0);
}

TEST(RenderLayers, NoShadowWhenPrintingInAMetafileOrThePanWindow)
{
    CGeneratedChart org(4);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().SetSize(CDSize(8, 10));
    for (int which = 0; which < 3; ++which) {
        CViewInfo view;
        view.m_printing = which == 0;
        view.m_dcMetafile = which == 1;
        view.SetPanMode(which == 2);
        RecordingCanvas canvas;
        chart.Render(&canvas, &view);
        EXPECT_FALSE(canvas.text().contains(QLatin1String("#ff404040"))) << which;
        EXPECT_TRUE(canvas.text().contains(QLatin1String("#ffffffff"))) << which;
    }
}

TEST(RenderLayers, AuxLinesAndTheirLabelsTakeTheLayeredRoad)
{
    CGeneratedChart org(8);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().SetSize(CDSize(4, 4));
    chart.Items().GetAuxLineList().AddTail(new CZTAuxLine(nullptr, &chart, nullptr, nullptr, 0, 0));
    CViewInfo view;
    view.m_enableBackground = false;
    {
        RecordingCanvas canvas;
        chart.Render(&canvas, &view);
        EXPECT_EQ(passesOf(canvas),
                  QStringList({"layer 0 tree", "aux lines on layer 0", "layer 1 tree",
                               "aux lines on layer 1", "layer 2 tree", "layer 3 tree"}));
    }
    chart.LineLabels().SetAuxLineLabelsFlag();
    RecordingCanvas canvas;
    chart.Render(&canvas, &view);
    EXPECT_EQ(passesOf(canvas),
              QStringList({"layer 0 tree", "aux lines on layer 0", "layer 1 tree",
                           "aux lines on layer 1", "layer 4 aux lines", "aux lines on layer 4",
                           "layer 1 after labels", "layer 2 tree", "layer 3 tree"}));
    // The label state is saved before the lines and restored before the labels.
    const QStringList log = canvas.log();
    EXPECT_LT(log.indexOf("save #2"), log.indexOf("note aux lines on layer 0"));
    EXPECT_LT(log.indexOf("restore #2"), log.indexOf("note layer 4 aux lines"));
    EXPECT_GT(log.indexOf("restore #2"), log.indexOf("note aux lines on layer 1"));
    EXPECT_EQ(log.back(), "restore #1");
    EXPECT_EQ(view.GetRenderLayer(), 3);
}

TEST(RenderLayers, ClipOfTheViewAndTheHighlightAndNothingForAnInvalidChart)
{
    CGeneratedChart org(4);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.Geometry().SetSize(CDSize(4, 4));
    chart.ViewLink().SetHighlightRect(CDRect(1, 1, 2, 2));
    CViewInfo view;
    view.m_enableBackground = false;
    view.SetClipRect(CDRect(0, 0, 2, 3));
    RecordingCanvas canvas;
    chart.Render(&canvas, &view);
    EXPECT_TRUE(canvas.text().contains(QLatin1String("clip={replace rect[0,0 2x3]}")));
    EXPECT_TRUE(canvas.text().contains(
        QLatin1String("fillRectangle solid(#5000ff00) rect[1,1 1x1]")));
    EXPECT_FALSE(canvas.hasClip()) << "the clip was put back";

    CTessarin empty(nullptr);
    RecordingCanvas nothing;
    empty.Render(&nothing, &view);
    EXPECT_TRUE(nothing.log().isEmpty());
}

TEST(ViewMargins, RemovalWhileRemovedKeepsTheSavedMargin)
{
    CTessarin chart(nullptr);
    chart.Geometry().SetPageMargins(CDRect(1, 1, 1, 1));
    chart.Geometry().SetViewMargin(CDSize(0.25, 0.5));
    chart.Geometry().RestoreViewMargins(); // no removal yet: nothing changes
    EXPECT_EQ(chart.Geometry().GetPageMargins(), CDRect(1, 1, 1, 1));

    chart.Geometry().RemoveViewMargins();
    EXPECT_TRUE(chart.Geometry().IsViewMarginsRemoved());
    EXPECT_EQ(chart.Geometry().GetPageMargins(), CDRect(0.75, 0.5, 0.75, 0.5));
    EXPECT_EQ(chart.Geometry().GetViewMargin(), CDSize(0, 0));
    chart.Geometry().RemoveViewMargins(); // a second removal does nothing
    chart.Geometry().RemoveViewAndPrintMargins();
    EXPECT_EQ(chart.Geometry().GetPageMargins(), CDRect(0.75, 0.5, 0.75, 0.5));
    chart.Geometry().RestoreViewMargins();
    EXPECT_FALSE(chart.Geometry().IsViewMarginsRemoved());
    EXPECT_EQ(chart.Geometry().GetViewMargin(), CDSize(0.25, 0.5)) << "not lost";
    EXPECT_EQ(chart.Geometry().GetPageMargins(), CDRect(1, 1, 1, 1));
}

TEST(ViewMargins, PrintMarginsComeOffWhenIncluded)
{
    CPageSettings settings;
    settings.m_margins = CDRect(0.1, 0.2, 0.3, 0.4);
    CTessarin chart(nullptr);
    chart.Geometry().SetPageMargins(CDRect(1, 1, 1, 1));
    chart.Geometry().SetViewMargin(CDSize(0.25, 0.25));
    chart.Geometry().RemoveViewAndPrintMargins();
    EXPECT_EQ(chart.Geometry().GetPageMargins(), CDRect(0.75, 0.75, 0.75, 0.75))
        << "no page settings";
    chart.Geometry().RestoreViewAndPrintMargins();
    chart.CopyPageSettings(settings);
    chart.Geometry().RemoveViewAndPrintMargins();
    const CDRect m = chart.Geometry().GetPageMargins();
    EXPECT_DOUBLE_EQ(m.left, 0.65);
    EXPECT_DOUBLE_EQ(m.top, 0.55);
    EXPECT_DOUBLE_EQ(m.right, 0.45);
    EXPECT_DOUBLE_EQ(m.bottom, 0.35);
    chart.Geometry().RemoveViewAndPrintMargins();
    chart.Geometry().RestoreViewAndPrintMargins();
    EXPECT_EQ(chart.Geometry().GetViewMargin(), CDSize(0.25, 0.25));
    EXPECT_NEAR(chart.Geometry().GetPageMargins().left, 1, 1e-12);
    EXPECT_NEAR(chart.Geometry().GetPageMargins().bottom, 1, 1e-12);

    CTessarinAttr trimmed;
    trimmed.m_removeSpaces = true; // print margins not included
    CTessarin other(nullptr, &trimmed);
    other.Geometry().SetPageMargins(CDRect(1, 1, 1, 1));
    other.CopyPageSettings(settings);
    other.Geometry().RemoveViewAndPrintMargins();
    EXPECT_EQ(other.Geometry().GetPageMargins(), CDRect(1, 1, 1, 1));
}

TEST(ChartFactors, AbsoluteLogicalAndHiMetric)
{
    CTessarin chart(nullptr);
    chart.Geometry().SetPageMargins(CDRect(1, 0.5, 0, 0));
    chart.SetABSFactors();
    EXPECT_EQ(chart.ABStoLP(CDPoint(0, 0)), CDPoint(1, 0.5));
    chart.SetHiMetricFactors();
    EXPECT_EQ(chart.ABStoLP(CDPoint(0, 0)), CDPoint(2540, 1270));
    EXPECT_EQ(chart.LPtoABS(CDPoint(2540, 1270)), CDPoint(0, 0));
    EXPECT_EQ(chart.LPtoABS(CDSize(254, 508)), CDSize(0.1, 0.2));
    const CDRect back = chart.LPtoABS(chart.ABStoLP(CDRect(1, 2, 3, 4)));
    EXPECT_NEAR(back.left, 1, 1e-12);
    EXPECT_NEAR(back.bottom, 4, 1e-12);
}

} // namespace kvx::test::RenderLayersTest

namespace kvx::test::RenderLayersTest {

TEST(ChartFactors, DeviceUnitsThroughWholeLogicalUnits)
{
    zt::gfx::RecordingCanvas canvas(96, 96);
    zt::gfx::GdiDc dc(canvas);
    CTessarin chart(nullptr);
    chart.SetABSFactors();
    CDPoint up(2.5, -2.5);
    chart.ABStoDP(up, &dc);
    EXPECT_EQ(up, CDPoint(3, -2)) << "0.5 added, then cut toward zero";

    // Hundredths of an inch, y upwards, on a 96-dpi device; logical units are screen pixels.
    dc.setMapMode(zt::gfx::GdiDc::MmLoEnglish);
    chart.SetChartFactors();
    const double fx = CChartUnits::GetDCResolution().cx, fy = CChartUnits::GetDCResolution().cy;
    chart.Geometry().SetPageMargins(CDRect());
    CDPoint p(1, 1);
    chart.ABStoDP(p, &dc);
    EXPECT_EQ(p, CDPoint(std::lround(fx * 0.96), -std::lround(fy * 0.96)));
    chart.DPtoABS(p, &dc);
    EXPECT_NEAR(p.x, 1, 0.02);
    CDSize s(1, 1);
    chart.ABStoDP(s, &dc);
    EXPECT_NEAR(s.cx, fx * 0.96, 1e-9);
    EXPECT_NEAR(s.cy, -fy * 0.96, 1e-9) << "sizes keep their fractions and signs";
    chart.DPtoABS(s, &dc);
    EXPECT_NEAR(s.cx, 1, 1e-9);
    CDRect r(0, 0, 1, 1);
    chart.ABStoDP(r, &dc);
    EXPECT_EQ(r.right, std::lround(fx * 0.96));
    chart.ABStoDP(r, nullptr); // no context: unchanged
    EXPECT_EQ(r.right, std::lround(fx * 0.96));
}

} // namespace kvx::test::RenderLayersTest
