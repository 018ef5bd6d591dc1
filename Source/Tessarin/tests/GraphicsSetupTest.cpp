// The graphics set-up of a chart: the canvas in inches for the screen, a printed page of a
// page grid (scaled or fitted) and a published page, the PDF size limit, the unit switches
// and the smoothing guard.

#include "BookPagesFixture.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/SmoothingModeGuard.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <limits>

namespace kvx::test::GraphicsSetupTest {

using namespace zt::gfx;

/// The publisher's side of a run, as the publishing program answers it.
class CPublishRun : public IZTPubAdvancedDataInterface
{
public:
    CPublishRun(EIPTarget target, bool noBackground, double scale = 1.0)
        : m_target(target)
        , m_noBackground(noBackground)
        , m_scale(scale)
    {}
    EIPTarget GetTarget() override { return m_target; }
    bool IsNoPageBackground() override { return m_noBackground; }
    double GetSubChartScale(std::int64_t, const CDSize &available) override
    {
        m_available = available;
        return m_scale;
    }
    CDSize m_available;

private:
    EIPTarget m_target;
    bool m_noBackground;
    double m_scale;
};

/// Letter paper with half-inch margins: 7.5 × 10 inches to print on.
CPageSettings letterRun()
{
    CPageSettings settings;
    settings.m_paperSize = CDSize(8.5, 11);
    settings.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    settings.m_centerHorizontally = false;
    settings.m_centerVertically = false;
    return settings;
}

/// The chart's print run from `settings`, as the print dialog hands it over.
CZTPrintInfo &runOf(CTessarin &chart, const CPageSettings &settings)
{
    CZTPrintInfo *info = chart.GetZTPrintInfo(false);
    chart.InitZTPrintInfo(info, &settings);
    return *info;
}

TEST(GraphicsSetup, OnScreenTheChartIsInInchesMovedByItsMargins)
{
    CTessarin chart(nullptr);
    chart.Geometry().SetSize(CDSize(4, 3));
    chart.Geometry().SetPageMargins(CDRect(0.5, 0.25, 0.5, 0.25));
    RecordingCanvas canvas;
    canvas.setSmoothing(SmoothingMode::None);
    EXPECT_EQ(chart.PrepareBufferBitmap(canvas, nullptr, nullptr), &canvas);
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Inch);
    EXPECT_EQ(canvas.worldTransform(), Matrix::translation(0.5, 0.25));
    EXPECT_EQ(canvas.smoothing(), CTessarin::m_defaultSmoothingMode);
    EXPECT_DOUBLE_EQ(canvas.pageScale(), 1.0);
    EXPECT_FALSE(canvas.hasClip());
}

TEST(GraphicsSetup, PageIndexGivesRowAndColumnByThePageOrder)
{
    const struct
    {
        bool overThenDown;
        double dx, dy; // -column × 7.5 + 0.5, -row × 10 + 0.5
    } rows[] = {{true, -7.5 + 0.5, -10 + 0.5}, {false, -15 + 0.5, 0.5}};
    for (const auto &row : rows) {
        CTessarin chart(nullptr);
        chart.Geometry().SetSize(CDSize(20, 15)); // 3 pages across, 2 down at scale 1
        CPageSettings settings = letterRun();
        settings.m_overThenDown = row.overThenDown;
        const CZTPrintInfo &info = runOf(chart, settings);
        ASSERT_EQ(info.m_pagesAcross, 3);
        ASSERT_EQ(info.m_pagesDown, 2);
        RecordingCanvas canvas(600, 600);
        GdiDc printer(canvas);
        CPrintInfo job;
        job.m_nCurPage = 5; // index 4
        CViewInfo view;
        view.SetPrintInfo(&job);
        chart.InitGraphics(canvas, &printer, &view);
        EXPECT_DOUBLE_EQ(canvas.worldTransform().dx(), row.dx) << row.overThenDown;
        EXPECT_DOUBLE_EQ(canvas.worldTransform().dy(), row.dy) << row.overThenDown;
        EXPECT_DOUBLE_EQ(canvas.pageScale(), 1.0);
        // The page's part of the chart is the clip: 7.5 × 10 inches from the margin.
        const RectF clip = canvas.clipBounds();
        EXPECT_NEAR(clip.width, 7.5, 1e-9);
        EXPECT_NEAR(clip.height, 10, 1e-9);

        // Drawn for a view, the page is the view's page within the chart's pages, whatever
        // page of the print job it lands on.
        CBookView book;
        book.elementPage = 4;
        job.m_nCurPage = 1;
        view.SetBookView(&book);
        RecordingCanvas booked(600, 600);
        GdiDc bookPrinter(booked);
        chart.InitGraphics(booked, &bookPrinter, &view);
        EXPECT_DOUBLE_EQ(booked.worldTransform().dx(), row.dx) << row.overThenDown;
        EXPECT_DOUBLE_EQ(booked.worldTransform().dy(), row.dy) << row.overThenDown;
    }
}

