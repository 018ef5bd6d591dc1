#include "Common/UtilityLib/RegistryUtils.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Progress/WidgetStyleMetrics.h"
#include "Smorvale/SysData/Profiler.h"
#include "Smorvale/SysData/SmorvaleResources.h"
#include "Smorvale/SysData/SysData.h"
#include "Smorvale/SysData/UserComp.h"

#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <cfenv>
#include <chrono>

using namespace sm;

namespace {

/// Answers chosen facts; each test sets the ones it looks at.
class FakeProbe : public ISysDataProbe
{
public:
    OsVersion version{};
    std::array<int, 2> ppi{96, 96};
    Metrics m{};
    std::array<SysColorRef, 13> colors{};
    ColorDepth depth{-1, 0};
    QString printer;
    std::array<int, 3> office{0, 0, 0};
    bool changeRounding = false;

    OsVersion osVersion() const override { return version; }
    std::array<int, 2> pixelsPerInch() const override { return ppi; }
    Metrics metrics() const override { return m; }
    std::array<SysColorRef, 13> sysColors() const override { return colors; }
    ColorDepth colorDepth() const override { return depth; }
    QString defaultPrinterName() const override
    {
        if (changeRounding)
            std::fesetround(FE_UPWARD); // as a printer driver might
        return printer;
    }
    int officeAppVersion(int app) const override
    {
        return app >= 0 && app < 3 ? office[size_t(app)] : 0;
    }
};

/// Puts the singleton on a fake probe for one test and back on the real one afterwards.
class SysDataTest : public ::testing::Test
{
protected:
    TSysData &sys = TSysData::GetSigletonSysData();
    void use(const FakeProbe &probe) { sys.setProbe(std::make_unique<FakeProbe>(probe)); }
    void TearDown() override { sys.setProbe(nullptr); }
};

} // namespace

TEST_F(SysDataTest, OneInstancePerProcess)
{
    EXPECT_EQ(&TSysData::GetSigletonSysData(), &sys);
}

TEST_F(SysDataTest, ThisPlatformIsNotWindowsAndHasNoOfficeSuite)
{
    EXPECT_EQ(sys.m_platformClass, 0);
    EXPECT_FALSE(sys.IsNT());
    EXPECT_FALSE(sys.IsW95());
    EXPECT_FALSE(sys.IsWinXPorMore());
    EXPECT_FALSE(sys.IsVistaOrMore());
    EXPECT_EQ(sys.GetWordVersion(), 0);
    EXPECT_EQ(sys.GetExcelVersion(), 0);
    EXPECT_EQ(sys.GetPowerPointVersion(), 0);
    EXPECT_FALSE(sys.hasExcelApplication());
}

TEST_F(SysDataTest, ScreenFactsComeFromTheScreenAndPalette)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(sys.m_pixelsPerInchY, qRound(screen->logicalDotsPerInchY()));
    EXPECT_EQ(sys.m_twipsPerPixelX, 1440 / sys.m_pixelsPerInchX);
    const QColor base = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(sys.m_clrWindow, SysColorRef(base.red() | base.green() << 8 | base.blue() << 16));
    EXPECT_GT(sys.m_vScrollWidth, 0);
    EXPECT_GT(sys.m_dialogBaseUnitYTwips, 0);
    // A screen of more than 8 bits per pixel is a class-3 screen.
    if (screen->depth() > 8) {
        EXPECT_EQ(sys.m_colorClass, 3);
    }
}

