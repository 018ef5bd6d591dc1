// A chart window made larger after its chart showed: the chart is drawn over the whole
// window it now has, every box that lies wholly inside it with its pixels, not cut at the edge
// the window had before.

#include "ChartOpsTestSupport.h"

#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelViewResizeTest {

namespace {

/// The boxes of the view's chart that lie wholly in `shot`, and those of them without a pixel
/// drawn; boxes are named by their device rectangles.
struct SInk
{
    int inside = 0;
    int blank = 0;
    int beyondOldWidth = 0;
};

SInk InkOfBoxes(CZentrelView &view, const QImage &shot, int oldWidth, int oldHeight)
{
    SInk ink;
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    IZTEditView &edit = view;
    for (CZTBox *box : boxes) {
        const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
        const QRect rect(QPoint(at.left, at.top), QPoint(at.right, at.bottom));
        if (!shot.rect().contains(rect))
            continue;
        ++ink.inside;
        if (rect.left() > oldWidth || rect.top() > oldHeight)
            ++ink.beyondOldWidth;
        int drawn = 0;
        for (int y = rect.top(); y <= rect.bottom() && !drawn; ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (shot.pixel(x, y) != qRgb(255, 255, 255)) {
                    drawn = 1;
                    break;
                }
        ink.blank += drawn ? 0 : 1;
    }
    return ink;
}

} // namespace

TEST(ZentrelViewResize, AWindowMadeLargerShowsTheChartOverAllOfIt)
{
    CModelTestApp app;
    COrgModel org(app, 40, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CZentrelView view(&org.Model());
    constexpr int smallWidth = 320, smallHeight = 220;
    view.resize(smallWidth, smallHeight);
    view.SetInitXSubChart(org.FirstSubChart().Get());
    view.OnInitialUpdate();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_NE(view.GetTessarin(), nullptr);
    (void)view.viewport()->grab(); // the chart has been painted at the small size

    view.resize(1600, 1000);
    QTest::qWait(50);
    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    const SInk ink = InkOfBoxes(view, shot, smallWidth, smallHeight);
    ASSERT_GT(ink.beyondOldWidth, 0) << "the larger window shows boxes the small one did not";
    EXPECT_EQ(ink.blank, 0) << "of " << ink.inside << " boxes inside the window";
}

} // namespace kvx::test::ZentrelViewResizeTest
