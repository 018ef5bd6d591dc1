// The rulers of a chart document's child frame: the corner's cross, and the scales beside the
// active page's chart view in the chart's units, counted from the chart's background origin,
// following the view's zoom and scroll position.

#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/ChartGridRuler.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/View/RulerPainter.h"
#include "ZentrelClient/tests/ChartFrameTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kvx::test::ChartRulersTest {

bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

/// The places of the numbered lines: columns (horizontal) or rows (vertical) dark across the
/// whole ruler.
std::vector<int> numberedLines(const QImage &image, bool horizontal)
{
    std::vector<int> lines;
    const int length = horizontal ? image.width() : image.height();
    const int across = horizontal ? image.height() : image.width();
    for (int at = 0; at < length; ++at) {
        bool full = true;
        for (int i = 0; i < across && full; ++i)
            full = horizontal ? dark(image, at, i) : dark(image, i, at);
        if (full)
            lines.push_back(at);
    }
    return lines;
}

/// Counts the paints a window gets.
class CPaintCounter final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

/// The region a window paints, all its paints together.
class CPaintRegion final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};

class ChartRulers : public CChartFrameFixture
{
protected:
    void SetUp() override
    {
        CChartFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The rulers shown as the program's options show them: one step on the project style.
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowRuler);
        style.m_showRuler = 1;
        XProject *project = document->GetProject();
        XCommand command(dynamic_cast<XObj *>(project), &style);
        ASSERT_EQ(document->GetModel().ExecuteCommand(CZTCommand(&command, nullptr, 0)), 0);
        frame->UpdateRulers(project);
        frame->resize(520, 400);
        frame->show();
        QCoreApplication::processEvents();
        view = frame->GetActiveView();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetTessarin(), nullptr);
        ASSERT_TRUE(frame->TabWnd()->RulersShown());
        for (int kind = 0; kind < 3; ++kind)
            ASSERT_NE(frame->TabWnd()->Ruler(kind), nullptr);
    }

    void Zoom(float level)
    {
        view->SetZoomLevel(level);
        view->UpdateViewport(nullptr);
        QCoreApplication::processEvents();
        ASSERT_FLOAT_EQ(view->GetZoomLevel(), level);
    }
    QImage Picture(int kind) const { return frame->TabWnd()->Ruler(kind)->grab().toImage(); }
    /// Pixels per ruler unit at the view's zoom, from the chart's scale.
    double PixelsPerUnit(bool horizontal) const
    {
        const CDSize inch = view->GetTessarin()->ABStoLP(CDSize(1.0, 1.0));
        const double perInch = (horizontal ? inch.cx : inch.cy) * view->GetZoomLevel();
        return view->IsInchUnit() ? perInch : perInch / 2.54;
    }
    /// Where the view draws the chart's background origin, in the ruler's direction.
    int OriginPixel(bool horizontal) const
    {
        const CDPoint origin = view->GetTessarin()->Geometry().GetBackgroundOrigin(true);
        const zt::platform::Point shift = view->GetMapping().ViewportOrg();
        return horizontal ? int(std::lround(origin.x * view->GetZoomLevel() + shift.x))
                          : int(std::lround(origin.y * view->GetZoomLevel() + shift.y));
    }

    CZTView *view = nullptr;
};

TEST(RulerPainter, TheStepBetweenNumbersFollowsTheZoom)
{
    struct Row
    {
        double zoom;
        int inches;
        int centimetres;
    };
    const Row rows[] = {{0.05, 4, 10}, {0.1, 4, 10}, {0.15, 2, 5}, {0.2, 2, 5}, {0.25, 2, 2},
                        {0.4, 1, 2},   {0.5, 1, 2},  {0.75, 1, 1}, {1.0, 1, 1}, {4.0, 1, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.zoom);
        EXPECT_EQ(CRulerPainter::StepFor(row.zoom, true), row.inches);
        EXPECT_EQ(CRulerPainter::StepFor(row.zoom, false), row.centimetres);
    }
}