TEST_F(SysDataTest, ScrollAndEdgeMetricsComeFromTheWidgetStyle)
{
    const QStyle *style = QApplication::style();
    ASSERT_NE(style, nullptr) << "the tests run in a widget application";
    const WidgetStyleMetrics metrics = currentWidgetStyleMetrics();
    EXPECT_EQ(metrics.scrollBarExtent, style->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_EQ(metrics.frameWidth, style->pixelMetric(QStyle::PM_DefaultFrameWidth));

    // The default probe takes them where the style gives them, and keeps its defaults where not.
    const ISysDataProbe::Metrics probed = makeDefaultSysDataProbe()->metrics();
    EXPECT_EQ(probed.vScrollWidth, metrics.scrollBarExtent > 0 ? metrics.scrollBarExtent : 17);
    EXPECT_EQ(probed.hScrollHeight, probed.vScrollWidth);
    EXPECT_EQ(probed.edgeWidth, metrics.frameWidth > 0 ? metrics.frameWidth : 2);
}

TEST_F(SysDataTest, WindowsVersionTests)
{
    const struct
    {
        int platform, major, minor;
        bool nt, w95, nt4, w2000, xp, xpOrMore, vista, vistaOrMore;
    } rows[] = {
        {ISysDataProbe::PlatformNT, 4, 0, true, false, true, false, false, false, false, false},
        {ISysDataProbe::PlatformNT, 5, 0, true, false, false, true, false, false, false, false},
        {ISysDataProbe::PlatformNT, 5, 1, true, false, false, false, true, true, false, false},
        {ISysDataProbe::PlatformNT, 5, 2, true, false, false, false, false, true, false, false},
        {ISysDataProbe::PlatformNT, 6, 0, true, false, false, false, false, true, true, true},
        {ISysDataProbe::PlatformNT, 6, 1, true, false, false, false, false, true, false, true},
        {ISysDataProbe::PlatformNT, 3, 51, false, false, false, false, false, false, false, false},
        {ISysDataProbe::PlatformWindows, 4, 10, false, true, false, false, false, false, false,
         false},
    };
    for (const auto &r : rows) {
        FakeProbe p;
        p.version = {true, r.platform, r.major, r.minor};
        use(p);
        SCOPED_TRACE(testing::Message() << r.major << "." << r.minor);
        EXPECT_EQ(sys.IsNT(), r.nt);
        EXPECT_EQ(sys.IsW95(), r.w95);
        EXPECT_EQ(sys.isNT4(), r.nt4);
        EXPECT_EQ(sys.IsWin2000(), r.w2000);
        EXPECT_EQ(sys.IsWinXP(), r.xp);
        EXPECT_EQ(sys.IsWinXPorMore(), r.xpOrMore);
        EXPECT_EQ(sys.IsVista(), r.vista);
        EXPECT_EQ(sys.IsVistaOrMore(), r.vistaOrMore);
    }
    // A failed query leaves zeros whatever it would have said.
    FakeProbe failed;
    failed.version = {false, ISysDataProbe::PlatformNT, 6, 1};
    use(failed);
    EXPECT_EQ(sys.m_platformClass, 0);
    EXPECT_EQ(sys.m_majorVersion, 0);
    EXPECT_FALSE(sys.IsVistaOrMore());
}

TEST_F(SysDataTest, ColourClassTable)
{
    const struct
    {
        int numColors, paletteSize, colorClass, count;
        const char *why;
    } rows[] = {
        {2, 0, 0, 2, "monochrome"},
        {16, 0, 1, 16, "sixteen colours"},
        {20, 256, 2, 256, "palette device with 256 entries"},
        {20, 512, 2, 256, "a larger palette is still class 2"},
        {20, 16, 1, 16, "20 colours with a small palette"},
        {-1, 0, 3, -1, "more than 256 colours"},
        {0, 0, 3, 0, "count not reported"},
        {64, 0, 1, 16, "any other count"},
    };
    for (const auto &r : rows) {
        const auto cls = TSysData::classifyColors(r.numColors, r.paletteSize);
        EXPECT_EQ(cls.colorClass, r.colorClass) << r.why;
        EXPECT_EQ(cls.numColors, r.count) << r.why;

        FakeProbe p;
        p.depth = {r.numColors, r.paletteSize};
        use(p);
        EXPECT_EQ(sys.m_colorClass, r.colorClass) << r.why;
        EXPECT_EQ(sys.m_numColors, r.count) << r.why;
        // The palette size is read only when the device reports a count.
        EXPECT_EQ(sys.m_paletteSize, r.numColors > 0 ? r.paletteSize : 0) << r.why;
    }
}

TEST_F(SysDataTest, MetricsInTwips)
{
    FakeProbe p;
    p.ppi = {120, 96};
    p.m = {1, 1, 17, 16, 2, 2, 7, 15};
    use(p);
    EXPECT_EQ(sys.m_twipsPerPixelX, 12);
    EXPECT_EQ(sys.m_twipsPerPixelY, 15);
    EXPECT_EQ(sys.m_borderWidthTwips, 12);
    EXPECT_EQ(sys.m_borderHeightTwips, 15);
    EXPECT_EQ(sys.m_scrollWidthTwips, 17 * 1440 / 120); // 204
    EXPECT_EQ(sys.m_scrollHeightTwips, 16 * 1440 / 96); // 240
    EXPECT_EQ(sys.m_dialogBaseUnitXTwips, 84);          // 1440 * 7 / 120
    EXPECT_EQ(sys.m_dialogBaseUnitYTwips, 225);         // 1440 * 15 / 96

    // Rounded, not cut: 1440 * 7 / 96 = 105, 1440 * 13 / 144 = 130, 1440 * 5 / 136 = 52.9
    p.ppi = {136, 144};
    p.m.dialogBaseUnitX = 5;
    p.m.dialogBaseUnitY = 13;
    use(p);
    EXPECT_EQ(sys.m_dialogBaseUnitXTwips, 53);
    EXPECT_EQ(sys.m_dialogBaseUnitYTwips, 130);

    // A screen reporting no resolution does not divide by zero.
    p.ppi = {0, -5};
    use(p);
    EXPECT_EQ(sys.m_pixelsPerInchX, 96);
    EXPECT_EQ(sys.m_twipsPerPixelY, 15);
}

TEST_F(SysDataTest, ColoursPrinterAndOfficeVersions)
{
    FakeProbe p;
    for (size_t i = 0; i < p.colors.size(); ++i)
        p.colors[i] = SysColorRef(0x010000 * i + 0x10);
    p.printer = "office-laser";
    p.office = {12, 14, 0};
    use(p);
    EXPECT_EQ(sys.m_clrBtnFace, 0x10u);
    EXPECT_EQ(sys.m_clrWindow, 0x050010u);
    EXPECT_EQ(sys.m_clrBtnShadow2, 0x0B0010u);
    EXPECT_EQ(sys.m_clrGrayText, 0x0C0010u);
    EXPECT_TRUE(sys.hasDefaultPrinter());
    EXPECT_EQ(sys.GetWordVersion(), 12);
    EXPECT_EQ(sys.GetExcelVersion(), 14);
    EXPECT_TRUE(sys.hasWordApplication());
    EXPECT_TRUE(sys.hasExcelApplication());
    EXPECT_FALSE(sys.hasPowerPointApplication());

    // A colour change refreshes colours, not the printer or the office versions.
    auto changed = std::make_unique<FakeProbe>(p);
    FakeProbe *live = changed.get();
    sys.setProbe(std::move(changed));
    live->colors[5] = 0x00FFFFFF;
    live->printer.clear();
    live->office = {0, 0, 0};
    sys.onSysColorChange();
    EXPECT_EQ(sys.m_clrWindow, 0x00FFFFFFu);
    EXPECT_TRUE(sys.hasDefaultPrinter());
    EXPECT_EQ(sys.GetExcelVersion(), 14);
    // A settings change refreshes everything.
    sys.onSettingChange();
    EXPECT_FALSE(sys.hasDefaultPrinter());
    EXPECT_EQ(sys.GetExcelVersion(), 0);
}

TEST_F(SysDataTest, PrinterQueryRestoresTheFloatingPointState)
{
    FakeProbe p;
    p.printer = "x";
    p.changeRounding = true;
    use(p);
    EXPECT_TRUE(sys.hasDefaultPrinter());
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST(SmorvaleResources, TextsComeFromTheLibrarysTable)
{
    EXPECT_EQ(getSmorvaleResInst(), "Smorvale");
    EXPECT_EQ(smorvaleString(IDS_PROGRESS_CANCEL), "Cancel");
    EXPECT_EQ(smorvaleString(IDS_MAIL_PROGRESS_TITLE), "Sending E-mail");
    EXPECT_TRUE(smorvaleString(1).isEmpty());
    // The table is one per process: other modules see the texts this library registered.
    EXPECT_EQ(zt::platform::loadString("Smorvale", IDS_PROGRESS_CANCEL), "Cancel");
    // No translation is installed in the build tree for a made-up language.
    EXPECT_FALSE(loadSmorvaleTranslations("qq"));
    EXPECT_EQ(smorvaleString(IDS_PROGRESS_CANCEL), "Cancel");
}

TEST(UserComp, NamesCompareWithoutLetterCase)
{
    const CUserComp me;
    const QByteArray user = CUserComp::userName();
    ASSERT_FALSE(user.isEmpty());
    EXPECT_TRUE(me.isMe(user.constData()));
    EXPECT_TRUE(me.isMe(user.toUpper().constData()));
    EXPECT_TRUE(me.isMe(user.toLower().constData()));
    EXPECT_FALSE(me.isMe((user + "x").constData()));
    EXPECT_FALSE(me.isMe(nullptr));

    const QByteArray computer = CUserComp::computerName();
    ASSERT_FALSE(computer.isEmpty());
    EXPECT_LE(computer.size(), 15);
    EXPECT_TRUE(me.isMyComp(computer.toUpper().constData()));
    EXPECT_FALSE(me.isMyComp(""));
    EXPECT_FALSE(me.isMyComp(nullptr));
}

namespace {
/// Burns user time on this thread until at least `amount` (100-ns units) has passed,
/// bounded so that a clock that never moves fails the test instead of hanging it.
std::int64_t burn(std::int64_t amount)
{
    const std::int64_t start = CProfiler::threadUserTime();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    volatile std::uint64_t sink = 0;
    while (CProfiler::threadUserTime() - start < amount &&
           std::chrono::steady_clock::now() < deadline) {
        for (int i = 0; i < 10000; ++i)
            sink = sink + std::uint64_t(i) * 7;
    }
    return CProfiler::threadUserTime() - start;
}
} // namespace

TEST(Profiler, NestedEntriesCountAgain)
{
    CProfiler profiler("load", true);
    EXPECT_EQ(profiler.name(), "load");
    EXPECT_TRUE(CProfiler(nullptr).name().isEmpty());
    std::int64_t inner = 0;
    {
        CProfiler::CEntry outer(profiler);
        {
            CProfiler::CEntry nested(profiler);
            inner = burn(200'000); // 20 ms
        }
    }
    ASSERT_GE(inner, 200'000);
    EXPECT_EQ(profiler.count(), 2);
    EXPECT_GE(profiler.total(), 2 * inner);
}

TEST(Profiler, DeltaMovesTheMark)
{
    CProfiler profiler;
    CProfiler::CEntry entry(profiler);
    EXPECT_TRUE(entry.Delta(0));
    EXPECT_TRUE(entry.Delta(0));
    const std::int64_t huge = std::int64_t(1) << 50;
    EXPECT_FALSE(entry.Delta(huge));
    ASSERT_GE(burn(100'000), 100'000);
    EXPECT_TRUE(entry.Delta(100'000));
    // The mark moved: the same interval has not passed again yet.
    EXPECT_FALSE(entry.Delta(huge));
}

TEST_F(SysDataTest, OfficeVersionsComeFromTheRegisteredProgramIds)
{
    using zt::platform::HKEY_CLASSES_ROOT;
    const auto clear = [] {
        for (const char *key : {"Word.Application", "Excel.Application"})
            zt::CRegKeyPath(HKEY_CLASSES_ROOT, QString::fromLatin1(key)).Delete();
    };
    clear();
    const QString classId = "{00024500-0000-0000-C000-000000000046}";
    ASSERT_TRUE(zt::SetRegString(HKEY_CLASSES_ROOT, "Excel.Application\\CLSID", {}, classId));
    ASSERT_TRUE(zt::SetRegString(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", {},
                                 "Excel.Application.12"));
    ASSERT_TRUE(zt::SetRegString(HKEY_CLASSES_ROOT, "Word.Application\\CLSID", {}, classId));
    ASSERT_TRUE(
        zt::SetRegString(HKEY_CLASSES_ROOT, "Word.Application\\CurVer", {}, "Word.Application"));
    sys.onSettingChange();
    EXPECT_EQ(sys.GetExcelVersion(), 12);
    EXPECT_TRUE(sys.hasExcelApplication());
    EXPECT_EQ(sys.GetWordVersion(), 0); // no version suffix
    EXPECT_FALSE(sys.hasWordApplication());
    clear();
    sys.onSettingChange();
    EXPECT_EQ(sys.GetExcelVersion(), 0);
}
