#include "ImageHelper/ImgPlacement.h"

#include <gtest/gtest.h>

#include <climits>

using namespace zt;

namespace {

ImgStyleView styleOf(uint32_t options, double width = 0, double height = 0)
{
    ImgStyleView style;
    style.options = options;
    style.width = width;
    style.height = height;
    return style;
}

} // namespace

TEST(Placement, StyleAndSizingSizes)
{
    ImgSizing sizing;
    sizing.widthPercent = 50;
    sizing.heightPercent = 200;
    sizing.rect = {1, 2, 4, 3};
    struct Case
    {
        QSizeF physical;
        int mode; // -1: style size (percent style 50 by 50, or 3 by 4 inches)
        int percentModes;
        bool percentStyle;
        QSizeF expected;
        const char *why;
    };
    const Case cases[] = {
        {QSizeF(), -1, 1, true, QSizeF(20.0 / 144, 25.0 / 144), "unknown size: 20 by 25 points"},
        {QSizeF(2, 1), -1, 1, true, QSizeF(1, 0.5), "half of 2 by 1 inches"},
        {QSizeF(2, 1), -1, 1, false, QSizeF(3, 4), "a size in inches stands as it is"},
        {QSizeF(2, 1), 1, 1, false, QSizeF(1, 2), "mode 1: percentages"},
        {QSizeF(), 1, 1, false, QSizeF(10.0 / 72, 50.0 / 72), "mode 1, unknown size"},
        {QSizeF(2, 1), 2, 1, false, QSizeF(3, 1), "mode 2: the rectangle"},
        {QSizeF(2, 1), 2, 2, false, QSizeF(1, 2), "mode 2 as a percentage too"},
        {QSizeF(2, 1), 0, 2, false, QSizeF(3, 1), "mode 0: the rectangle"},
    };
    for (const Case &c : cases) {
        QSizeF size;
        if (c.mode < 0) {
            const ImgStyleView style =
                c.percentStyle ? styleOf(ImgStyleView::eSizeInPercent, 50, 50) : styleOf(0, 3, 4);
            size = CZtImgPlacement::styleSize(c.physical, style);
        } else {
            sizing.mode = c.mode;
            size = CZtImgPlacement::sizingSize(c.physical, sizing, c.percentModes);
        }
        EXPECT_NEAR(size.width(), c.expected.width(), 1e-9) << c.why;
        EXPECT_NEAR(size.height(), c.expected.height(), 1e-9) << c.why;
    }
}

TEST(Placement, FitRectKeepsProportionsAndAligns)
{
    const platform::Rect square{0, 0, 100, 100};
    const ImgStyleView bottom = styleOf(ImgStyleView::eAlignBottom);
    const ImgStyleView middle = styleOf(ImgStyleView::eAlignMiddle);
    const ImgStyleView topLeft = styleOf(0);
    const ImgStyleView right = styleOf(ImgStyleView::eAlignRight);
    const ImgStyleView centre = styleOf(ImgStyleView::eAlignCentre);
    struct Case
    {
        QSizeF physical;
        platform::Rect target;
        const ImgStyleView *style;
        platform::Rect expected;
        const char *why;
    };
    const Case cases[] = {
        {QSizeF(2, 1), square, &bottom, {0, 50, 100, 100}, "wide picture at the bottom"},
        {QSizeF(2, 1), square, &middle, {0, 25, 100, 75}, "wide picture in the middle"},
        {QSizeF(2, 1), square, &topLeft, {0, 0, 100, 50}, "wide picture at the top"},
        {QSizeF(1, 2), square, &right, {50, 0, 100, 100}, "tall picture at the right"},
        {QSizeF(1, 2), square, &centre, {25, 0, 75, 100}, "tall picture centred"},
        {QSizeF(1, 2), square, &topLeft, {0, 0, 50, 100}, "tall picture at the left"},
        {QSizeF(2, 1),
         {10, 10, 111, 110},
         nullptr,
         {10, 34, 111, 85},
         "no style: centred, rounded"},
        {QSizeF(3, 3), square, &bottom, square, "same proportions: the target"},
        {QSizeF(), square, &bottom, square, "unknown size: the target"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CZtImgPlacement::fitRect(c.physical, c.target, c.style), c.expected) << c.why;
}

TEST(Placement, FitRectFSizesByStyleAndAligns)
{
    const QRectF target(10, 20, 4, 4);
    struct Case
    {
        QSizeF physical;
        uint32_t options;
        QRectF expected;
        const char *why;
    };
    const uint32_t bottomRight = ImgStyleView::eAlignBottom | ImgStyleView::eAlignRight;
    const uint32_t middleCentre = ImgStyleView::eAlignMiddle | ImgStyleView::eAlignCentre;
    const Case cases[] = {
        {QSizeF(2, 1), 0, QRectF(10, 20, 2, 1), "wide picture in a 2 by 2 style: 2 by 1"},
        {QSizeF(1, 2), 0, QRectF(10, 20, 1, 2), "tall picture: 1 by 2"},
        {QSizeF(2, 1), bottomRight, QRectF(12, 23, 2, 1), "aligned bottom right"},
        {QSizeF(2, 1), middleCentre, QRectF(11, 21.5, 2, 1), "in the middle"},
        {QSizeF(2, 1), ImgStyleView::eStretch, QRectF(10, 20, 2, 2), "stretched: style size"},
        {QSizeF(), 0, QRectF(10, 20, 2, 2), "unknown size: the style's size, no division"},
    };
    for (const Case &c : cases) {
        const QRectF r = CZtImgPlacement::fitRectF(c.physical, target, styleOf(c.options, 2, 2));
        EXPECT_NEAR(r.x(), c.expected.x(), 1e-6) << c.why;
        EXPECT_NEAR(r.y(), c.expected.y(), 1e-6) << c.why;
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-6) << c.why;
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-6) << c.why;
    }
}

