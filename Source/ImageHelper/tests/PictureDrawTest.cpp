// Drawing picture files, loaded pictures and resource pictures into a rectangle.

#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/ImgTypes.h"
#include "ImageHelper/PictureDraw.h"
#include "ImageHelper/ResLoader.h"
#include "PaintProbe.h"
#include "Platform/Gdi/Geometry.h"

#include <gtest/gtest.h>

using namespace zt;
using namespace zt::test;

namespace {

const QString drawModule = QStringLiteral("PicwellTests");

struct DrawCase
{
    platform::Rect rect;
    bool keepAspect;
    std::initializer_list<Probe> probes;
    const char *why;
};

/// Runs each case on a fresh white canvas of 220 by 120 through `draw`.
template <typename Draw> void runDrawCases(std::initializer_list<DrawCase> cases, Draw draw)
{
    for (const DrawCase &c : cases) {
        SCOPED_TRACE(c.why);
        QImage canvas = canvasOf(220, 120);
        QPainter painter(&canvas);
        EXPECT_TRUE(draw(&painter, c.rect, c.keepAspect));
        painter.end();
        for (const Probe &p : c.probes)
            EXPECT_TRUE(pixelIs(canvas, p.x, p.y, p.colour)) << qPrintable(describe(canvas, p));
    }
}

} // namespace

TEST(PictureDraw, ResourcePictureKeepsItsProportionsInAnyRectangle)
{
    runDrawCases(
        {
            {{0, 0, 100, 100},
             true,
             {{50, 20, Qt::white, "band above"},
              {25, 50, Qt::red, "left half"},
              {75, 50, Qt::blue, "right half"},
              {50, 80, Qt::white, "band below"}},
             "200 by 100 into a square: 100 by 50, 25 down"},
            {{0, 0, 200, 100},
             true,
             {{50, 5, Qt::red, "top left: no band"}, {150, 95, Qt::blue, "bottom right"}},
             "into its own shape it fills the rectangle, undistorted"},
            {{10, 10, 210, 110},
             true,
             {{60, 15, Qt::red, "away from the origin"}, {5, 5, Qt::white, "outside"}},
             "a rectangle away from the origin"},
            {{0, 0, 100, 100},
             false,
             {{25, 10, Qt::red, "stretched"}, {75, 90, Qt::blue, "stretched"}},
             "without the aspect: stretched"},
        },
        [](QPainter *p, const platform::Rect &r, bool keep) {
            return g_fnDrawResImage(101u, p, r, "PNG", drawModule, keep);
        });
}

TEST(PictureDraw, SmallPicturesStayUnscaledLargeOnesFit)
{
    const QString folder = makeTempFolder();
    ASSERT_TRUE(halvesPicture(40, 30, Qt::red, Qt::blue).save(folder + "/small.png"));
    ASSERT_TRUE(halvesPicture(200, 100, Qt::red, Qt::blue).save(folder + "/wide.png"));
    runDrawCases(
        {
            {{0, 0, 100, 100},
             true,
             {{31, 36, Qt::red, "first pixel at (30, 35)"},
              {29, 50, Qt::white, "left of it"},
              {68, 64, Qt::blue, "last pixel at (69, 64)"},
              {70, 50, Qt::white, "right of it"},
              {50, 66, Qt::white, "below it"}},
             "40 by 30 into 100 by 100: unscaled at (30, 35)"},
            {{0, 0, 100, 100},
             false,
             {{10, 10, Qt::red, "stretched"}, {90, 90, Qt::blue, "stretched"}},
             "stretched without the aspect"},
        },
        [&](QPainter *p, const platform::Rect &r, bool keep) {
            return g_fnDrawLocalImage(folder + "/small.png", p, r, keep);
        });
    runDrawCases({{{0, 0, 100, 100},
                   true,
                   {{50, 20, Qt::white, "band above"}, {25, 30, Qt::red, "scaled down"}},
                   "a converted picture fits like a file"}},
                 [&](QPainter *p, const platform::Rect &r, bool keep) {
                     const CXImgConvHelper helper(folder + "/wide.png");
                     return g_fnDrawImage(&helper, p, r, keep);
                 });
}

TEST(PictureDraw, NothingToDrawIsFalse)
{
    QImage canvas = canvasOf(10, 10);
    QPainter painter(&canvas);
    const platform::Rect rect{0, 0, 10, 10};
    EXPECT_FALSE(g_fnDrawLocalImage(makeTempFolder() + "/gone.png", &painter, rect, true));
    EXPECT_FALSE(g_fnDrawImage(nullptr, &painter, rect, true));
    EXPECT_FALSE(g_fnDrawResImage(999u, &painter, rect, "PNG", drawModule, true));
    EXPECT_FALSE(g_fnDrawResImage(101u, nullptr, rect, "PNG", drawModule, true));
    EXPECT_FALSE(g_fnDrawResImage(101u, &painter, rect, "PNG", "../PicwellTests", true));
    painter.end();
    EXPECT_EQ(canvas, canvasOf(10, 10));
}
