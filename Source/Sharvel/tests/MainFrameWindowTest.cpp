// The main frame in a real window on a virtual X server, photographed from the screen: the
// theme's colours are on its status bar, and a new theme repaints it; the ribbon stands above
// the charts in the theme's colours.

#include "RibbonTestSupport.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/Filler.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonDataProvider.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "TestShellApp.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>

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

/// A frame of the main program with a ribbon of two pages.
class CRibbonWindowFrame final : public CMainFrameBase, public nmZTUI::Ribbons::IRibbonDataProvider
{
public:
    class CPagesFiller final : public nmZTUI::Ribbons::IFiller
    {
    public:
        std::unique_ptr<nmZTUI::Ribbons::CRibbonNode> GenerateNode(nmZTUI::CZTCustomizeSite *site)
            override
        {
            RibbonTestSupport::CTestRibbonFiller filler;
            filler.buttons[QStringLiteral("cut")] = {57635, -1, 1};
            filler.buttons[QStringLiteral("copy")] = {57634, -1, 2 | 0x4};
            return filler.GenerateNodeFrom(
                site, RibbonTestSupport::utf16Document(QStringLiteral(
                          "<ribbons><ribbon><caption>Home</caption><hotkey>H</hotkey>"
                          "<group id=\"g\"><caption>Clipboard</caption>"
                          "<button id=\"cut\"><caption>Cut</caption></button>"
                          "<button id=\"copy\"><caption>Copy</caption></button></group>"
                          "</ribbon><ribbon><caption>Review</caption></ribbon></ribbons>")));
        }
    };

    using CMainFrameBase::CMainFrameBase;
    std::vector<unsigned> GetStatusBarIds() const override { return {0, 101, 102}; }
    nmZTUI::EOfficeThemeStyle GetCurrentTheme() const override { return nmZTUI::eOffice2010Black; }
    std::unique_ptr<IMainFrameRibbon> CreateRibbonHolder() override
    {
        return std::make_unique<nmZTUI::Ribbons::CRibbonHolder>(this);
    }
    std::shared_ptr<nmZTUI::Ribbons::IFiller> GetRibbonFiller() override
    {
        return std::make_shared<CPagesFiller>();
    }
    std::shared_ptr<nmZTUI::Ribbons::IFiller> GetFileMenuFiller() override { return {}; }
    std::shared_ptr<nmZTUI::Ribbons::IFiller> GetQuickAccessFiller() override { return {}; }
    std::shared_ptr<nmZTUI::Ribbons::IFiller> GetRightButtonsFiller() override { return {}; }
    bool LoadFileButtonImage(QImage &) override { return false; }
    CMainFrameBase *GetFrame() override { return this; }
    void GetBarName(QString &name) override { name.clear(); }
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

TEST(MainFrameWindow, TheRibbonStandsAboveTheChartsInTheThemesColours)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        if (std::getenv("ZT_WINDOW_TEST"))
            FAIL() << "the window test runs on the xcb platform, not "
                   << QGuiApplication::platformName().toStdString();
        GTEST_SKIP() << "needs a real window (ctest -R SharvelWindow)";
    }
    QTemporaryDir folder;
    CTestShellApp app;
    CRibbonWindowFrame frame(&app);
    ASSERT_EQ(frame.OnCreate(), 0);
    auto *ribbon = dynamic_cast<nmZTUI::Ribbons::CRibbonBar *>(frame.menuWidget());
    ASSERT_NE(ribbon, nullptr);
    frame.resize(800, 500);
    frame.move(20, 20);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::qWait(300);
    const QRect ribbonRect(ribbon->mapTo(&frame, QPoint(0, 0)), ribbon->size());
    const QRect area(frame.MdiArea()->mapTo(&frame, QPoint(0, 0)), frame.MdiArea()->size());
    ASSERT_GT(ribbonRect.height(), 40);
    EXPECT_LE(ribbonRect.bottom(), area.top());
    EXPECT_EQ(ribbon->Tabs()->count(), 2);

    const QImage shot = photograph(frame, folder.path(), "main-frame-ribbon.png");
    ASSERT_FALSE(shot.isNull());
    const QColor darkWindow = nmZTUI::GetThemePalette(nmZTUI::eOffice2010Black).color(QPalette::Window);
    const QColor chartArea = nmZTUI::GetThemeChartAreaColour(nmZTUI::eOffice2010Black);
    // The ribbon's free space to the right of its groups is the theme's window colour, and
    // the ribbon is not the chart area's colour.
    const QRect freeSpace(ribbonRect.right() - 200, ribbonRect.bottom() - 30, 180, 20);
    EXPECT_GT(shareOf(shot, freeSpace, darkWindow), 0.6);
    EXPECT_LT(shareOf(shot, ribbonRect, chartArea), 0.5);
    EXPECT_GT(shareOf(shot, area.adjusted(8, 8, -8, -8), chartArea), 0.9);
}

} // namespace kvx::test::MainFrameWindowTest
