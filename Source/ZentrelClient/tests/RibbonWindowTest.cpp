// The user's road through the ribbon in the real program: `zentrel chart.ztx` in a window of
// a virtual X server shows the ribbon with its six tabs and the Insert toolbar at the left with
// its pictures; Alt then I shows the Insert tab, Alt then H the Home tab again (the ribbon
// looks as it did at the start); the quick access bar holds Save, Undo, Redo and Print; Alt
// then M opens the application menu. The
// program's window report (ZT_WINDOW_REPORT) says where the ribbon, its buttons and the bars
// stand; xdotool types and clicks as the user does; the screen is photographed.

#include "Corvalin/Boundary/FileTypes.h"
#include "ZentrelProgramSupport.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace kvx::test::RibbonWindowTest {
namespace {

/// The numbers after `key` on the report's first line that starts with it.
QStringList reportLine(const QString &report, const QString &key)
{
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(' ')))
            return line.mid(key.size() + 1).split(QLatin1Char(' '));
    return {};
}

QRect rectOf(const QStringList &fields, int first)
{
    if (fields.size() < first + 4)
        return {};
    return QRect(fields[first].toInt(), fields[first + 1].toInt(), fields[first + 2].toInt(),
                 fields[first + 3].toInt());
}

/// The share of the pixels of `a` and `b` (of one size) that differ.
double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return double(differ) / double(qint64(a.width()) * a.height());
}

class RibbonWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform, not "
                       << QGuiApplication::platformName().toStdString();
            GTEST_SKIP() << "needs a real window (ctest -R ZentrelClientRibbonWindow)";
        }
        ASSERT_TRUE(home.isValid());
    }
    void TearDown() override
    {
        if (program) {
            program->kill();
            program->waitForFinished(10000);
        }
    }

    QString file(const QString &name) const { return home.filePath(name); }

    void start(const QString &chart, const QString &report)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QString::fromLatin1(folder), file(QString::fromLatin1(folder)));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(file(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("runtime")));
        env.insert(QStringLiteral("ZT_WINDOW_REPORT"), report);
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), {chart});
        ASSERT_TRUE(program->waitForStarted(20000));
    }

    /// The report once it places the boxes and the ribbon and has not changed for a second;
    /// empty when that does not come within a minute.
    static QString settledReport(const QString &report)
    {
        QElapsedTimer clock;
        clock.start();
        QString last;
        qint64 since = 0;
        while (clock.elapsed() < 60000) {
            QFile in(report);
            const QString text =
                in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
            if (text != last) {
                last = text;
                since = clock.elapsed();
            } else if (text.contains(QLatin1String("\nbox 0 ")) &&
                       text.contains(QLatin1String("\nribbon ")) &&
                       clock.elapsed() - since > 1000) {
                return text;
            }
            QThread::msleep(100);
        }
        return {};
    }

    /// xdotool with `arguments`; true when it ran.
    static bool xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        const bool ran = tool.waitForFinished(20000) && tool.exitCode() == 0;
        QThread::msleep(400);
        return ran;
    }

    /// The whole screen, photographed.
    QImage screen()
    {
        const QString shot = file(QStringLiteral("screen.png"));
        QFile::remove(shot);
        QProcess import;
        import.start(QStringLiteral("import"),
                     {QStringLiteral("-window"), QStringLiteral("root"), shot});
        if (!import.waitForFinished(30000) || import.exitCode() != 0)
            return {};
        return QImage(shot).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir home;
    std::unique_ptr<QProcess> program;
};

TEST_F(RibbonWindow, TheRibbonsTabsKeysBarsAndMenuShowInTheProgram)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_FALSE(ZentrelProgramTest::writeOrganisation(chart, 12, ftCurrentChart).isNull());
    const QString reportFile = file(QStringLiteral("report.txt"));
    start(chart, reportFile);
    const QString report = settledReport(reportFile);
    ASSERT_FALSE(report.isEmpty()) << "the program reported no chart and no ribbon";

    // The ribbon with its six tabs, the Home tab current.
    const QStringList ribbon = reportLine(report, QStringLiteral("ribbon"));
    ASSERT_GE(ribbon.size(), 7) << report.toStdString();
    EXPECT_EQ(ribbon[4], QStringLiteral("tabs=6"));
    EXPECT_EQ(ribbon[5], QStringLiteral("current=0"));
    EXPECT_EQ(ribbon.mid(6).join(QLatin1Char(' ')),
              QStringLiteral("Home|Insert|Format|View|Data|Review"));
    const QRect ribbonRect = rectOf(ribbon, 0);
    ASSERT_FALSE(ribbonRect.isEmpty());

    // The Insert toolbar at the left, shown, with its 22 entries and pictures on the screen.
    const QStringList toolbar = reportLine(report, QStringLiteral("toolbar"));
    ASSERT_GE(toolbar.size(), 8) << report.toStdString();
    EXPECT_EQ(toolbar[0], QStringLiteral("59398"));
    EXPECT_EQ(toolbar[1], QStringLiteral("left"));
    EXPECT_EQ(toolbar[2], QStringLiteral("1"));
    EXPECT_EQ(toolbar[7], QStringLiteral("22"));
    const QRect toolbarRect = rectOf(toolbar, 3);
    ASSERT_FALSE(toolbarRect.isEmpty());
    EXPECT_LT(toolbarRect.right(), ribbonRect.center().x()) << "at the left of the window";
    const QImage shown = screen();
    ASSERT_FALSE(shown.isNull()) << "the screen could not be photographed";
    QSet<QRgb> colours;
    const QImage bar = shown.copy(toolbarRect);
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x)
            colours.insert(bar.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the toolbar shows its pictures";

    // The pointer rests on the tab row's empty end: the keys go to the window.
    const QPoint rest(ribbonRect.right() - 120, ribbonRect.top() + 10);
    ASSERT_TRUE(xdotool(
        {QStringLiteral("mousemove"), QString::number(rest.x()), QString::number(rest.y())}));
    const QImage homeTab = screen().copy(ribbonRect);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("alt")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("i")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    const QImage insert = screen().copy(ribbonRect);
    EXPECT_GT(differingShare(homeTab, insert), 0.02) << "Alt, I shows another tab";
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("alt")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("h")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    const QImage back = screen().copy(ribbonRect);
    EXPECT_LT(differingShare(homeTab, back), 0.005) << "Alt, H shows the Home tab again";

    // The quick access bar stands beside the application button: Save, Undo, Redo, Print,
    // with nothing to save or undo in a chart just opened.
    QStringList quick;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("quickaccess ")))
            quick.push_back(line.section(QLatin1Char(' '), 1, 1));
    EXPECT_EQ(quick.join(QLatin1Char(' ')), QStringLiteral("57603 33092 33093 57607"));

    // Alt, M opens the application menu below its button.
    const QRect fileRect = rectOf(reportLine(report, QStringLiteral("ribbonfile")), 0);
    ASSERT_FALSE(fileRect.isEmpty());
    const QRect below(fileRect.left(), fileRect.bottom() + 4, 200, 200);
    const QImage closed = screen().copy(below);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("alt")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("m")}));
    const QImage open = screen().copy(below);
    EXPECT_GT(differingShare(closed, open), 0.2) << "the menu covers the window below the button";
}

} // namespace
} // namespace kvx::test::RibbonWindowTest
