// The program zentrel as a user starts it, in processes of its own on the offscreen platform:
// what its window shows (read from the window report it writes when ZT_WINDOW_REPORT names a
// file), what it does with files it cannot open, the hand-off of a second start to the running
// instance, and the exit codes of the starts it refuses.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::ZentrelProgramTest {

/// The application a chart file is generated with, as the program's own is built.
class CWriterApp final : public CZentrelBaseApp
{};

/// A generated organisation of `boxes` boxes in two charts, written by the engine to `path`
/// as `fileType`; the name of its top box, or a null text when it could not be written.
QString writeOrganisation(const QString &path, int boxes, int fileType)
{
    CWriterApp app;
    XPtr<CProject> project = CProject::MakeProject(&app);
    project->Attach();
    QString topName;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetShape(COrgGenerator::EShape::PlainTree);
        const COrgGenerator::EBuild built = generator.Build();
        EXPECT_EQ(built, COrgGenerator::EBuild::Built);
        if (built == COrgGenerator::EBuild::Built && !generator.Boxes().empty()) {
            const std::wstring wide = path.toStdWString();
            const int saved = XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                               wide.c_str(), fileType, false);
            EXPECT_EQ(saved, 0) << path.toStdString();
            if (saved == 0) {
                XVariant name;
                generator.Boxes().front()->GetDisplayName(name);
                topName = name.GetText();
                if (topName.isNull())
                    topName = QStringLiteral("");
            }
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    return topName;
}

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

    /// The environment of a run: its own settings, data and run-time folders.
    QProcessEnvironment environment(const QString &report) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
        return env;
    }

    /// Starts the program with `arguments`, reporting into `report` (none when empty).
    QProcess *start(const QStringList &arguments, const QString &report)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment(report));
        process->setProcessChannelMode(QProcess::SeparateChannels);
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

    static bool started(const QString &text) { return text.startsWith(QLatin1String("documents ")); }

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
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(ZentrelProgram, AChartFileShowsATabPerChartTheInsertTabAndTheRootsFirstBox)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    const QString topName = writeOrganisation(chart, 40, ftCurrentChart);
    ASSERT_FALSE(topName.isEmpty());
    const QString report = file(QStringLiteral("report.txt"));
    QProcess *program = start({chart}, report);
    const QString text = waitForReport(report, [](const QString &t) {
        return t.contains(QLatin1String("\nboxes 0 "));
    });
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    EXPECT_TRUE(text.startsWith(QLatin1String("documents 1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("path=%1 modified=0").arg(chart))) << text.toStdString();
    const QStringList tabs = lines(text, QStringLiteral("tab 0 "));
    ASSERT_EQ(tabs.size(), 3) << text.toStdString();
    EXPECT_FALSE(tabs[0].contains(QLatin1String("[insert]")));
    EXPECT_FALSE(tabs[1].contains(QLatin1String("[insert]")));
    EXPECT_EQ(tabs[2], QStringLiteral("tab 0 2 [insert] Insert Chart"));
    EXPECT_EQ(lines(text, QStringLiteral("boxes 0 ")), QStringList{QStringLiteral("boxes 0 40")});
    EXPECT_EQ(lines(text, QStringLiteral("firstbox 0 ")),
              QStringList{QStringLiteral("firstbox 0 %1").arg(topName)});
    EXPECT_EQ(program->state(), QProcess::Running);
}

TEST_F(ZentrelProgram, WithoutAFileItStartsOnANewUnmodifiedChart)
{
    const QString report = file(QStringLiteral("report.txt"));
    start({}, report);
    const QString text = waitForReport(report, [](const QString &t) {
        return t.contains(QLatin1String("[insert]"));
    });
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.startsWith(QLatin1String("documents 1\ndocument 0 title=Untitled1 path= "
                                              "modified=0\n")))
        << text.toStdString();
    EXPECT_EQ(lines(text, QStringLiteral("tab 0 ")).size(), 2) << text.toStdString();
}

TEST_F(ZentrelProgram, ATemplateOpensAsANewUntitledChart)
{
    // A template the build made with the engine.
    const QString templ = file(QStringLiteral("organisation.ztxt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZT_BUILD_SHARE_DIR) +
                                QStringLiteral("/zentrel/templates/designs/Organisation.ztxt"),
                            templ));
    const QString report = file(QStringLiteral("report.txt"));
    QProcess *program = start({templ}, report);
    const QString text = waitForReport(report, [](const QString &t) {
        return t.contains(QLatin1String("[insert]"));
    });
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("document 0 title=Untitled1 path= ")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(templ));
}

