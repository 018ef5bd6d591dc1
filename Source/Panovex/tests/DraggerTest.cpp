// The drag image of lists and trees: entered once however often it is asked, laid over the
// control as a child that takes no input with its hot spot under the cursor, a leave without
// an enter doing nothing, an end without an image, and copies sharing the image so that each
// copy's end drops only its own hold.

#include "Panovex/Lists/Dragger.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <string>

namespace kvx::test::DraggerTest {

QPixmap rowPicture()
{
    QPixmap picture(40, 12);
    picture.fill(Qt::darkCyan);
    return picture;
}

int overlays(const QWidget &wnd)
{
    return int(wnd.findChildren<QLabel *>(QString::fromLatin1(CDragger::kImageName)).size());
}

TEST(Dragger, EnterAndLeaveShowThePictureOnceAndOnlyWhenEntered)
{
    struct Case
    {
        std::string steps; ///< e: enter, l: leave, x: end
        bool shown;
        int overlays;
        bool image;
    };
    const Case cases[] = {
        {"e", true, 1, true},   {"ee", true, 1, true}, {"l", false, 0, true},
        {"el", false, 0, true}, {"ele", true, 1, true}, {"elle", true, 1, true},
        {"ex", false, 0, false}, {"x", false, 0, false}, {"xe", true, 0, false},
    };
    for (const Case &c : cases) {
        QWidget wnd;
        wnd.resize(200, 100);
        wnd.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
        CDragger dragger;
        dragger.BeginDrag(rowPicture(), QSize(5, 3), 7);
        const QPoint cursor = wnd.mapToGlobal(QPoint(50, 40));
        for (char step : c.steps) {
            if (step == 'e')
                dragger.DragEnter(&wnd, cursor);
            else if (step == 'l')
                dragger.DragLeave(&wnd);
            else
                dragger.EndDrag();
        }
        EXPECT_EQ(dragger.IsShown(), c.shown) << c.steps;
        EXPECT_EQ(overlays(wnd), c.overlays) << c.steps;
        EXPECT_EQ(dragger.HasImage(), c.image) << c.steps;
        EXPECT_EQ(dragger.Data(), 7u) << c.steps;
        if (c.overlays == 1) {
            const QLabel *overlay = dragger.Overlay();
            ASSERT_NE(overlay, nullptr) << c.steps;
            EXPECT_EQ(overlay->parentWidget(), &wnd) << c.steps;
            EXPECT_TRUE(overlay->isVisible()) << c.steps;
            EXPECT_FALSE(overlay->isWindow()) << c.steps;
            EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents)) << c.steps;
            EXPECT_EQ(overlay->geometry(), QRect(QPoint(45, 37), QSize(40, 12)))
                << c.steps << ": the hot spot under the cursor";
        }
    }
}

TEST(Dragger, EndWithoutAnImageOnlyEndsTheDrag)
{
    QWidget wnd;
    wnd.resize(100, 50);
    CDragger idle;
    idle.EndDrag();
    EXPECT_FALSE(idle.HasImage());
    CDragger blank;
    blank.BeginDrag(QPixmap(), QSize(), 2);
    EXPECT_FALSE(blank.HasImage());
    blank.DragEnter(&wnd, wnd.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(overlays(wnd), 0) << "nothing to show";
    blank.EndDrag();
    EXPECT_FALSE(blank.IsShown());
}

TEST(Dragger, ACopyMadeWhileDraggingSharesTheImageAndItsEndKeepsTheOthers)
{
    const bool shownAtCopy[] = {false, true};
    for (bool shown : shownAtCopy) {
        QWidget wnd;
        wnd.resize(200, 100);
        wnd.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
        const QPoint cursor = wnd.mapToGlobal(QPoint(30, 30));
        CDragger original;
        original.BeginDrag(rowPicture(), QSize(0, 0), 4);
        if (shown)
            original.DragEnter(&wnd, cursor);
        {
            CDragger copy = original;
            EXPECT_TRUE(copy.HasImage()) << shown;
            EXPECT_EQ(copy.Data(), 4u) << shown;
            copy.EndDrag();
            EXPECT_FALSE(copy.HasImage()) << shown;
        }
        EXPECT_TRUE(original.HasImage()) << shown << ": the copy's end keeps the image";
        original.DragLeave(&wnd);
        original.DragEnter(&wnd, cursor);
        ASSERT_NE(original.Overlay(), nullptr) << shown;
        EXPECT_EQ(original.Overlay()->pixmap().size(), QSize(40, 12)) << shown;
        CDragger assigned;
        assigned = original;
        original.EndDrag();
        EXPECT_TRUE(assigned.HasImage()) << shown;
        assigned.EndDrag();
        EXPECT_EQ(overlays(wnd), 0) << shown;
    }
}

} // namespace kvx::test::DraggerTest
