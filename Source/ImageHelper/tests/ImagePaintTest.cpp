// The drawing operations of a managed image, checked by pixels at known places.

#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/ImgPlacement.h"
#include "ImageHelper/ZtImgMgr.h"
#include "PaintProbe.h"

#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

struct PaintManagerDeleter
{
    void operator()(IZtImgMgr *manager) const { manager->release(); }
};

/// A manager with one picture file: a wide picture (red left half, blue right half),
/// 200 by 100 pixels at 100 dpi, so 2 by 1 inches.
class ImagePaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager.reset(g_fnCreateImgMgr(nullptr, 2, true));
        const QString path = makeTempFolder() + "/wide.png";
        ASSERT_TRUE(halvesPicture(200, 100, Qt::red, Qt::blue).save(path));
        m_image = m_manager->getLocalImage(path, true);
        ASSERT_NE(m_image, nullptr);
    }

    IZtImage *missingImage()
    {
        return m_manager->getLocalImage(makeTempFolder() + "/gone.png", true);
    }

    void expectProbes(const QImage &canvas, std::initializer_list<Probe> probes)
    {
        for (const Probe &p : probes)
            EXPECT_TRUE(pixelIs(canvas, p.x, p.y, p.colour)) << qPrintable(describe(canvas, p));
    }

    std::unique_ptr<IZtImgMgr, PaintManagerDeleter> m_manager;
    IZtImage *m_image = nullptr;
};

ImgStyleView styleWith(uint32_t options, uint32_t background = ImgStyleView::noBackground)
{
    ImgStyleView style;
    style.options = options;
    style.width = 2;
    style.height = 2;
    if (background != ImgStyleView::noBackground) {
        style.flags = ImgStyleView::eHasBackground;
        style.background = background;
    }
    return style;
}

constexpr uint32_t greenRef = 0x0000FF00; // COLORREF green

} // namespace

