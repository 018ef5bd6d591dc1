#pragma once
// The program zentrel started as a process in a window of an X server, for the tests that look
// at its window and drive it with the mouse and keys as a user does: its settings, data and
// run-time folders of its own, the window report it writes (ZT_WINDOW_REPORT, see
// App/WindowReport.h), photographs of the screen, xdotool for pointer and keys, and the close
// a window manager asks of a window. Runs only on the xcb platform; elsewhere each test is
// skipped (ctest's ZentrelClientWindow runs them under a virtual X server).

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"
#include "WindowReportWait.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test {

/// Asks the window `window` to close as a window manager does when its close button is
/// clicked (the WM_DELETE_WINDOW message of the window protocols); false without a display.
bool askWindowToClose(unsigned long window);

class CZentrelWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform, not "
                       << QGuiApplication::platformName().toStdString();
            GTEST_SKIP() << "needs a real window (ctest -R ZentrelClientWindow)";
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

    /// Starts the program on `chart` in a window of the X server, with settings of its own;
    /// `before` are arguments given ahead of the chart (the window's geometry, say).
    void start(const QString &chart, const QString &report, const QStringList &before = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QString::fromLatin1(folder), file(QString::fromLatin1(folder)));
        // A run-time folder of each start's own: no start hands its file to an earlier one.
        const QString runtime = QStringLiteral("runtime-%1").arg(++starts);
        QDir(home.path()).mkpath(runtime);
        QFile::setPermissions(file(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(runtime));
        env.insert(QStringLiteral("ZT_WINDOW_REPORT"), report);
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), QStringList(before) << chart);
        ASSERT_TRUE(program->waitForStarted(20000));
    }

    /// The report once it places the boxes and has not changed for a second; empty when that
    /// does not come within a minute.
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
            } else if (text.contains(QLatin1String("\nbox 0 ")) && clock.elapsed() - since > 1000) {
                return text;
            }
            QThread::msleep(100);
        }
        return {};
    }

    /// The whole screen, photographed.
    QImage screen()
    {
        const QString shot = file(QStringLiteral("screen.png"));
        QProcess import;
        import.start(QStringLiteral("import"),
                     {QStringLiteral("-window"), QStringLiteral("root"), shot});
        if (!import.waitForFinished(30000) || import.exitCode() != 0)
            return {};
        if (const char *keep = std::getenv("ZT_WINDOW_SHOT_DIR"); keep && *keep) {
            const QString kept =
                QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("zentrel-%1.png").arg(starts));
            QFile::remove(kept);
            QFile::copy(shot, kept);
        }
        return QImage(shot).convertToFormat(QImage::Format_RGB32);
    }


    /// The report once `holds` answers true for it; empty when that does not come within
    /// `waitMs` (a window under load may take a while).
    template <class Holds> static QString reportWhen(const QString &report, Holds holds,
                                                     int waitMs = 30000)
    {
        return waitForWindowReport(report, holds, waitMs);
    }

    /// Runs xdotool with `arguments` on the X server; true when it succeeded.
    static bool xdo(const QStringList &arguments, QString *out = nullptr)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(20000))
            return false;
        if (out)
            *out = QString::fromUtf8(tool.readAllStandardOutput());
        return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    /// The windows of the program that the X server shows.
    std::vector<unsigned long> shownWindows()
    {
        QString out;
        std::vector<unsigned long> windows;
        if (!program ||
            !xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(program->processId())},
                 &out))
            return windows;
        for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            windows.push_back(line.trimmed().toULong());
        return windows;
    }

    QTemporaryDir home;
    std::unique_ptr<QProcess> program;
    int starts = 0;
};

/// A generated organisation of `boxes` boxes in the designed form, drawn by `charts` charts,
/// written by the engine.
inline bool writeDesignedChart(const QString &path, int boxes, int charts = 1)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        generator.SetChartCount(charts);
        bool named = generator.Build() == COrgGenerator::EBuild::Built;
        // Each chart its own name, as a user names the charts of a file.
        int number = 0;
        for (CDataUnknown *chart : generator.Charts()) {
            XVariant name;
            name.SetText(QStringLiteral("Region %1").arg(++number));
            named = named && project->ExecuteCommand(XCommand(static_cast<XObj *>(
                                                                  static_cast<XDataUnknown *>(chart)),
                                                              name)) == 0;
        }
        written = named &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

} // namespace kvx::test
