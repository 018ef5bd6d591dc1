// The chart view's scroll bars on a wide chart: after scrolls, a layout that changes the
// chart's size and a zoom, each bar shows what a fresh painting of it shows, and a change that
// leaves the handle on its pixels repaints no bar.

#include "ChartViewCycleOwner.h"
#include "ChartViewTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kvx::test::ChartViewScrollBarsTest {

/// Counts the paints a widget is sent.
class CPaintCounter final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

/// What the window shows of `bar` now, nothing painted for the asking.
QImage shownPixels(QScrollBar &bar)
{
    const QPoint at = bar.mapTo(bar.window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(bar.window()->winId(), at.x(), at.y(), bar.width(), bar.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

/// `bar` painted afresh.
QImage paintedAfresh(QScrollBar &bar)
{
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ChartViewScrollBars, EachBarShowsItsLookAndRepaintsOnlyWhenItChanges)
{
    CShownChartView shown(1500);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    QApplication::processEvents();
    QScrollBar &across = *view.horizontalScrollBar();
    QScrollBar &down = *view.verticalScrollBar();
    ASSERT_TRUE(across.isVisible());
    // Far more positions than pixels along the bar: a step of one pixel leaves the handle
    // where it is.
    ASSERT_GT(across.maximum(), 8 * across.width());
    CPaintCounter counter;
    across.installEventFilter(&counter);
    CChartViewCycleOwner owner(*shown.org.project, {&view});
    const std::vector<CPosition *> &made = shown.org.generator->Boxes();
    ASSERT_GE(made.size(), 6u);
    auto scrollTo = [&](int x) {
        view.ScrollToDevicePosition({x, view.GetDeviceScrollPosition().y});
    };
    // The view opened on its top box: the cases start from the left end.
    scrollTo(0);
    QApplication::processEvents();
    auto resize = [&](CDSize size) {
        const auto decision = owner.Edit([&] {
            for (auto at = made.begin() + 1; at != made.begin() + 6; ++at) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = size;
                (*at)->SetProp(&layout);
            }
        });
        EXPECT_TRUE(decision.reconstructed);
    };

    struct Case
    {
        std::function<void()> change;
        /// Whether the bar across repaints (none: either, as the layout falls).
        std::optional<bool> repaints;
        const char *why;
    };
    const Case cases[] = {
        {[&] { scrollTo(across.maximum() / 2); }, true, "to the middle: the handle moves"},
        {[&] { scrollTo(across.value() + 1); }, false, "a pixel on: the handle stays"},
        {[&] { scrollTo(across.value() - 1); }, false, "a pixel back"},
        {[&] { scrollTo(across.maximum() / 4); }, true,
         "to a quarter: the handle moves, the value at neither end"},
        {[&] { resize({2.4, 1.25}); }, std::nullopt,
         "boxes grown by a command: the range and the line step change"},
        {[&] { resize({1.9, 1.1}); }, std::nullopt, "and made smaller again"},
        {[&] { scrollTo(0); }, true, "to the start: the value at its least"},
        {[&] { scrollTo(1); }, true, "a pixel on from the start: the value leaves its least"},
        {[&] { scrollTo(across.maximum()); }, true, "to the end: the value at its most"},
        {[&] { view.ZoomCommands().DoSetZoomLevel(0.5); }, true, "zoomed out: the handle grows"},
        {[&] { scrollTo(across.maximum() / 3); }, true, "to a third at that zoom"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        counter.paints = 0;
        c.change();
        QApplication::processEvents();
        if (c.repaints) {
            EXPECT_EQ(counter.paints > 0, *c.repaints);
        }
        EXPECT_EQ(shownPixels(across), paintedAfresh(across));
        EXPECT_EQ(shownPixels(down), paintedAfresh(down));
    }
}

} // namespace kvx::test::ChartViewScrollBarsTest
