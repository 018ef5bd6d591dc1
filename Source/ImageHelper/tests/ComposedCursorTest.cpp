// Cursors composed of a base icon and an overlay icon.

#include "ImageHelper/ComposedCursor.h"

#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <climits>

using namespace zt;

namespace {

/// A colour icon: `colour` inside `shown` (mask black there), transparent elsewhere.
IconInfo colourIcon(int size, QRect shown, QColor colour, QPoint hotSpot = QPoint())
{
    IconInfo icon;
    icon.color = QImage(size, size, QImage::Format_ARGB32);
    icon.color.fill(Qt::black);
    icon.mask = QImage(size, size, QImage::Format_RGB32);
    icon.mask.fill(Qt::white);
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x) {
            icon.color.setPixelColor(x, y, colour);
            icon.mask.setPixelColor(x, y, Qt::black);
        }
    }
    icon.hotSpot = hotSpot;
    return icon;
}

QImage pixelsOf(const QCursor &cursor)
{
    return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(ComposedCursor, SizeAndHotSpot)
{
    const IconInfo big = colourIcon(48, QRect(0, 0, 48, 48), Qt::red, QPoint(3, 4));
    const IconInfo small = colourIcon(16, QRect(0, 0, 16, 16), Qt::red, QPoint(1, 2));
    struct Case
    {
        std::optional<QCursor> cursor;
        QSize size;
        QPoint hotSpot;
        const char *why;
    };
    const Case cases[] = {
        {g_fnCreateCursor(&big, &big, 0), QSize(32, 32), QPoint(3, 4), "mode 0: at most 32"},
        {g_fnCreateCursor(&big, &big, 1), QSize(48, 48), QPoint(3, 4), "mode 1: the icons' size"},
        {g_fnCreateCursor(&small, &small, QPoint(10, 10), QPoint(2, 2)), QSize(24, 24),
         QPoint(9, 10), "overlay moved by (8, 8), hot spot too"},
        {g_fnCreateCursor(&big, &small, QPoint(0, 0), QPoint(4, 4)), QSize(48, 48), QPoint(0, 0),
         "overlay moved off the top left: hot spot kept on the cursor"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.cursor.has_value()) << c.why;
        EXPECT_EQ(c.cursor->pixmap().size(), c.size) << c.why;
        EXPECT_EQ(c.cursor->hotSpot(), c.hotSpot) << c.why;
    }
}

TEST(ComposedCursor, BaseLightenedOverlayOnTop)
{
    const IconInfo base = colourIcon(16, QRect(0, 0, 12, 12), QColor(100, 0, 200));
    const IconInfo overlay = colourIcon(16, QRect(0, 0, 4, 4), Qt::green);
    const std::optional<QCursor> cursor = g_fnCreateCursor(&base, &overlay, 0);
    ASSERT_TRUE(cursor);
    const QImage pixels = pixelsOf(*cursor);
    EXPECT_EQ(pixels.pixelColor(1, 1), QColor(Qt::green)) << "the overlay covers the base";
    EXPECT_EQ(pixels.pixelColor(8, 8), QColor(178, 128, 228)) << "base halved plus 128";
    EXPECT_EQ(pixels.pixelColor(14, 14).alpha(), 0) << "neither icon there: transparent";
}

TEST(ComposedCursor, MonochromeIcons)
{
    // A monochrome overlay 8 by 8: mask black in its top left 4 by 4, and the lower half
    // (the picture) white there.
    IconInfo overlay;
    overlay.mask = QImage(8, 16, QImage::Format_RGB32);
    overlay.mask.fill(Qt::white);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            overlay.mask.setPixelColor(x, y, Qt::black);
    }
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 8; ++x)
            overlay.mask.setPixelColor(x, y, (x < 4 && y < 12) ? Qt::white : Qt::black);
    }
    const IconInfo base = colourIcon(8, QRect(0, 0, 8, 8), QColor(0, 0, 0));
    const std::optional<QCursor> cursor =
        g_fnCreateCursor(&base, &overlay, QPoint(2, 2), QPoint(0, 0));
    ASSERT_TRUE(cursor);
    const QImage pixels = pixelsOf(*cursor);
    EXPECT_EQ(pixels.size(), QSize(10, 10));
    EXPECT_EQ(pixels.pixelColor(3, 3), QColor(Qt::white)) << "overlay picture, moved";
    EXPECT_EQ(pixels.pixelColor(0, 0), QColor(128, 128, 128)) << "black base lightened";
    EXPECT_EQ(pixels.pixelColor(9, 9).alpha(), 0) << "past the base, outside the overlay";
}

TEST(ComposedCursor, UnusableIconsGiveNone)
{
    const IconInfo good = colourIcon(16, QRect(0, 0, 16, 16), Qt::red);
    IconInfo noMask = good;
    noMask.mask = QImage();
    IconInfo flat; // monochrome, one row: no upper half to draw
    flat.mask = QImage(8, 1, QImage::Format_RGB32);
    struct Case
    {
        std::optional<QCursor> cursor;
        const char *why;
    };
    const Case cases[] = {
        {g_fnCreateCursor(nullptr, &good, 0), "no base"},
        {g_fnCreateCursor(&good, nullptr, 0), "no overlay"},
        {g_fnCreateCursor(&good, &noMask, 0), "no mask"},
        {g_fnCreateCursor(&flat, &good, 0), "empty size"},
        {g_fnCreateCursor(&good, &good, QPoint(100000, 0), QPoint(0, 0)), "wild offset"},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(c.cursor.has_value()) << c.why;
}

TEST(ComposedCursor, ExtremePointsAndHotSpotsStayOnTheCursor)
{
    const IconInfo base = colourIcon(16, QRect(0, 0, 16, 16), Qt::red);
    const IconInfo farHot = colourIcon(16, QRect(0, 0, 16, 16), Qt::red, QPoint(INT_MAX, INT_MIN));
    struct Case
    {
        std::optional<QCursor> cursor;
        QPoint hotSpot;
        const char *why;
    };
    const Case cases[] = {
        {g_fnCreateCursor(&base, &base, QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)),
         QPoint(0, 0), "the points' difference is below the int range: the overlay lies off"},
        {g_fnCreateCursor(&base, &farHot, QPoint(4, 4), QPoint(0, 0)), QPoint(19, 0),
         "a hot spot at the ends of the range, moved: held on the cursor"},
        {g_fnCreateCursor(&base, &farHot, 1), QPoint(15, 0), "unmoved, held too"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.cursor.has_value()) << c.why;
        EXPECT_EQ(c.cursor->pixmap().size(),
                  c.hotSpot == QPoint(19, 0) ? QSize(20, 20) : QSize(16, 16))
            << c.why;
        EXPECT_EQ(c.cursor->hotSpot(), c.hotSpot) << c.why;
    }
    EXPECT_FALSE(g_fnCreateCursor(&base, &base, QPoint(INT_MAX, 0), QPoint(INT_MIN, 0)))
        << "the difference above the range: far too wide for a cursor";
}