TEST(GraphicsSetup, FittedByItsHeightTheChartKeepsHorizontalCentring)
{
    CTessarin chart(nullptr);
    chart.Geometry().SetSize(CDSize(4, 20));
    CPageSettings settings = letterRun();
    settings.m_fitToPages = true;
    settings.m_centerHorizontally = true;
    settings.m_centerVertically = true;
    runOf(chart, settings);
    RecordingCanvas canvas(600, 600);
    GdiDc printer(canvas);
    CPrintInfo job;
    CViewInfo view;
    view.SetPrintInfo(&job);
    chart.InitGraphics(canvas, &printer, &view);
    EXPECT_DOUBLE_EQ(canvas.pageScale(), 0.5);
    // (7.5 - 0.5 × 4) / 2 + 0.5 left over, divided by the scale; the top only its margin.
    EXPECT_DOUBLE_EQ(canvas.worldTransform().dx(), 3.25 / 0.5);
    EXPECT_DOUBLE_EQ(canvas.worldTransform().dy(), 0.5 / 0.5);
}

TEST(GraphicsSetup, PrintPreviewScalesByThePrinterResolution)
{
    CTessarin chart(nullptr);
    chart.Geometry().SetSize(CDSize(5, 5));
    CPageSettings settings = letterRun();
    settings.m_printerResolution = {300, 300};
    runOf(chart, settings);
    RecordingCanvas canvas(100, 150);
    GdiDc printer(canvas);
    CPrintInfo job;
    job.m_bPreview = true;
    CViewInfo view;
    view.SetPrintInfo(&job);
    chart.InitGraphics(canvas, &printer, &view);
    EXPECT_DOUBLE_EQ(canvas.pageScale(), 2.0) << "min(300 / 100, 300 / 150)";
}

TEST(GraphicsSetup, APublishedChartWiderThanThePageIsCentredAndCut)
{
    CPublishRun run(iptPicture, false);
    CTessarin chart(nullptr, nullptr, CDataInterfaceHolder(&run));
    chart.Geometry().SetSize(CDSize(10, 5));
    runOf(chart, letterRun()).m_splitMode = CZTPrintInfo::smOnePage;
    RecordingCanvas canvas;
    CViewInfo view;
    chart.InitGraphics(canvas, nullptr, &view);
    EXPECT_TRUE(view.IsClipped());
    EXPECT_TRUE(canvas.hasClip());
    EXPECT_EQ(run.m_available, CDSize(7.5, 10));
    // Cut on both sides: 0.5 margin less 1.25; the top gets half the free height.
    EXPECT_DOUBLE_EQ(canvas.worldTransform().dx(), 0.5 - 1.25);
    EXPECT_DOUBLE_EQ(canvas.worldTransform().dy(), 0.5 + 2.5);
}

TEST(GraphicsSetup, TargetsWithoutPagePlacementAndThePdfLimit)
{
    const struct
    {
        EIPTarget target;
        bool noBackground;
        double dpi;
        double scale;
    } rows[] = {
        {iptHtml, false, 600, 1.0},
        {iptViewerDocument, false, 600, 1.0},
        {iptOnlineService, false, 600, 1.0},
        {iptPdf, true, 96, 1.0},               // limit 333.33 inches
        {iptPdf, true, 600, 32000.0 / 600 / 100}, // limit 53.33 inches on a 100-inch chart
    };
    for (const auto &row : rows) {
        CPublishRun run(row.target, row.noBackground);
        CTessarin chart(nullptr, nullptr, CDataInterfaceHolder(&run));
        chart.Geometry().SetSize(CDSize(100, 40));
        RecordingCanvas canvas(row.dpi, row.dpi);
        chart.InitGraphics(canvas, nullptr, nullptr);
        EXPECT_NEAR(canvas.pageScale(), row.scale, 1e-12) << row.target << " " << row.dpi;
        EXPECT_FALSE(canvas.hasClip());
    }
}

