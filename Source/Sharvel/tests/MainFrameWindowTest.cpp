// The main frame in a real window on a virtual X server, photographed from the screen: the
// theme's colours are on its status bar, and a new theme repaints it.

#include "Sharvel/Frame/MainFrameBase.h"
#include "TestShellApp.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QStatusBar>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kvx::test::MainFrameWindowTest {

class CWindowFrame final : public CMainFrameBase
{
public:
    using CMainFrameBase::CMainFrameBase;
    std::vector<unsigned> GetStatusBarIds() const override { return {0, 101, 102}; }
    nmZTUI::EOfficeThemeStyle GetCurrentTheme() const override { return nmZTUI::eOffice2010Black; }
};

/// The window photographed from the X server.
QImage photograph(QWidget &window, const QString &folder, const char *name)
{
    const QString file = folder + QLatin1Char('/') + QString::fromLatin1(name);
    QProcess import;
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-window"), QString::number(window.winId()), file});
    if (!import.waitForFinished(30000) || import.exitCode() != 0)
        return {};
    QImage shot(file);
    if (const char *keep = std::getenv("ZT_WINDOW_SHOT_DIR"); keep && *keep && !shot.isNull()) {
        const QString kept = QDir(QString::fromLocal8Bit(keep)).filePath(QString::fromLatin1(name));
        QFile::remove(kept);
        QFile::copy(file, kept);
    }
    return shot.convertToFormat(QImage::Format_RGB32);
}

/// The share of the pixels of `rect` within 12 of `colour` in every channel.
double shareOf(const QImage &shot, QRect rect, QColor colour)
{
    rect &= shot.rect();
    long hits = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x, ++all) {
            const QColor pixel(shot.pixel(x, y));
            hits += std::abs(pixel.red() - colour.red()) <= 12 &&
                            std::abs(pixel.green() - colour.green()) <= 12 &&
                            std::abs(pixel.blue() - colour.blue()) <= 12
                        ? 1
                        : 0;
        }
    return all ? double(hits) / double(all) : 0.0;
}

TEST(MainFrameWindow, TheThemesColoursAreOnTheScreenAndANewThemeRepaints)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        if (std::getenv("ZT_WINDOW_TEST"))
            FAIL() << "the window test runs on the xcb platform, not "
                   << QGuiApplication::platformName().toStdString();
        GTEST_SKIP() << "needs a real window (ctest -R SharvelWindow)";
    }
    QTemporaryDir folder;
    CTestShellApp app;
    CWindowFrame frame(&app);
    ASSERT_EQ(frame.OnCreate(), 0);
    frame.resize(800, 500);
    frame.move(20, 20);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::qWait(300);
    QStatusBar *bar = frame.findChild<QStatusBar *>();
    ASSERT_NE(bar, nullptr);
    const QRect barRect(bar->mapTo(&frame, QPoint(0, 0)), bar->size());

    const QImage dark = photograph(frame, folder.path(), "main-frame-dark.png");
    ASSERT_FALSE(dark.isNull());
    const QColor darkWindow = nmZTUI::GetThemePalette(nmZTUI::eOffice2010Black).color(QPalette::Window);
    EXPECT_GT(shareOf(dark, barRect.adjusted(4, 4, -4, -4), darkWindow), 0.6);
    const QRect area(frame.MdiArea()->mapTo(&frame, QPoint(0, 0)), frame.MdiArea()->size());
    EXPECT_GT(shareOf(dark, area.adjusted(8, 8, -8, -8),
                      nmZTUI::GetThemeChartAreaColour(nmZTUI::eOffice2010Black)),
              0.9);

    ASSERT_TRUE(frame.SetNewTheme(nmZTUI::eOffice2007Blue, false));
    QTest::qWait(300);
    const QImage blue = photograph(frame, folder.path(), "main-frame-blue.png");
    ASSERT_FALSE(blue.isNull());
    const QColor blueWindow = nmZTUI::GetThemePalette(nmZTUI::eOffice2007Blue).color(QPalette::Window);
    EXPECT_GT(shareOf(blue, barRect.adjusted(4, 4, -4, -4), blueWindow), 0.6);
    EXPECT_LT(shareOf(blue, barRect.adjusted(4, 4, -4, -4), darkWindow), 0.1);
    EXPECT_GT(shareOf(blue, area.adjusted(8, 8, -8, -8),
                      nmZTUI::GetThemeChartAreaColour(nmZTUI::eOffice2007Blue)),
              0.9);
}

} // namespace kvx::test::MainFrameWindowTest
