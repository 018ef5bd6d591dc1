// F8 in the main program's chart view: the chart fitted into the window. A chart whose page
// is too large to fit at the view's zoom floor (a wide organisation, its page grown to the
// paper's shape) shows at the floor the part of its page where its boxes are, with the boxes
// drawn there, not the middle of an empty page.

#include "ChartOpsTestSupport.h"

#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::ZentrelViewFitTest {

TEST(ZentrelViewFit, FEightOnAChartTooWideForTheZoomFloorShowsItsBoxes)
{
    constexpr int boxCount = 160;
    CModelTestApp app;
    // A flat organisation of designed boxes side by side: hundreds of inches wide.
    COrgModel org(app, boxCount, COrgGenerator::EShape::Flat, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CZentrelView view(&org.Model());
    view.resize(240, 180);
    view.SetInitXSubChart(org.FirstSubChart().Get());
    view.OnInitialUpdate();
    view.show();
    CTessarin *chart = view.GetTessarin();
    ASSERT_NE(chart, nullptr);
    const zt::platform::Rect client = view.GetClientRect();
    const zt::platform::Size page = view.GetTotalSize();
    // The whole page would need a zoom below the floor: the fit stops at the floor, where the
    // page is taller than the window.
    ASSERT_LT(double(client.right) / double(page.cx), CZentrelView::kZoomFloor);
    ASSERT_GT(double(page.cy) * CZentrelView::kZoomFloor, double(client.bottom));

    QTest::keyClick(&view, Qt::Key_F8);
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmFit);
    EXPECT_FLOAT_EQ(view.GetZoomLevel(), CZentrelView::kZoomFloor);

    // The window is centred on the row of boxes: it shows as many of them wholly as its share
    // of the row's width holds, less one cut at either end, each with its pixels drawn.
    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    CZTBoxList boxes;
    chart->GetBoxList(&boxes, 0);
    ASSERT_EQ(boxes.GetCount(), boxCount);
    IZTEditView &edit = view;
    QRect row;
    int shown = 0, blank = 0;
    for (CZTBox *box : boxes) {
        const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
        const QRect rect(QPoint(at.left, at.top), QPoint(at.right, at.bottom));
        row |= rect;
        if (!shot.rect().contains(rect))
            continue;
        ++shown;
        int drawn = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                drawn += shot.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        blank += drawn ? 0 : 1;
    }
    ASSERT_GT(row.width(), shot.width());
    EXPECT_GE(shown, boxCount * shot.width() / row.width() - 2)
        << "of " << boxCount << " in a row " << row.width() << " wide";
    EXPECT_EQ(blank, 0) << "boxes in the window that show nothing";
}

} // namespace kvx::test::ZentrelViewFitTest