TEST(GraphicsSetup, NoDivisionByAnEmptyGridChartOrScale)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A scaled run whose record says 0 pages and scale 0, and a fitted run of a chart of no
    // area: each is placed at scale 1, on the first page.
    {
        CTessarin chart(nullptr);
        chart.Geometry().SetSize(CDSize(5, 5));
        CZTPrintInfo &info = runOf(chart, letterRun());
        info.m_pagesAcross = 0;
        info.m_pagesDown = 0;
        info.m_scale = 0;
        RecordingCanvas canvas;
        GdiDc printer(canvas);
        CPrintInfo job;
        job.m_nCurPage = 3;
        CViewInfo view;
        view.SetPrintInfo(&job);
        chart.InitGraphics(canvas, &printer, &view);
        EXPECT_DOUBLE_EQ(canvas.pageScale(), 1.0);
        EXPECT_EQ(canvas.droppedCount(), 0);
        info.m_overThenDown = false;
        chart.InitGraphics(canvas, &printer, &view);
        EXPECT_EQ(canvas.droppedCount(), 0);
    }
    {
        CTessarin chart(nullptr);
        CPageSettings fit = letterRun();
        fit.m_fitToPages = true;
        runOf(chart, fit);
        RecordingCanvas canvas;
        GdiDc printer(canvas);
        CPrintInfo job;
        CViewInfo view;
        view.SetPrintInfo(&job);
        chart.InitGraphics(canvas, &printer, &view);
        EXPECT_DOUBLE_EQ(canvas.pageScale(), 1.0);
        EXPECT_EQ(canvas.droppedCount(), 0);
    }
    for (double answer : {0.0, -2.0, 1e-7, nan}) {
        CPublishRun run(iptPicture, false, answer);
        CTessarin chart(nullptr, nullptr, CDataInterfaceHolder(&run));
        chart.Geometry().SetSize(CDSize(5, 5));
        runOf(chart, letterRun()).m_splitMode = CZTPrintInfo::smOnePage;
        RecordingCanvas canvas;
        chart.InitGraphics(canvas, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(canvas.pageScale(), 1.0) << answer;
        EXPECT_EQ(canvas.droppedCount(), 0) << answer;
    }
}

TEST(GraphicsSetup, UnitSwitchesKeepThePlaceOnThePage)
{
    RecordingCanvas canvas(96, 120);
    canvas.setPageUnit(PageUnit::Inch);
    canvas.setWorldTransform(Matrix(2, 0, 0, 2, 0.5104, 0.25));
    const PointF before = canvas.deviceTransform().map({1, 1});
    RectF rect{1, 1, 2, 0.5};
    CChartUnits::InchToPixels(&canvas, &rect);
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Pixel);
    EXPECT_EQ(rect, (RectF{96, 120, 192, 60}));
    // The translation is cut to whole pixels: 48.9984 -> 48, 30 -> 30.
    EXPECT_EQ(canvas.worldTransform(), Matrix(2, 0, 0, 2, 48, 30));
    // Not in inches any more: nothing changes.
    CChartUnits::InchToPoints(&canvas, &rect);
    EXPECT_EQ(rect, (RectF{96, 120, 192, 60}));
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Pixel);

    canvas.setPageUnit(PageUnit::Inch);
    canvas.setWorldTransform(Matrix(1, 0, 0, 1, 0.5, 0.25));
    PointF a{1, 1};
    double length = 0.5;
    CChartUnits::InchToPoints(&canvas, &a, nullptr, &length);
    EXPECT_EQ(a, (PointF{72, 72}));
    EXPECT_DOUBLE_EQ(length, 36);
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Point);
    EXPECT_NEAR(canvas.deviceTransform().map(a).x, (1 + 0.5) * 96, 1e-9);

    canvas.setPageUnit(PageUnit::Inch);
    canvas.setWorldTransform(Matrix());
    PointF points[2] = {{1, 2}, {0.5, 0.25}};
    CChartUnits::InchToPixels(&canvas, points, 2, nullptr);
    EXPECT_EQ(points[1], (PointF{48, 30}));
    EXPECT_NEAR(before.x, 96 * (2 + 0.5104), 1e-9);
}

TEST(GraphicsSetup, SmoothingGuardPutsTheModeBack)
{
    RecordingCanvas canvas;
    canvas.setSmoothing(SmoothingMode::Default);
    {
        CSmoothingModeGuard guard(&canvas, CTessarin::m_highQualitySmoothingMode);
        EXPECT_EQ(canvas.smoothing(), SmoothingMode::HighQuality);
    }
    EXPECT_EQ(canvas.smoothing(), SmoothingMode::Default);
    CSmoothingModeGuard none(nullptr, SmoothingMode::HighQuality); // does nothing
}

} // namespace kvx::test::GraphicsSetupTest
