// The splash banner, offscreen: its picture read from a file and painted unscaled at the top
// left of a frameless window on top in the middle of the screen's free area; gone after its
// timer and shown again later; a missing picture gives an empty window; a second show
// replaces the first window.

#include "Common/TestSupport/TestSupport.h"
#include "Sharvel/Splash/Splash.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kvx::test::SplashTest {

QString writePicture(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = zt::test::makeTempFolder(QStringLiteral("splash")) + "/banner.bmp";
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
}

QPoint centredOnScreen(int width, int height)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2};
}

TEST(Splash, ThePictureShowsInTheMiddleUntilTheTimerEnds)
{
    CSplash splash;
    ASSERT_TRUE(splash.LoadBitmapFile(writePicture(41, 30, Qt::red)));
    EXPECT_EQ(splash.Width(), 41);
    EXPECT_EQ(splash.Height(), 30);

    QWidget *window = splash.Show();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, splash.Window());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(41, 30));
    EXPECT_EQ(window->pos(), centredOnScreen(41, 30));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    const QImage painted = window->grab().toImage();
    EXPECT_EQ(painted.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(40, 29), QColor(Qt::red));

    QPointer<QWidget> watched = window;
    splash.StartTimer(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 5000));
    EXPECT_EQ(splash.Window(), nullptr);
    EXPECT_FALSE(splash.Hide()) << "the timer took the window already";

    // The banner outlives its window and shows again.
    ASSERT_NE(splash.Show(), nullptr);
    EXPECT_TRUE(splash.Hide());
}

TEST(Splash, AMissingPictureGivesAnEmptyWindowThatPaintsNothing)
{
    CSplash splash;
    EXPECT_FALSE(splash.LoadBitmapFile(zt::test::makeTempFolder() + "/missing.bmp"));
    EXPECT_FALSE(splash.LoadBitmapFile(QString()));
    ASSERT_TRUE(zt::test::writeFile(zt::test::makeTempFolder() + "/not.bmp", "not a picture"));
    QWidget *window = splash.Show();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(0, 0));
    EXPECT_EQ(window->pos(), centredOnScreen(0, 0));
    EXPECT_TRUE(splash.Picture().isNull());
}

TEST(Splash, HideWithoutAWindowAndShowingTwice)
{
    CSplash splash;
    EXPECT_FALSE(splash.Hide()) << "never shown";
    EXPECT_EQ(splash.Window(), nullptr);

    ASSERT_TRUE(splash.LoadBitmapFile(writePicture(8, 6, Qt::blue)));
    QPointer<QWidget> first = splash.Show();
    ASSERT_FALSE(first.isNull());
    QWidget *second = splash.Show();
    EXPECT_TRUE(first.isNull()) << "the first window goes before the second comes";
    EXPECT_EQ(splash.Window(), second);

    // A picture set directly, and a null one that leaves the banner without.
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    EXPECT_TRUE(splash.SetBitmap(picture));
    EXPECT_EQ(splash.Width(), 5);
    EXPECT_TRUE(splash.SetBitmap(QImage()));
    EXPECT_EQ(splash.Width(), 0);
    EXPECT_EQ(splash.Height(), 0);
}

} // namespace kvx::test::SplashTest
