// The pad window's colour (the palette's button or base colour, before and after a palette
// change) and the arrow buttons' chevrons, by their pixels.

#include "Panovex/Links/ArrowButton.h"
#include "Panovex/Links/XBasePadWnd.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <vector>

namespace kvx::test::LinksPadArrowTest {

TEST(LinksPadArrowTest, ThePadShowsItsPaletteColourBeforeAndAfterAPaletteChange)
{
    struct Case
    {
        bool buttonFace;
        QPalette::ColorRole role;
    };
    const Case cases[] = {{true, QPalette::Button}, {false, QPalette::Base}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.buttonFace ? "button face" : "window colour");
        CXBasePadWnd pad(c.buttonFace);
        QPalette before = pad.palette();
        before.setColor(QPalette::Button, QColor(10, 200, 30));
        before.setColor(QPalette::Base, QColor(240, 240, 10));
        pad.setPalette(before);
        pad.resize(60, 40);
        pad.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
        EXPECT_EQ(pad.getBackgroundColor(), before.color(c.role));
        QImage shown = pad.grab().toImage();
        EXPECT_EQ(shown.pixelColor(0, 0), before.color(c.role));
        EXPECT_EQ(shown.pixelColor(59, 39), before.color(c.role));

        QPalette after = before;
        after.setColor(QPalette::Button, QColor(90, 20, 160));
        after.setColor(QPalette::Base, QColor(20, 90, 90));
        pad.setPalette(after);
        EXPECT_EQ(pad.getBackgroundColor(), after.color(c.role));
        shown = pad.grab().toImage();
        EXPECT_EQ(shown.pixelColor(30, 20), after.color(c.role));
    }
}

/// The chevron the button shows: its black pixels, as rows of 'X' and '.' inside their
/// bounding box, and that box.
struct CShownChevron
{
    QRect box;
    std::vector<std::string> rows;
    int magenta = 0;
};

CShownChevron chevronOf(QWidget &button)
{
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    CShownChevron shown;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == QColor(0, 0, 0))
                shown.box |= QRect(x, y, 1, 1);
            if (pixel == QColor(255, 0, 255))
                ++shown.magenta;
        }
    for (int y = shown.box.top(); y <= shown.box.bottom(); ++y) {
        std::string row;
        for (int x = shown.box.left(); x <= shown.box.right(); ++x)
            row += image.pixelColor(x, y) == QColor(0, 0, 0) ? 'X' : '.';
        shown.rows.push_back(row);
    }
    return shown;
}

TEST(LinksPadArrowTest, TheArrowButtonsShowTheirChevronsCentredOnTheFace)
{
    const std::vector<std::string> down = {
        "XX.......XX", ".XX.....XX.", "..XX...XX..", "...XX.XX...", "....XXX....", ".....X.....",
    };
    const std::vector<std::string> up(down.rbegin(), down.rend());
    struct Case
    {
        bool up;
        const std::vector<std::string> &rows;
    };
    const Case cases[] = {{false, down}, {true, up}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.up ? "up" : "down");
        QWidget window;
        auto *button = new CArrowButton(c.up, &window);
        button->setGeometry(0, 0, 41, 24);
        window.resize(41, 24);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(button->isUp(), c.up);
        EXPECT_EQ(button->iconSize(), QSize(11, 6));

        const CShownChevron shown = chevronOf(*button);
        EXPECT_EQ(shown.box.size(), QSize(11, 6));
        EXPECT_EQ(shown.rows, c.rows);
        EXPECT_EQ(shown.magenta, 0) << "the chevron's ground is left out";
        const int leftGap = shown.box.left();
        const int rightGap = button->width() - 1 - shown.box.right();
        const int topGap = shown.box.top();
        const int bottomGap = button->height() - 1 - shown.box.bottom();
        EXPECT_LE(std::abs(leftGap - rightGap), 1) << leftGap << " " << rightGap;
        EXPECT_LE(std::abs(topGap - bottomGap), 1) << topGap << " " << bottomGap;
    }
}

} // namespace kvx::test::LinksPadArrowTest
