// A chart window made larger after its chart was shown shows the chart over the whole of its
// new size: every box of an organisation in the new chart's design that lies wholly in the
// window (some where the window did not reach before) has its outline, drawn straight into
// the window and through the offscreen picture.

#include "ChartViewTestSupport.h"
#include "Tessarin/Views/ZTEditView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::ChartViewEnlargedTest {

QImage grabbed(CZTView &view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// A pixel well darker than the page's white and the boxes' light fills (a light border
/// smoothed over two pixels leaves each of them about 180).
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 200;
}

/// The share of the rows (of the columns) along the middle halves of a box's left and right
/// (top and bottom) sides with ink within two pixels of the side.
double outlineShare(const QImage &shot, const QRect &box)
{
    int sides = 0, inked = 0;
    const auto near = [&](int x, int y, bool across) {
        for (int d = -2; d <= 2; ++d) {
            const int px = across ? x + d : x, py = across ? y : y + d;
            if (shot.rect().contains(px, py) && isInk(shot.pixel(px, py)))
                return true;
        }
        return false;
    };
    // The middle of each side: the design rounds the corners.
    for (int y = box.top() + box.height() / 4; y <= box.bottom() - box.height() / 4; ++y) {
        sides += 2;
        inked += near(box.left(), y, true) + near(box.right(), y, true);
    }
    for (int x = box.left() + box.width() / 4; x <= box.right() - box.width() / 4; ++x) {
        sides += 2;
        inked += near(x, box.top(), false) + near(x, box.bottom(), false);
    }
    return sides ? double(inked) / sides : 0.0;
}

/// The boxes wholly inside the window (device pixels) whose outline `shot` misses; `checked`
/// counts those looked at, `beyond` those lying right of or below `before` (the window's
/// size before).
std::vector<std::string> missingOutlines(CZTView &view, const QImage &shot, QSize before,
                                         int &checked, int &beyond)
{
    std::vector<std::string> missing;
    checked = beyond = 0;
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    IZTEditView &edit = view;
    const QRect window = shot.rect().adjusted(4, 4, -4, -4);
    for (CZTBox *box : boxes) {
        const zt::platform::Rect rect = edit.ABStoDP(box->GetRect(false));
        const QRect device(rect.left, rect.top, rect.width(), rect.height());
        if (!window.contains(device) || device.width() < 12 || device.height() < 12)
            continue;
        ++checked;
        beyond += device.right() >= before.width() || device.bottom() >= before.height();
        if (const double share = outlineShare(shot, device); share <= 0.9)
            missing.push_back("a box at " + std::to_string(device.left()) + "," +
                              std::to_string(device.top()) + " outlined on " +
                              std::to_string(share) + " of its sides");
    }
    return missing;
}

TEST(ChartViewEnlarged, AWindowMadeLargerShowsTheChartOverItsNewSize)
{
    CShownChartView shown(60, nullptr, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.ZoomCommands().DoSetZoomLevel(1.0f);
    view.ScrollToDevicePosition({0, 0});
    const QSize before = view.viewport()->size();
    // The chart shown at the window's first size, straight and through the offscreen picture.
    ASSERT_FALSE(grabbed(view).isNull());
    view.SetOffscreen(true);
    ASSERT_FALSE(grabbed(view).isNull());
    view.SetOffscreen(false);

    view.resize(1000, 760);
    QCoreApplication::processEvents();
    ASSERT_GT(view.viewport()->width(), before.width() + 300);
    for (const bool offscreen : {false, true}) {
        SCOPED_TRACE(offscreen ? "through the offscreen picture" : "straight into the window");
        view.SetOffscreen(offscreen);
        const QImage shot = grabbed(view);
        view.SetOffscreen(false);
        ASSERT_EQ(shot.size(), view.viewport()->size());
        int checked = 0, beyond = 0;
        const std::vector<std::string> missing =
            missingOutlines(view, shot, before, checked, beyond);
        EXPECT_TRUE(missing.empty()) << missing.size() << " boxes, the first " << missing.front();
        EXPECT_GE(beyond, 2) << "boxes where the window was not before";
        EXPECT_GE(checked, beyond);
    }
}

} // namespace kvx::test::ChartViewEnlargedTest
