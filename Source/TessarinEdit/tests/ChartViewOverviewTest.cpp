// The overview window of the chart view on a real window under the offscreen platform: where it
// opens and how its client area takes the chart's aspect, its title, the frame dragged with
// QTest (the view moves by the dragged amount, at once or on release by the pan mode), a click
// that centres the view, Escape during a drag, and its help handed to the application.

#include "ChartViewTestSupport.h"
#include "TessarinEdit/View/ZTViewCommandStates.h"

#include "Smorvale/Model/XIFHolder.h"
#include "TessarinEdit/View/ZTSECPanWnd.h"
#include "TessarinEdit/View/ZTViewScroll.h"

#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::ChartViewOverviewTest {

TEST(ChartViewOverview, ItOpensInTheTopRightQuarterOfTheScreen)
{
    struct Case
    {
        QRect screen, square;
    };
    const Case cases[] = {
        {{0, 0, 1600, 900}, {1200, 0, 400, 400}},
        {{100, 20, 1920, 1040}, {1540, 20, 480, 480}},
        {{0, 0, 1023, 700}, {765, 0, 258, 258}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CZTView::OverviewSquare(c.screen), c.square) << c.screen.width();
}

TEST(ChartViewOverview, ItsClientAreaTakesTheChartsAspectAndItsTitle)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    struct Case
    {
        double aspect;
        QRect placed;
    };
    const Case cases[] = {
        {2.0, {1200, 0, 400, 200}},
        {0.5, {1400, 0, 200, 400}},
        {1.0, {1200, 0, 400, 400}},
        {0.0, {1200, 0, 400, 400}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(view.ShowOverviewWnd(QRect(1200, 0, 400, 400), c.aspect));
        ZTSECPanWnd *overview = view.GetOverview();
        ASSERT_NE(overview, nullptr);
        // The window system may move the client area by its frame (2 pixels here); it keeps
        // its size.
        EXPECT_EQ(overview->size(), c.placed.size()) << c.aspect;
        EXPECT_NEAR(overview->x(), c.placed.x(), 2) << c.aspect;
        EXPECT_EQ(overview->windowTitle(), QStringLiteral("Thumbnail Window"));
        EXPECT_TRUE(overview->isVisible());
        EXPECT_EQ(view.HideOverviewWnd(), 1);
        EXPECT_FALSE(view.IsOverviewShown());
        EXPECT_FALSE(overview->isVisible());
    }
    view.setWindowTitle(QStringLiteral("Northwind.ztc"));
    view.ShowOverviewWnd(QRect(1200, 0, 400, 400), 1.0);
    EXPECT_EQ(view.GetOverview()->windowTitle(), QStringLiteral("Northwind.ztc"));
    view.HideOverviewWnd();

    // Ctrl+H opens it on the view's screen and closes it again.
    QTest::keyClick(&view, Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(view.IsOverviewShown());
    const QRect screen = view.screen()->availableGeometry();
    EXPECT_NEAR(view.GetOverview()->geometry().right(), CZTView::OverviewSquare(screen).right(),
                2);
    EXPECT_EQ(view.GetOverview()->width(), CZTView::OverviewSquare(screen).width());
    QAction action;
    view.CommandStates().OverviewWindow(&action);
    EXPECT_TRUE(action.isChecked());
    QTest::keyClick(&view, Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(view.IsOverviewShown());
    view.CommandStates().OverviewWindow(&action);
    EXPECT_FALSE(action.isChecked());
}

/// The chart point (inches) at the view's client pixel (0, 0).
CDPoint topLeftInches(CZTView &view)
{
    CDPoint point(0, 0);
    view.DPtoABS(point);
    return point;
}

/// The overview's client pixel of the view's logical point.
QPoint onOverview(CZTView &view, zt::platform::Point logical)
{
    view.PreOverview();
    view.GetMapping().LPtoDP(logical);
    view.PostOverview();
    return QPoint(logical.x, logical.y);
}

/// How many logical units one overview pixel is.
double overviewUnit(CZTView &view)
{
    view.PreOverview();
    const double zoom = view.GetOverviewZoom();
    view.PostOverview();
    return 1.0 / zoom;
}

TEST(ChartViewOverview, DraggingTheFrameMovesTheViewByTheDraggedAmount)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    struct Case
    {
        ZTSECPanView::SECPanMode mode;
        QPoint drag;
    };
    const Case cases[] = {
        {ZTSECPanView::panInstant, {12, 7}},
        {ZTSECPanView::panInstant, {-9, -5}},
        {ZTSECPanView::panDelayed, {10, 6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        view.SetPanMode(c.mode);
        const zt::platform::Point limit = view.GetScrollLimit();
        view.Scrolling().ScrollToPosition({limit.x / 2, limit.y / 2});
        ASSERT_TRUE(view.ShowOverviewWnd(QRect(1200, 0, 400, 400), 1.0));
        ZTSECPanWnd *overview = view.GetOverview();
        const zt::platform::Rect frame = overview->GetViewRect();
        ASSERT_GT(frame.width(), 0);
        const QPoint grab = onOverview(view, {int(frame.left + frame.right) / 2,
                                              int(frame.top + frame.bottom) / 2});
        // The first move inside the frame grabs it; the drag counts from there.
        QTest::mousePress(overview, Qt::LeftButton, {}, grab - QPoint(1, 1));
        QTest::mouseMove(overview, grab);
        EXPECT_TRUE(overview->IsDragging());
        const CDPoint before = topLeftInches(view);
        QTest::mouseMove(overview, grab + c.drag / 2);
        const CDPoint halfway = topLeftInches(view);
        if (c.mode == ZTSECPanView::panDelayed) {
            EXPECT_EQ(halfway.x, before.x) << "the view waits for the release";
        } else {
            EXPECT_NE(halfway.x, before.x) << "the view follows the frame";
        }
        QTest::mouseMove(overview, grab + c.drag);
        QTest::mouseRelease(overview, Qt::LeftButton, {}, grab + c.drag);
        EXPECT_FALSE(overview->IsDragging());
        // The dragged amount in chart inches, within an overview pixel.
        CDSize dragged(c.drag.x() * overviewUnit(view), c.drag.y() * overviewUnit(view));
        view.LPtoABS(dragged);
        CDSize pixel(overviewUnit(view) * 1.5, overviewUnit(view) * 1.5);
        view.LPtoABS(pixel);
        const CDPoint after = topLeftInches(view);
        EXPECT_NEAR(after.x - before.x, dragged.cx, pixel.cx);
        EXPECT_NEAR(after.y - before.y, dragged.cy, pixel.cy);
        // The frame shows where the view is now.
        zt::platform::Rect shownNow = view.GetClientRect();
        view.DPtoLP(shownNow);
        EXPECT_NEAR(overview->GetViewRect().left, shownNow.left, 2 * overviewUnit(view));
        view.HideOverviewWnd();
    }
}

TEST(ChartViewOverview, AClickCentresTheViewAndEscapeDuringADragClosesIt)
{
    // Boxes that show their persons' fields, few enough that the frame of what the window
    // shows is some pixels wide in the overview, to be grabbed.
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    ASSERT_TRUE(view.ShowOverviewWnd(QRect(1200, 0, 400, 400), 1.0));
    ZTSECPanWnd *overview = view.GetOverview();
    const QPoint at(overview->width() / 2 + 15, overview->height() / 3);
    QTest::mouseClick(overview, Qt::LeftButton, {}, at);
    EXPECT_FALSE(overview->IsDragging());
    // The clicked chart point is at the window's centre.
    const double unit = overviewUnit(view);
    zt::platform::Point centre = view.GetLogicalCenterPoint();
    EXPECT_NEAR(centre.x, at.x() * unit, 1.5 * unit + 1);
    EXPECT_NEAR(centre.y, at.y() * unit, 1.5 * unit + 1);

    const zt::platform::Rect frame = overview->GetViewRect();
    const QPoint grab =
        onOverview(view, {int(frame.left + frame.right) / 2, int(frame.top + frame.bottom) / 2});
    EXPECT_EQ(overview->cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(overview, Qt::LeftButton, {}, grab);
    QTest::mouseMove(overview, grab + QPoint(5, 5));
    ASSERT_TRUE(overview->IsDragging());
    // The library's own drag cursor while the frame is dragged.
    EXPECT_EQ(overview->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(overview->cursor().pixmap().size(), QSize(32, 32));
    QTest::keyClick(overview, Qt::Key_Escape);
    EXPECT_FALSE(overview->IsDragging());
    QApplication::processEvents();
    EXPECT_FALSE(overview->isVisible());
    EXPECT_FALSE(view.IsOverviewShown());
}

/// An application that records the help it is asked for.
class CRecordingApp final : public XChartApp
{
public:
    XLocaleInfo *getLocaleInfo() override { return nullptr; }
    XRichText *getRichText() override { return nullptr; }
    XBacking *getBacking() override { return nullptr; }
    XNotify *getNotify() override { return nullptr; }
    XChartApp *getApp() override { return this; }
    void ShowHelp(int topic) override
    {
        topics.push_back(topic);
        XChartApp::ShowHelp(topic);
    }
    std::vector<int> topics;
};

TEST(ChartViewOverview, HelpIsAskedOfTheApplication)
{
    // Bare boxes: the help the overview asks for does not depend on what the boxes show.
    CRecordingApp app;
    XPtr<CProject> project = CProject::MakeProject(&app);
    project->Attach();
    {
        auto generator = std::make_unique<COrgGenerator>(*project, 30);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        XPtr<XChSubChart> subChart;
        ASSERT_TRUE(chart && chart->GetChartSubChart(&subChart));
        {
            CZTView view;
            view.resize(420, 320);
            view.show();
            view.SetFitOnNavigate(false);
            view.OnInitialUpdate();
            view.Init(subChart.Get());
            ASSERT_TRUE(view.ShowOverviewWnd(QRect(1200, 0, 400, 400), 1.0));
            QTest::keyClick(view.GetOverview(), Qt::Key_F1);
            QEvent whatsThis(QEvent::EnterWhatsThisMode);
            QApplication::sendEvent(view.GetOverview(), &whatsThis);
            EXPECT_EQ(app.topics, (std::vector<int>{346, 346}));
        }
        subChart.Release();
        generator.reset();
    }
    project->ClearHistory(true, true);
    project->Detach();
}

TEST(ChartViewOverview, ItShowsTheWholeChartWithARedFrameAroundTheView)
{
    // Boxes that show their persons' fields, few enough that each is some pixels wide in the
    // overview (of 400 such boxes each is under a pixel there and nothing shows).
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    const zt::platform::Point limit = view.GetScrollLimit();
    view.Scrolling().ScrollToPosition({limit.x / 2, limit.y / 2});
    ASSERT_TRUE(view.ShowOverviewWnd(QRect(1200, 0, 400, 400), 1.0));
    ZTSECPanWnd *overview = view.GetOverview();
    // Its pixels as they stand once it opened.
    const QImage pixels = QGuiApplication::primaryScreen()
                              ->grabWindow(overview->winId(), 0, 0, overview->width(),
                                           overview->height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QRect frame = QRect(onOverview(view, {overview->GetViewRect().left,
                                                overview->GetViewRect().top}),
                              onOverview(view, {overview->GetViewRect().right,
                                                overview->GetViewRect().bottom}));
    ASSERT_FALSE(frame.isEmpty());
    int red = 0, inside = 0, drawn = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            const bool isRed = qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
            red += isRed ? 1 : 0;
            inside += isRed && frame.adjusted(-2, -2, 2, 2).contains(x, y) ? 1 : 0;
            drawn += qGray(pixel) < 235 && !isRed ? 1 : 0;
        }
    EXPECT_GE(red, 2 * (frame.width() + frame.height()) - 8) << "the frame is drawn";
    EXPECT_EQ(inside, red) << "only around what the view shows";
    EXPECT_GT(drawn, 100) << "the chart's boxes and lines are drawn";
    view.HideOverviewWnd();
}

TEST(ChartViewOverview, ItsWheelZoomsTheViewAroundTheChartPointUnderTheMouse)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    ASSERT_TRUE(view.ShowOverviewWnd(QRect(1200, 0, 400, 400), 1.0));
    ZTSECPanWnd *overview = view.GetOverview();
    const zt::platform::Rect frame = overview->GetViewRect();
    const QPoint at = onOverview(view, {int(frame.left + frame.right) / 2,
                                        int(frame.top + frame.bottom) / 2});
    QWheelEvent wheel(QPointF(at), QPointF(overview->mapToGlobal(at)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overview, &wheel);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), 1.25f);
    // The frame follows the view.
    zt::platform::Rect shownNow = view.GetClientRect();
    view.DPtoLP(shownNow);
    EXPECT_NEAR(overview->GetViewRect().width(), shownNow.width(), 2);
    EXPECT_LT(overview->GetViewRect().width(), frame.width());
}

TEST(ChartViewOverview, ThePanZoomFitsTheChartIntoTheOverview)
{
    CShownChartView shown(400);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    EXPECT_DOUBLE_EQ(view.GetPanViewZoom(), 1.0) << "no overview window";
    ASSERT_TRUE(view.ShowOverviewWnd(QRect(1200, 0, 400, 400), 1.0));
    const double zoom = view.GetPanViewZoom();
    EXPECT_LT(zoom, 1.0) << "a large chart is shown smaller in the overview";
    EXPECT_NEAR(zoom, overviewUnit(view) > 0 ? 1.0 / overviewUnit(view) : 0.0, 1e-3)
        << "the zoom the overview is painted at";
    const QSize client = view.GetOverview()->size();
    const zt::platform::Size total = view.GetTotalSize();
    EXPECT_LE(total.cx * zoom, client.width() + 0.5);
    EXPECT_LE(total.cy * zoom, client.height() + 0.5);
    view.HideOverviewWnd();
    EXPECT_DOUBLE_EQ(view.GetPanViewZoom(), 1.0);
}

} // namespace kvx::test::ChartViewOverviewTest