TEST_F(ChartRulers, TheCornerShowsADottedLightBlueCross)
{
    const QImage corner = Picture(CChartGridRuler::kCorner);
    ASSERT_EQ(corner.size(), QSize(16, 16));
    const QRgb blue = qRgb(100, 200, 255);
    int onRow = 0;
    int onColumn = 0;
    for (int i = 0; i < 15; ++i) {
        onRow += corner.pixel(i, 7) == blue;
        onColumn += corner.pixel(7, i) == blue;
    }
    EXPECT_EQ(corner.pixel(0, 7), blue);
    EXPECT_EQ(corner.pixel(7, 0), blue);
    EXPECT_GE(onRow, 4) << "dotted along row 7";
    EXPECT_LE(onRow, 12) << "dotted, not solid";
    EXPECT_GE(onColumn, 4);
    EXPECT_LE(onColumn, 12);
    EXPECT_EQ(corner.pixel(3, 3), CRulerPainter::ButtonFace().rgb());
    EXPECT_TRUE(dark(corner, 15, 3)) << "the right edge";
    EXPECT_TRUE(dark(corner, 3, 15)) << "the bottom edge";
    EXPECT_FALSE(dark(corner, 0, 3)) << "no left edge";
    EXPECT_FALSE(dark(corner, 3, 0)) << "no top edge";
}

TEST_F(ChartRulers, TheScalesNumberTheChartsUnitsFromItsBackgroundOrigin)
{
    struct Row
    {
        float zoom;
        int step;
    };
    for (const Row row : {Row{1.0f, 1}, Row{2.0f, 1}, Row{0.25f, 2}}) {
        SCOPED_TRACE(row.zoom);
        Zoom(row.zoom);
        for (const bool horizontal : {true, false}) {
            SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
            const std::vector<int> lines = numberedLines(
                Picture(horizontal ? CChartGridRuler::kHorizontal : CChartGridRuler::kVertical),
                horizontal);
            ASSERT_GE(lines.size(), 2u);
            const double spacing = PixelsPerUnit(horizontal) * row.step;
            for (std::size_t i = 1; i < lines.size(); ++i)
                EXPECT_NEAR(lines[i] - lines[i - 1], spacing, 1.01) << "line " << i;
            // Every line lies a whole number of steps from the background origin.
            const int origin = OriginPixel(horizontal);
            for (int line : lines) {
                const double steps = (line - origin) / spacing;
                EXPECT_NEAR(steps, std::round(steps), 1.5 / spacing) << "line at " << line;
            }
        }
    }
}

TEST_F(ChartRulers, TheScalesMoveWithTheViewsScrollPosition)
{
    Zoom(3.0f); // larger than the window, so that it scrolls both ways
    CPaintCounter horizontalPaints;
    CPaintCounter verticalPaints;
    frame->TabWnd()->Ruler(CChartGridRuler::kHorizontal)->installEventFilter(&horizontalPaints);
    frame->TabWnd()->Ruler(CChartGridRuler::kVertical)->installEventFilter(&verticalPaints);
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        const int kind = horizontal ? CChartGridRuler::kHorizontal : CChartGridRuler::kVertical;
        const std::vector<int> before = numberedLines(Picture(kind), horizontal);
        const zt::platform::Point originBefore = view->GetMapping().ViewportOrg();
        const int paintsBefore = horizontal ? horizontalPaints.paints : verticalPaints.paints;

        zt::platform::Point position = view->GetDeviceScrollPosition();
        (horizontal ? position.x : position.y) += 40;
        view->ScrollToDevicePosition(position);
        QCoreApplication::processEvents();

        const zt::platform::Point originAfter = view->GetMapping().ViewportOrg();
        const int moved =
            horizontal ? originAfter.x - originBefore.x : originAfter.y - originBefore.y;
        ASSERT_NE(moved, 0) << "the view scrolled";
        EXPECT_GT(horizontal ? horizontalPaints.paints : verticalPaints.paints, paintsBefore)
            << "the ruler painted again";
        const std::vector<int> after = numberedLines(Picture(kind), horizontal);
        ASSERT_FALSE(before.empty());
        ASSERT_FALSE(after.empty());
        // Each line still shown sits where it was, moved with the chart.
        int matched = 0;
        for (int line : before) {
            const int now = line + moved;
            for (int found : after)
                matched += std::abs(found - now) <= 1;
        }
        EXPECT_GE(matched, 1);
        for (int found : after) {
            bool fromBefore = false;
            for (int line : before)
                fromBefore = fromBefore || std::abs(found - (line + moved)) <= 1;
            const int length = horizontal ? Picture(kind).width() : Picture(kind).height();
            // A line that came in from the edge was not shown before.
            if (found - moved >= 0 && found - moved < length) {
                EXPECT_TRUE(fromBefore) << "line at " << found;
            }
        }
    }
}

