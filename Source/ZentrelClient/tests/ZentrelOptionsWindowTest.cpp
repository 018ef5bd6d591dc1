// The user's road to the options in two real windows of the program on an X server, driven by
// xdotool as a user drives them: in the first running zentrel the options sheet opens by its
// key (Ctrl+,), the colour scheme goes two entries down ("Office 2010 Black") and the
// recent-file list gets 7 entries, OK; the second running zentrel shows the new scheme within
// a second; after both end, a new start has both settings. What each window shows comes from
// its window report ("options theme=... recentcount=..."). Runs only on the xcb platform
// (ctest's ZentrelClientOptionsWindow runs it under a virtual X server).

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace kvx::test::ZentrelOptionsWindowTest {

class ZentrelOptionsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform, not "
                       << QGuiApplication::platformName().toStdString();
            GTEST_SKIP() << "needs real windows (ctest -R ZentrelClientOptionsWindow)";
        }
        ASSERT_TRUE(home.isValid());
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(file(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        for (auto &program : programs) {
            program->kill();
            program->waitForFinished(10000);
        }
    }

    QString file(const QString &name) const { return home.filePath(name); }

    /// Starts the program without a file, reporting into `report`: every start shares the
    /// settings and the run-time folder, as two starts of one user do.
    QProcess *start(const QString &report)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QString::fromLatin1(folder), file(QString::fromLatin1(folder)));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("runtime")));
        env.insert(QStringLiteral("ZT_WINDOW_REPORT"), report);
        // No keyring is asked: no password is kept.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=%1/no-bus").arg(home.path()));
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), {});
        EXPECT_TRUE(program->waitForStarted(20000));
        programs.push_back(std::move(program));
        return programs.back().get();
    }

    /// The report once its options line matches `pattern`; empty when it does not within
    /// `timeoutMs`.
    static QString waitForOptions(const QString &report, const QString &pattern, int timeoutMs)
    {
        const QRegularExpression expected(pattern);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            QFile in(report);
            if (in.open(QIODevice::ReadOnly)) {
                const QString text = QString::fromUtf8(in.readAll());
                if (expected.match(text).hasMatch())
                    return text;
            }
            QThread::msleep(20);
        }
        return {};
    }

    static QString readAll(const QString &path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }

    /// Runs xdotool with `arguments`; its output.
    static QString xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(20000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    /// The visible window of `program` named `name`; empty when it does not show within 20 s.
    static QString windowOf(QProcess *program, const QString &name)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            const QStringList found =
                xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--pid"), QString::number(program->processId()),
                         QStringLiteral("--name"), name})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (!found.isEmpty())
                return found.first();
            QThread::msleep(100);
        }
        return {};
    }

    /// The window that has the keyboard once it is another than `other`; empty when none
    /// takes it within 20 s (a modal dialog takes it from its main window as it opens).
    static QString focusedOtherThan(const QString &other)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            const QString focused = xdotool({QStringLiteral("getwindowfocus")});
            if (!focused.isEmpty() && focused != other)
                return focused;
            QThread::msleep(100);
        }
        return {};
    }

    /// Keys typed into window `id`, focused first unless it has the keyboard already.
    static void type(const QString &id, const QStringList &keys)
    {
        if (xdotool({QStringLiteral("getwindowfocus")}) != id) {
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
            QThread::msleep(200);
        }
        for (const QString &key : keys) {
            if (key.startsWith(QLatin1Char('=')))
                xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
                         key.mid(1)});
            else
                xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                         key});
            QThread::msleep(150);
        }
    }

    /// The lightness of the status bar of window `id` (its bottom rows, photographed).
    int statusBarLightness(const QString &id) const
    {
        const QString shot = file(QStringLiteral("window-%1.png").arg(id));
        QProcess import;
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), id, shot});
        if (!import.waitForFinished(30000) || import.exitCode() != 0)
            return -1;
        const QImage image(shot);
        if (image.isNull() || image.height() < 10)
            return -1;
        qint64 sum = 0;
        int count = 0;
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
            sum += QColor(image.pixel(x, image.height() - 4)).lightness();
            ++count;
        }
        return count ? int(sum / count) : -1;
    }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> programs;
};

TEST_F(ZentrelOptionsWindow, TheSchemeChosenInOneWindowShowsInTheOtherAndHoldsAfterARestart)
{
    const QString first = file(QStringLiteral("first.txt"));
    const QString second = file(QStringLiteral("second.txt"));
    QProcess *one = start(first);
    ASSERT_FALSE(waitForOptions(first, QStringLiteral("\noptions theme=0 .*recentcount=4\n"), 60000)
                     .isEmpty())
        << one->readAllStandardError().toStdString();
    QProcess *other = start(second);
    ASSERT_FALSE(waitForOptions(second, QStringLiteral("\noptions theme=0 .*recentcount=4\n"), 60000)
                     .isEmpty())
        << other->readAllStandardError().toStdString();

    const QString main = windowOf(one, QStringLiteral("Zentrel"));
    ASSERT_FALSE(main.isEmpty());
    const QString otherWindow = windowOf(other, QStringLiteral("Zentrel"));
    ASSERT_FALSE(otherWindow.isEmpty());
    // The second window to the screen's lower right, clear of the first one's status bar and
    // sheet, so that its own can be photographed.
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), otherWindow,
             QStringLiteral("420"), QStringLiteral("260")});
    xdotool({QStringLiteral("windowraise"), otherWindow});
    QThread::msleep(500);
    const int silver = statusBarLightness(otherWindow);
    ASSERT_GE(silver, 0) << "import could not photograph the second window";
    type(main, {QStringLiteral("ctrl+comma")});
    const QString sheet = focusedOtherThan(main);
    ASSERT_FALSE(sheet.isEmpty()) << "the options sheet did not open by its key";
    // The colour scheme two entries down, the recent-file list typed, OK from the user name.
    type(sheet, {QStringLiteral("alt+c"), QStringLiteral("Down"), QStringLiteral("Down"),
                 QStringLiteral("alt+r"), QStringLiteral("ctrl+a"), QStringLiteral("=7"),
                 QStringLiteral("Tab"), QStringLiteral("Return")});
    ASSERT_FALSE(waitForOptions(first, QStringLiteral("\noptions theme=2 .*recentcount=7\n"), 10000)
                     .isEmpty())
        << "the first window: " << readAll(first).toStdString();
    // The second window follows within a second of the first one's save.
    EXPECT_FALSE(waitForOptions(second, QStringLiteral("\noptions theme=2 .*recentcount=7\n"), 1000)
                     .isEmpty())
        << "the second window: " << readAll(second).toStdString();
    // And it shows it: the dark scheme's status bar.
    QThread::msleep(300);
    const int black = statusBarLightness(otherWindow);
    EXPECT_LT(black, silver - 40) << "lightness " << silver << " before, " << black << " after";

    // Both end as the desktop ends them; a new start has both settings.
    for (auto &program : programs) {
        program->terminate();
        EXPECT_TRUE(program->waitForFinished(30000));
    }
    programs.clear();
    const QString third = file(QStringLiteral("third.txt"));
    QProcess *again = start(third);
    EXPECT_FALSE(waitForOptions(third, QStringLiteral("\noptions theme=2 .*recentcount=7\n"), 60000)
                     .isEmpty())
        << again->readAllStandardError().toStdString();
}

} // namespace kvx::test::ZentrelOptionsWindowTest