TEST_F(ImagePaint, DrawToDcPlacesByStyle)
{
    const ImgStyleView bottom = styleWith(ImgStyleView::eAlignBottom, greenRef);
    const ImgStyleView stretch = styleWith(ImgStyleView::eStretch);
    struct Case
    {
        const ImgStyleView *style;
        std::initializer_list<Probe> probes;
        const char *why;
    };
    const Case cases[] = {
        {nullptr,
         {{10, 10, Qt::white, "band above"},
          {10, 50, Qt::red, "left half"},
          {90, 50, Qt::blue, "right half"},
          {50, 90, Qt::white, "band below"}},
         "no style: centred, aspect kept"},
        {&bottom,
         {{50, 10, Qt::green, "background above"},
          {10, 60, Qt::red, "left half low"},
          {90, 95, Qt::blue, "right half at the bottom"}},
         "aligned bottom over a background"},
        {&stretch,
         {{10, 10, Qt::red, "stretched top left"}, {90, 90, Qt::blue, "stretched bottom right"}},
         "stretched over the target"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        QImage canvas = canvasOf(100, 100);
        QPainter painter(&canvas);
        ImgDrawInfo info;
        info.target = platform::Rect{0, 0, 100, 100};
        info.style = c.style;
        EXPECT_TRUE(m_image->drawToDC(&painter, info));
        painter.end();
        expectProbes(canvas, c.probes);
    }
}

TEST_F(ImagePaint, DrawRefusesWrongTargetsAndMarksTheFailedPicture)
{
    QImage canvas = canvasOf(50, 50);
    QPainter painter(&canvas);
    ImgDrawInfo floating;
    floating.target = QRectF(0, 0, 50, 50);
    ImgDrawInfo integer;
    integer.target = platform::Rect{0, 0, 50, 50};
    EXPECT_FALSE(m_image->drawToDC(&painter, floating));
    EXPECT_FALSE(m_image->drawToGraphics(&painter, integer));
    EXPECT_FALSE(m_image->drawToDC(nullptr, integer));
    EXPECT_FALSE(m_image->drawToGraphics(nullptr, floating));
    painter.end();
    EXPECT_EQ(canvas, canvasOf(50, 50)) << "nothing drawn for refused targets";

    painter.begin(&canvas);
    EXPECT_FALSE(missingImage()->drawToDC(&painter, integer));
    painter.end();
    EXPECT_NE(canvas, canvasOf(50, 50)) << "the failed placeholder stands in";
}

TEST_F(ImagePaint, DrawToGraphicsFadesPictureAndBackground)
{
    QImage canvas = canvasOf(4, 4, Qt::transparent, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    const ImgStyleView style = styleWith(0, greenRef);
    ImgDrawInfo info;
    info.target = QRectF(0, 0, 4, 4);
    info.style = &style;
    info.transparency = 0.5f;
    // Inches as units: the 2 by 1 inch picture takes the top left of the 4 by 4 target.
    EXPECT_TRUE(m_image->drawToGraphics(&painter, info));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(3, 3).alpha(), 127) << "background alpha (1 - 0.5) x 255";
    EXPECT_EQ(canvas.pixelColor(3, 3).green(), 255);
    EXPECT_NEAR(canvas.pixelColor(0, 0).alpha(), 128, 1) << "picture half transparent";
    EXPECT_EQ(canvas.pixelColor(0, 0).red(), 255) << "the picture's red, not the background";
}

TEST_F(ImagePaint, NineGridKeepsEachBorder)
{
    // A frame picture: 5 red rows at the top and at the bottom, blue between.
    QImage frame(30, 20, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    {
        QPainter p(&frame);
        p.fillRect(0, 0, 30, 5, Qt::red);
        p.fillRect(0, 15, 30, 5, Qt::red);
    }
    const QString path = makeTempFolder() + "/frame.png";
    ASSERT_TRUE(frame.save(path));
    IZtImage *image = m_manager->getLocalImage(path, true);
    struct Case
    {
        double scale;
        QRectF target;
        const char *why;
    };
    const Case cases[] = {
        {1, QRectF(10, 10, 100, 60), "in pixels"},
        {10, QRectF(1, 1, 10, 6), "in units of 10 pixels: borders still 5 pixels"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        QImage canvas = canvasOf(120, 80);
        QPainter painter(&canvas);
        painter.scale(c.scale, c.scale);
        ImgDrawInfo info;
        info.target = c.target;
        info.flags = ImgDrawInfo::eNineGrid;
        info.insetLeft = 10;
        info.insetTop = 5;
        info.insetRight = 10;
        info.insetBottom = 5;
        EXPECT_TRUE(image->drawToGraphics(&painter, info));
        painter.end();
        expectProbes(canvas, {{60, 12, Qt::red, "top border"},
                              {60, 17, Qt::blue, "top border stays 5 high"},
                              {60, 40, Qt::blue, "centre"},
                              {60, 67, Qt::red, "bottom border"},
                              {60, 62, Qt::blue, "bottom border stays 5 high"},
                              {5, 5, Qt::white, "outside the target"},
                              {115, 75, Qt::white, "outside the target"}});
    }
}

TEST_F(ImagePaint, TilesRepeatFromTheOrigin)
{
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    {
        QPainter p(&tile);
        p.fillRect(0, 0, 5, 5, Qt::red);
    }
    const QString path = makeTempFolder() + "/tile.png";
    ASSERT_TRUE(tile.save(path));
    IZtImage *image = m_manager->getLocalImage(path, true);

    QImage canvas = canvasOf(40, 40);
    QPainter painter(&canvas);
    EXPECT_TRUE(image->tileToDC(&painter, platform::Rect{0, 0, 30, 30}));
    const QTransform shift = QTransform::fromTranslate(5, 0);
    EXPECT_TRUE(image->tileToGraphics(&painter, QRectF(0, 30, 40, 10), false, &shift, 0));
    EXPECT_TRUE(image->tileToGraphics(&painter, QRectF(30, 0, 10, 30), true, nullptr, 15));
    EXPECT_FALSE(missingImage()->tileToDC(&painter, platform::Rect{30, 0, 40, 30}));
    painter.end();
    expectProbes(canvas, {{12, 2, Qt::red, "second tile's red corner"},
                          {17, 2, Qt::blue, "second tile's blue"},
                          {22, 22, Qt::red, "third row and column"},
                          {7, 32, Qt::red, "tiles moved by the matrix"},
                          {2, 32, Qt::blue, "tiles moved by the matrix"},
                          {35, 5, Qt::white, "a turned fill skipped, a missing one too"}});
}

TEST_F(ImagePaint, ThumbnailsKeepProportionsInAnyShape)
{
    struct Case
    {
        int width;
        int height;
        bool keepAspect;
        std::initializer_list<Probe> probes;
        const char *why;
    };
    const Case cases[] = {
        {40,
         40,
         true,
         {{20, 5, Qt::green, "band above"}, {5, 20, Qt::red, "left"}, {35, 20, Qt::blue, "right"}},
         "square thumbnail"},
        {80,
         40,
         true,
         {{20, 2, Qt::red, "no band: the shape matches"}, {78, 38, Qt::blue, "corner"}},
         "thumbnail of the picture's own shape"},
        {40,
         40,
         false,
         {{5, 5, Qt::red, "stretched"}, {35, 35, Qt::blue, "stretched"}},
         "without keeping the aspect"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QImage thumbnail =
            m_image->makeThumbnailBitmap(c.width, c.height, c.keepAspect, greenRef);
        ASSERT_EQ(thumbnail.size(), QSize(c.width, c.height));
        expectProbes(thumbnail, c.probes);
    }
    EXPECT_TRUE(m_image->makeThumbnailBitmap(0, 10, true, 0).isNull());
}

TEST_F(ImagePaint, FadedDrawingSaysWhetherThePictureWasThere)
{
    QImage canvas = canvasOf(20, 10);
    QPainter painter(&canvas);
    EXPECT_TRUE(m_image->drawFaded(&painter, QRectF(0, 0, 20, 10), 0));
    EXPECT_FALSE(missingImage()->drawFaded(&painter, QRectF(0, 0, 1, 1), 0));
    painter.end();
    expectProbes(canvas, {{5, 5, Qt::red, "left"}, {15, 5, Qt::blue, "right"}});
}

TEST_F(ImagePaint, SizesThroughTheImage)
{
    const ImgStyleView percent = [] {
        ImgStyleView s;
        s.options = ImgStyleView::eSizeInPercent;
        s.width = 50;
        s.height = 50;
        return s;
    }();
    double w = 0, h = 0;
    m_image->getStyleSize(percent, w, h);
    EXPECT_NEAR(w, 1.0, 0.01);
    EXPECT_NEAR(h, 0.5, 0.01);
    missingImage()->getStyleSize(percent, w, h);
    EXPECT_NEAR(w, 0.138888, 1e-5) << "unknown size falls back to 20 by 25 points";
    EXPECT_NEAR(h, 0.173611, 1e-5);
    platform::Rect fitted;
    const ImgStyleView bottom = styleWith(ImgStyleView::eAlignBottom);
    m_image->fitRect(platform::Rect{0, 0, 100, 100}, &bottom, fitted);
    EXPECT_EQ(fitted, (platform::Rect{0, 50, 100, 100}));
}

TEST_F(ImagePaint, InvertedOrEmptyTargetsDrawNothing)
{
    const platform::Rect inverted{100, 100, 0, 0};
    const QRectF invertedF(100, 100, -100, -100);
    QImage canvas = canvasOf(120, 120);
    QPainter painter(&canvas);
    EXPECT_FALSE(m_image->tileToDC(&painter, inverted));
    EXPECT_FALSE(m_image->tileToDC(&painter, platform::Rect{10, 10, 10, 50}));
    EXPECT_FALSE(m_image->tileToGraphics(&painter, invertedF, false, nullptr, 0));
    ImgDrawInfo integer;
    integer.target = inverted;
    EXPECT_FALSE(m_image->drawToDC(&painter, integer));
    ImgDrawInfo floating;
    floating.target = invertedF;
    EXPECT_FALSE(m_image->drawToGraphics(&painter, floating));
    ImgDrawInfo grid = integer;
    grid.flags = ImgDrawInfo::eNineGrid;
    EXPECT_FALSE(m_image->drawToDC(&painter, grid));
    painter.end();
    EXPECT_EQ(canvas, canvasOf(120, 120)) << "nothing painted outside (or inside) the targets";
}

TEST_F(ImagePaint, NineGridOfAHugeTargetDrawsWithoutAFrameBitmap)
{
    // A frame 40,000 pixels square would take 6.4 GB as one bitmap; the parts go straight
    // onto the painter, so only what the canvas shows costs anything.
    QImage frame(30, 30, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    {
        QPainter p(&frame);
        p.fillRect(0, 0, 10, 10, Qt::red);
    }
    const QString path = makeTempFolder() + "/corner.png";
    ASSERT_TRUE(frame.save(path));
    IZtImage *image = m_manager->getLocalImage(path, true);
    QImage canvas = canvasOf(60, 60);
    QPainter painter(&canvas);
    ImgDrawInfo info;
    info.target = platform::Rect{20, 20, 40020, 40020};
    info.flags = ImgDrawInfo::eNineGrid;
    info.insetLeft = info.insetTop = info.insetRight = info.insetBottom = 10;
    EXPECT_TRUE(image->drawToDC(&painter, info));
    painter.end();
    expectProbes(canvas, {{25, 25, Qt::red, "the top left corner at 1:1"},
                          {35, 25, Qt::blue, "the top edge past the 10-pixel corner"},
                          {50, 50, Qt::blue, "the stretched centre"},
                          {10, 10, Qt::white, "outside the target"}});
}