TEST(Placement, AspectFitCentresWithoutDistortion)
{
    struct Case
    {
        platform::Rect box;
        double width;
        double height;
        platform::Rect expected;
        const char *why;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, 200, 100, {0, 25, 100, 75}, "wide into a square"},
        {{0, 0, 200, 100}, 200, 100, {0, 0, 200, 100}, "wide into its own shape: no bands"},
        {{0, 0, 300, 100}, 200, 100, {50, 0, 250, 100}, "wide into a wider box"},
        {{0, 0, 100, 100}, 40, 30, {0, 12, 100, 87}, "rounded, shifted by half the rest"},
        {{5, 5, 105, 105}, 1, 2, {30, 5, 80, 105}, "tall, box not at the origin"},
        {{0, 0, 100, 100}, 0.00001, 2, {}, "no width: nothing"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CZtImgPlacement::aspectFit(c.box, c.width, c.height), c.expected) << c.why;
}

TEST(Placement, HugeTargetsStayInTheCoordinateRange)
{
    // Spans of the whole 32-bit range have widths no int32 holds; the rectangles must come
    // out exact, not wrapped.
    const platform::Rect whole{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_EQ(CZtImgPlacement::fitRect(QSizeF(2, 1), whole, nullptr),
              (platform::Rect{INT32_MIN, -1073741825, INT32_MAX, 1073741823}));
    EXPECT_EQ(CZtImgPlacement::fitRect(QSizeF(1, 2), whole, nullptr),
              (platform::Rect{-1073741825, INT32_MIN, 1073741823, INT32_MAX}));
    const ImgStyleView farRight = styleOf(ImgStyleView::eAlignRight | ImgStyleView::eAlignBottom);
    EXPECT_EQ(CZtImgPlacement::fitRect(QSizeF(1, 2), whole, &farRight),
              (platform::Rect{-1, INT32_MIN, INT32_MAX, INT32_MAX}));
    EXPECT_EQ(CZtImgPlacement::aspectFit(whole, 1, 2),
              (platform::Rect{-1073741825, INT32_MIN, 1073741823, INT32_MAX}));
    // A picture far wider than tall in a tall target: a sliver, held in range.
    const platform::Rect tall{0, INT32_MIN, 1, INT32_MAX};
    const platform::Rect sliver = CZtImgPlacement::aspectFit(tall, 1e-3, 1e9);
    EXPECT_EQ(sliver.top, INT32_MIN);
    EXPECT_EQ(sliver.bottom, INT32_MAX);
}
