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
#include "WindowReportLines.h"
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
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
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
        if (!cupsServer.isEmpty())
            env.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), QStringList(before) << chart);
        ASSERT_TRUE(program->waitForStarted(20000));
    }
    /// Starts the program on `chart` in a window as large as the screen, so that the chart's
    /// boxes are in sight.
    void startFillingScreen(const QString &chart, const QString &report)
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        start(chart, report,
              {QStringLiteral("-geometry"),
               QStringLiteral("%1x%2+0+0").arg(size.width()).arg(size.height())});
    }

    /// What the report `report` says now; empty before the program wrote it.
    static QString reportText(const QString &report)
    {
        QFile in(report);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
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

    /// `report`, written by the program started, once it settles (settledReport), and the
    /// main window it names; a failure when it does not settle or names no window.
    ::testing::AssertionResult settledWithWindow(const QString &reportFile, QString &report,
                                                 unsigned long &window)
    {
        report = settledReport(reportFile);
        if (report.isEmpty())
            return ::testing::AssertionFailure() << program->readAllStandardError().toStdString();
        window = windowOf(report);
        if (window == 0)
            return ::testing::AssertionFailure() << "no window: " << report.toStdString();
        return ::testing::AssertionSuccess();
    }

    /// Starts the program on `chart` (start), waits for its report to settle and moves its
    /// main window over the screen: `report` is that report, `window` the main window.
    ::testing::AssertionResult openSettled(const QString &chart, const QString &reportFile,
                                           QString &report, unsigned long &window)
    {
        start(chart, reportFile);
        if (::testing::AssertionResult settled = settledWithWindow(reportFile, report, window);
            !settled)
            return settled;
        if (!fillScreen(window))
            return ::testing::AssertionFailure() << "the window did not fill the screen";
        return ::testing::AssertionSuccess();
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

    /// The report once it places the first chart's boxes; empty when that does not come
    /// within `waitMs`.
    static QString placedReport(const QString &report, int waitMs = 60000)
    {
        return waitForWindowReport(
            report, [](const QString &text) { return text.contains(QLatin1String("\nbox 0 ")); },
            waitMs);
    }

    /// The report once it has a line headed `head`; empty when that does not come within
    /// `waitMs`.
    static QString reportWithLine(const QString &report, const QString &head, int waitMs = 30000)
    {
        return waitForWindowReport(
            report, [&head](const QString &text) { return !reportLine(text, head).isEmpty(); },
            waitMs);
    }

    /// Starts the program on `chart` in a window filling the screen and waits until it
    /// places the chart's boxes: `window` is its main window, `shown` that report.
    ::testing::AssertionResult openFillingScreen(const QString &chart, const QString &reportFile,
                                                 unsigned long &window, QString &shown)
    {
        startFillingScreen(chart, reportFile);
        shown = placedReport(reportFile);
        if (shown.isEmpty())
            return ::testing::AssertionFailure()
                   << "the chart did not show: " << program->readAllStandardError().toStdString()
                   << reportText(reportFile).toStdString();
        window = windowOf(shown);
        if (!fillScreen(window))
            return ::testing::AssertionFailure() << "the window did not fill the screen";
        return ::testing::AssertionSuccess();
    }

    /// Waits for the line headed `head` and clicks the middle of the place its first four
    /// fields give; `shown` is the report it was found in.
    static ::testing::AssertionResult clickLine(const QString &report, const QString &head,
                                                QString &shown)
    {
        shown = reportWithLine(report, head);
        if (shown.isEmpty())
            return ::testing::AssertionFailure() << "the window shows no " << head.toStdString();
        if (!clickAt(rectAt(reportLine(shown, head), 0).center()))
            return ::testing::AssertionFailure() << "the click on " << head.toStdString() << " failed";
        return ::testing::AssertionSuccess();
    }

    /// Alt, V: the ribbon's View tab (Escape takes its key tips away); then a click on its
    /// button of command `command`.
    static ::testing::AssertionResult clickViewTabButton(unsigned long window, const QString &report,
                                                         unsigned command)
    {
        if (!pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v")}) ||
            !key(QStringLiteral("Escape")))
            return ::testing::AssertionFailure() << "the View tab's keys went nowhere";
        QString shown;
        return clickLine(report, QStringLiteral("button %1").arg(command), shown);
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

    /// Clicks `at` on the screen (with Shift held when `withShift`), then lets the program
    /// answer for a moment.
    static bool clickAt(const QPoint &at, bool withShift = false)
    {
        QStringList click{QStringLiteral("mousemove"), QString::number(at.x()),
                          QString::number(at.y())};
        if (withShift)
            click << QStringLiteral("keydown") << QStringLiteral("shift");
        click << QStringLiteral("click") << QStringLiteral("1");
        if (withShift)
            click << QStringLiteral("keyup") << QStringLiteral("shift");
        const bool done = xdo(click);
        QThread::msleep(400);
        return done;
    }
    /// Clicks near the lower right corner of the view's area `area`, beside the boxes: the
    /// window gets the keys and nothing stays selected.
    static bool clickBesideBoxes(const QRect &area)
    {
        return clickAt(QPoint(area.left() + area.width() - 8, area.top() + area.height() - 8));
    }
    /// Presses `keys` in the window that has the keys.
    static bool key(const QString &keys) { return xdo({QStringLiteral("key"), keys}); }
    /// Presses each of `keys` in turn in the window that has the keys.
    static bool keysInTurn(const QStringList &keys)
    {
        for (const QString &name : keys) {
            if (!key(name))
                return false;
            QThread::msleep(300);
        }
        return true;
    }
    /// Gives `window` the keys and presses `keys` there.
    static bool press(unsigned long window, const QString &keys)
    {
        return xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                    QString::number(window)}) &&
               key(keys);
    }
    /// Gives `window` the keys and presses each of `keys` there in turn.
    static bool pressInTurn(unsigned long window, const QStringList &keys)
    {
        return xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                    QString::number(window)}) &&
               keysInTurn(keys);
    }

    /// Closes `window` as a window manager closes it and waits for the program to end: in
    /// time, asking nothing, with exit code 0.
    ::testing::AssertionResult closedAsAWindowManagerCloses(unsigned long window)
    {
        if (!askWindowToClose(window))
            return ::testing::AssertionFailure() << "the window could not be asked to close";
        if (!program->waitForFinished(30000))
            return ::testing::AssertionFailure() << "the window asked something or stayed open";
        if (program->exitStatus() != QProcess::NormalExit || program->exitCode() != 0)
            return ::testing::AssertionFailure()
                   << "the program ended with " << program->exitCode() << ": "
                   << program->readAllStandardError().toStdString();
        program.reset();
        return ::testing::AssertionSuccess();
    }

    /// Moves and sizes `window` to the whole screen: the virtual server has no window manager
    /// to maximise it as the program asks, so the test does.
    static bool fillScreen(unsigned long window)
    {
        const QString id = QString::number(window);
        return window != 0 &&
               xdo({QStringLiteral("windowmove"), id, QStringLiteral("0"), QStringLiteral("0")}) &&
               xdo({QStringLiteral("windowsize"), id, QStringLiteral("1280"),
                    QStringLiteral("800")});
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
    /// The print system the program is started with (a scheduler's socket); empty: the
    /// machine's own.
    QString cupsServer;
    int starts = 0;
};

/// A generated organisation of `boxes` boxes in the designed form, drawn by `charts` charts,
/// written by the engine; `prepare`, where given, finishes the generated project first;
/// `shape` the organisation's.
inline bool writeDesignedChart(const QString &path, int boxes, int charts = 1,
                               const std::function<bool(COrgGenerator &)> &prepare = {},
                               COrgGenerator::EShape shape = COrgGenerator::EShape::Flat)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(shape);
        generator.SetChartCount(charts);
        bool named = generator.Build() == COrgGenerator::EBuild::Built &&
                     (!prepare || prepare(generator));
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
