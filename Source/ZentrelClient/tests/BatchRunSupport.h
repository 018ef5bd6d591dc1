#pragma once
// The program zentrel run from the command line in processes of its own with no display
// (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset): each in a folder of its own with its
// own settings, data and print system, its exit status and what it wrote on stderr read back;
// the charts it works on generated organisations whose boxes show a "Staff" label over their
// person's surname, written by the engine.

#include "WindowReportWait.h"
#include "Platform/Registry/AppProfile.h"
#include "ZentrelClient/tests/StaffLabelLayout.h"
#include "ZentrelClient/tests/ZentrelProgramSupport.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvx::test::BatchRun {

/// The exit-status table (README "Exit status") as a script reads it.
inline constexpr int kFailed = 0x04;
inline constexpr int kObjectServerRefused = 0x0C;
inline constexpr int kTargetKept = 0x14;
inline constexpr int kSaveFailed = 0x24;
inline constexpr int kNotBuilt = 0x44;

/// A generated organisation of `boxes` boxes (a plain tree) with its "Staff" labels, written
/// to `path`; false when it could not be made or written.
inline bool writeStaffChart(const QString &path, int boxes)
{
    ZentrelProgramTest::CWriterApp app;
    XPtr<CProject> project = CProject::MakeProject(&app);
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes, COrgGenerator::defaultSeed);
        generator.SetShape(COrgGenerator::EShape::PlainTree);
        if (generator.Build() == COrgGenerator::EBuild::Built &&
            ShowStaffOverSurname(*project, generator, /*sizedByContent=*/true)) {
            const std::wstring wide = path.toStdWString();
            written = XSaveProjectFile(static_cast<XChProject *>(project.Get()), wide.c_str(),
                                       ftCurrentChart, false) == 0;
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

inline QByteArray bytesOf(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

/// What a tool writes on its standard output, and its exit code (-1 when it did not run).
struct SToolRun
{
    int code = -1;
    QString out;
};
inline SToolRun runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    SToolRun ran;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return ran;
    ran.code = process.exitCode();
    ran.out = QString::fromUtf8(process.readAllStandardOutput());
    return ran;
}

/// The pages of a PDF as pdfinfo reads them; 0 when it cannot.
inline int pdfPages(const QString &file)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const SToolRun info = runTool(QStringLiteral("pdfinfo"), {file});
    const QRegularExpressionMatch match = pages.match(info.out);
    return info.code == 0 && match.hasMatch() ? match.captured(1).toInt() : 0;
}

/// How many boxes (each shows one "Staff" label) the PDF's text holds.
inline int pdfBoxes(const QString &file)
{
    return int(runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")})
                   .out.count(QStringLiteral("Staff")));
}

/// Whether qpdf finds the file's structure sound.
inline bool pdfSound(const QString &file)
{
    return runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}).code == 0;
}

class BatchRunTest : public ::testing::Test
{
protected:
    /// The program's title, which its messages carry.
    static inline const QString kTitle = QStringLiteral("Veltrane Zentrel");

    struct SRun
    {
        bool finished = false;
        int code = -1;
        QString said;
    };

    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    QString file(const QString &name) const { return home.filePath(name); }
    /// A socket no print system listens on.
    QString noPrintSystem() const { return file(QStringLiteral("no-cups.sock")); }
    /// The user's task database of the runs.
    QString taskDatabase() const
    {
        return file(QStringLiteral("data/Veltrane Zentrel V11/Zentrel10.mdb"));
    }

    /// Starts the program with `arguments` on the offscreen platform as a user's running
    /// instance, reporting its windows into `report`; it is ended by the test's end.
    QProcess *startRunning(const QStringList &arguments, const QString &report)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = environment(QString());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZT_WINDOW_REPORT"), report);
        process->setProcessEnvironment(env);
        process->start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(20000));
        running.push_back(std::move(process));
        return running.back().get();
    }

    /// The report once it holds `wanted`; empty when it does not within a minute.
    static QString waitForReport(const QString &report, const QString &wanted)
    {
        return waitForReportHolding(report, wanted);
    }

    void TearDown() override
    {
        for (auto &process : running) {
            process->kill();
            process->waitForFinished(10000);
        }
    }

    /// The environment of a run: no display, its own folders, its print system on
    /// `cupsServer` (none when empty).
    QProcessEnvironment environment(const QString &cupsServer) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "ZT_WINDOW_REPORT"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), file(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), file(QStringLiteral("cache")));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(file(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("runtime")));
        env.insert(QStringLiteral("CUPS_SERVER"), cupsServer.isEmpty() ? noPrintSystem()
                                                                       : cupsServer);
        // The program sets its exit code itself.
        env.insert(QStringLiteral("ErrorCode"), QStringLiteral("0x0007"));
        return env;
    }

    /// Runs `program` (the built zentrel unless given) with `arguments` to its end (a minute
    /// at most), with no display, its print system on `cupsServer` (none when empty); as
    /// `asUser` when given.
    SRun run(const QStringList &arguments, const QString &cupsServer = {},
             const QString &program = QString::fromLatin1(ZT_ZENTREL_PROGRAM),
             std::optional<uid_t> asUser = std::nullopt)
    {
        const QProcessEnvironment env = environment(cupsServer);
        QProcess process;
        process.setProcessEnvironment(env);
        if (asUser) {
            const passwd *user = ::getpwuid(*asUser);
            const gid_t group = user ? user->pw_gid : gid_t(*asUser);
            const uid_t uid = *asUser;
            process.setChildProcessModifier([uid, group] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(uid) != 0)
                    ::_exit(126);
            });
        }
        process.start(program, arguments);
        SRun ran;
        if (!process.waitForStarted(20000))
            return ran;
        ran.finished =
            process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
        if (!ran.finished) {
            process.kill();
            process.waitForFinished(10000);
        }
        ran.code = process.exitCode();
        ran.said = QString::fromLocal8Bit(process.readAllStandardError());
        return ran;
    }

    /// The task log entry `name` the runs wrote to their profile; empty when there is none.
    QByteArray taskLog(const QString &name) const
    {
        const QByteArray former = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(file(QStringLiteral("config"))));
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"), kTitle);
        QByteArray entry;
        zt::platform::getProfileBinary(QStringLiteral("ShortcutsLog"), name, entry);
        zt::platform::setProfileRegistryKey(QString(), QString());
        if (former.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", former);
        return entry;
    }

    /// The names of the files in the run's folder and below, apart from the program's own
    /// settings, data and run-time folders.
    QStringList filesWritten() const
    {
        QStringList names;
        const QDir top(home.path());
        for (const QFileInfo &entry :
             top.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const QString name = entry.fileName();
            if (name != QLatin1String("config") && name != QLatin1String("data") &&
                name != QLatin1String("cache") && name != QLatin1String("runtime") &&
                // The user's template and view folders, which every start makes when they
                // are missing, as it makes its settings.
                name != QLatin1String("Documents"))
                names.append(name);
        }
        names.sort();
        return names;
    }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> running;
};

} // namespace kvx::test::BatchRun
