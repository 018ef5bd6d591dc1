#pragma once
// What the process tests of the program share: chart files written by the engine from
// generated organisations (TestChartWriter.h), and a fixture that starts zentrel on the offscreen platform in
// folders of its own (settings, data, run-time folder), as the test's user or as an ordinary
// one, and reads the window report it writes (App/WindowReport.h).

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TestChartWriter.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvx::test::ZentrelProgramTest {

/// A user and group the program can be run as.
struct SUser
{
    uid_t uid;
    gid_t gid;
};

/// The application a chart file is generated with, as the program's own is built.
class CWriterApp final : public CZentrelBaseApp
{};

class ZentrelProgram : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    void TearDown() override
    {
        for (auto &process : processes) {
            process->kill();
            process->waitForFinished(10000);
        }
    }

    QString file(const QString &name) const { return home.filePath(name); }

    /// A user the program runs as where the rights of files must count: the test's own user,
    /// or, when the test runs with the rights of the super-user (which reads every file and
    /// enters every folder), the system's user "nobody". Null when neither can be had.
    static std::optional<SUser> unprivilegedUser()
    {
        if (::geteuid() != 0)
            return SUser{::geteuid(), ::getegid()};
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody)
            return std::nullopt;
        return SUser{nobody->pw_uid, nobody->pw_gid};
    }

    /// Gives the run's folder and everything in it to `user` (its settings, its run-time
    /// folder and the files it is to open are then its own).
    void handHomeTo(const SUser &user) const
    {
        const auto give = [&user](const QString &path) {
            EXPECT_EQ(::lchown(QFile::encodeName(path).constData(), user.uid, user.gid), 0)
                << path.toStdString();
        };
        give(home.path());
        QDirIterator entries(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            give(entries.next());
    }

    /// The offscreen platform on one screen of a desktop's size (1600 x 1000), for the runs
    /// whose window must leave the chart more room than the default small screen does beside
    /// the docked start page; the platform text, empty when the screen could not be written.
    QString desktopScreenPlatform() const
    {
        const QString config = file(QStringLiteral("screen.json"));
        QFile out(config);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        out.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1600, )"
                  R"("height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        return out.error() == QFileDevice::NoError
                   ? QStringLiteral("offscreen:configfile=") + config
                   : QString();
    }

    /// The environment of a run: its own settings, data and run-time folders.
    QProcessEnvironment environment(const QString &report) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), file(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), file(QStringLiteral("cache")));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(file(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("runtime")));
        env.insert(QStringLiteral("ErrorCode"), QStringLiteral("0x0007"));
        if (!report.isEmpty())
            env.insert(QStringLiteral("ZT_WINDOW_REPORT"), report);
        else
            env.remove(QStringLiteral("ZT_WINDOW_REPORT"));
        if (briefReport)
            env.insert(QStringLiteral("ZT_WINDOW_REPORT_BRIEF"), QStringLiteral("1"));
        else
            env.remove(QStringLiteral("ZT_WINDOW_REPORT_BRIEF"));
        return env;
    }

    /// Starts the program with `arguments`, reporting into `report` (none when empty); with
    /// `asUser`, as that user (see unprivilegedUser) instead of the test's.
    QProcess *start(const QStringList &arguments, const QString &report,
                    const std::optional<SUser> &asUser = std::nullopt)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment(report));
        process->setProcessChannelMode(QProcess::SeparateChannels);
        if (asUser && (asUser->uid != ::geteuid() || asUser->gid != ::getegid())) {
            const SUser user = *asUser;
            // Between the fork and the program: the groups, the group, then the user.
            process->setChildProcessModifier([user] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 ||
                    ::setuid(user.uid) != 0)
                    ::_exit(126);
            });
        }
        process->start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(20000));
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    /// The report once `ready` holds for it; empty when it does not within a minute.
    static QString waitForReport(const QString &report,
                                 const std::function<bool(const QString &)> &ready)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            QFile in(report);
            if (in.open(QIODevice::ReadOnly)) {
                const QString text = QString::fromUtf8(in.readAll());
                if (ready(text))
                    return text;
            }
            QThread::msleep(50);
        }
        return {};
    }

    static bool started(const QString &text)
    {
        return text.startsWith(QLatin1String("documents "));
    }

    /// The lines of `text` that begin with `prefix`.
    static QStringList lines(const QString &text, const QString &prefix)
    {
        QStringList found;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(prefix))
                found.append(line);
        }
        return found;
    }

    QTemporaryDir home;
    /// The Qt platform the runs start on.
    QString platform = QStringLiteral("offscreen");
    /// Whether the runs write the brief window report (ZT_WINDOW_REPORT_BRIEF).
    bool briefReport = false;
    std::vector<std::unique_ptr<QProcess>> processes;
};

} // namespace kvx::test::ZentrelProgramTest