TEST_F(ZentrelProgram, AFileThatCannotBeOpenedLeavesNoDocumentAndTheProgramRunning)
{
    const QString chart = file(QStringLiteral("whole.ztx"));
    ASSERT_FALSE(writeOrganisation(chart, 20, ftCurrentChart).isNull());
    QFile whole(chart);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    struct Case
    {
        const char *name;
        QByteArray content; ///< the file's bytes; none: the file is missing
        bool exists;
        const char *message; ///< what the program says about it
    };
    const Case cases[] = {
        {"truncated.ztx", bytes.left(bytes.size() / 3), true, "Can't open file: "},
        {"not-a-chart.ztx", QByteArray("this is no chart at all\n"), true, "not Zentrel file"},
        {"missing.ztx", QByteArray(), false, "was not found"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = file(QString::fromLatin1(row.name));
        if (row.exists) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(row.content);
        }
        const QString report = file(QString::fromLatin1(row.name) + QStringLiteral(".report"));
        QProcess *program = start({path}, report);
        const QString text = waitForReport(report, started);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(text, QStringLiteral("documents 0\n"));
        // The process is still running after its start-up: it has a window and no document.
        EXPECT_EQ(program->state(), QProcess::Running);
        program->kill();
        program->waitForFinished(10000);
        const QString said = QString::fromLocal8Bit(program->readAllStandardError());
        EXPECT_TRUE(said.contains(QString::fromLatin1(row.message))) << said.toStdString();
        if (row.exists) {
            QFile kept(path);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), row.content); // nothing was written over it
        }
    }
}

TEST_F(ZentrelProgram, ASecondStartWithHandOffGivesItsFileToTheRunningInstanceAndExitsZero)
{
    const QString first = file(QStringLiteral("first.ztx"));
    const QString second = file(QStringLiteral("second.ztx"));
    ASSERT_FALSE(writeOrganisation(first, 10, ftCurrentChart).isNull());
    ASSERT_FALSE(writeOrganisation(second, 15, ftCurrentChart).isNull());
    const QString report = file(QStringLiteral("report.txt"));
    start({first}, report);
    ASSERT_FALSE(waitForReport(report, [](const QString &t) {
                     return t.startsWith(QLatin1String("documents 1"));
                 }).isEmpty());

    QProcess *handing = start({QStringLiteral("-or"), second}, QString());
    ASSERT_TRUE(handing->waitForFinished(60000));
    EXPECT_EQ(handing->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(handing->exitCode(), 0);
    const QString text = waitForReport(report, [](const QString &t) {
        return t.startsWith(QLatin1String("documents 2"));
    });
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("path=%1 ").arg(second))) << text.toStdString();
}

TEST_F(ZentrelProgram, TheExitCodeIsTheErrorCodeVariables)
{
    struct Case
    {
        QStringList arguments;
        int code;
    };
    const Case cases[] = {
        // No object server, automation or DDE here: refused with a message and code 2.
        {{QStringLiteral("-Embedding")}, 2},
        {{QStringLiteral("-Automation")}, 2},
        {{QStringLiteral("-dde")}, 2},
        // The start resets the variable: a run that ends after its registration work answers
        // 0, whatever the environment held (0x0007 here).
        {{QStringLiteral("-unregister")}, 0},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        QProcess *program = start(row.arguments, QString());
        ASSERT_TRUE(program->waitForFinished(60000));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), row.code)
            << program->readAllStandardError().toStdString();
    }
}

} // namespace kvx::test::ZentrelProgramTest