TEST_F(ChartRulers, AScrollMovesTheShownScaleAndPaintsOnlyTheUncoveredStrip)
{
    Zoom(3.0f); // larger than the window, so that it scrolls both ways
    const int thickness = CZTChildTabWnd::kRulerThickness;
    struct Row
    {
        bool horizontal;
        int by;
    };
    for (const Row row : {Row{true, 40}, Row{true, -25}, Row{false, 30}, Row{false, -20}}) {
        SCOPED_TRACE(testing::Message()
                     << (row.horizontal ? "horizontal " : "vertical ") << row.by);
        CChartGridRuler *ruler = frame->TabWnd()->Ruler(
            row.horizontal ? CChartGridRuler::kHorizontal : CChartGridRuler::kVertical);
        QCoreApplication::processEvents();
        CPaintRegion watch;
        ruler->installEventFilter(&watch);
        const zt::platform::Point originBefore = view->GetMapping().ViewportOrg();
        zt::platform::Point position = view->GetDeviceScrollPosition();
        (row.horizontal ? position.x : position.y) += row.by;
        view->ScrollToDevicePosition(position);
        QCoreApplication::processEvents();
        ruler->removeEventFilter(&watch);
        const zt::platform::Point originAfter = view->GetMapping().ViewportOrg();
        const int moved =
            row.horizontal ? originAfter.x - originBefore.x : originAfter.y - originBefore.y;
        ASSERT_EQ(moved, -row.by) << "the view scrolled";

        // Only the strip the move uncovered, widened by the ruler's thickness, and the part
        // past the end of the view's client area painted again.
        const int length = row.horizontal ? ruler->width() : ruler->height();
        const int across = row.horizontal ? ruler->height() : ruler->width();
        const int strip = std::abs(moved) + thickness;
        const int start = moved > 0 ? 0 : length - strip;
        const zt::platform::Rect client = view->GetClientRect();
        const int shownEnd = std::min(row.horizontal ? client.right : client.bottom, length);
        ASSERT_GT(shownEnd, strip);
        auto along = [&](int from, int count) {
            return row.horizontal ? QRect(from, 0, count, across) : QRect(0, from, across, count);
        };
        const QRegion expected = QRegion(along(start, strip)) + along(shownEnd, length - shownEnd);
        EXPECT_EQ(watch.painted, expected)
            << "painted " << watch.painted.boundingRect().x() << ","
            << watch.painted.boundingRect().y() << " " << watch.painted.boundingRect().width()
            << "x" << watch.painted.boundingRect().height();

        // What the window shows is what a ruler painted whole at the new position shows.
        const QPoint at = ruler->mapTo(frame.get(), QPoint(0, 0));
        const QImage shown =
            frame->screen()
                ->grabWindow(frame->winId(), at.x(), at.y(), ruler->width(), ruler->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = ruler->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_TRUE(shown == fresh);
    }
}

} // namespace kvx::test::ChartRulersTest
