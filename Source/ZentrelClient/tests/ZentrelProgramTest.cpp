// The program zentrel as a user starts it, in processes of its own on the offscreen platform:
// what its window shows (read from the window report it writes when ZT_WINDOW_REPORT names a
// file), the services it fills at its start, the hand-off of a second start to the running
// instance, and the exit codes of the starts it refuses. What it does with the files it opens
// is ZentrelProgramOpenTest's.

#include "Corvalin/Boundary/FileTypes.h"
#include "ZentrelClient/tests/ZentrelProgramSupport.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <iterator>

namespace kvx::test::ZentrelProgramTest {

TEST_F(ZentrelProgram, AChartFileShowsATabPerChartTheInsertTabAndTheRootsFirstBox)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    const QString topName = writeOrganisation(chart, 40).value(0);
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

TEST_F(ZentrelProgram, ABriefReportCountsTheBoxesAndFramesButLeavesOutWhatItSaysOfEachBox)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_FALSE(writeOrganisation(chart, 40).isEmpty());
    const auto painted = [](const QString &t) {
        return t.contains(QLatin1String("\nboxes 0 ")) &&
               QRegularExpression(QStringLiteral("\nframes 0 [1-9]")).match(t).hasMatch();
    };
    for (const bool brief : {false, true}) {
        SCOPED_TRACE(brief ? "brief" : "whole");
        briefReport = brief;
        const QString report =
            file(brief ? QStringLiteral("brief.txt") : QStringLiteral("whole.txt"));
        QProcess *program = start({chart}, report);
        const QString text = waitForReport(report, painted);
        ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
        EXPECT_EQ(lines(text, QStringLiteral("boxes 0 ")),
                  QStringList{QStringLiteral("boxes 0 40")});
        EXPECT_EQ(lines(text, QStringLiteral("firstbox 0 ")).size(), 1);
        EXPECT_EQ(lines(text, QStringLiteral("box 0 ")).size(), brief ? 0 : 40)
            << text.toStdString();
        EXPECT_EQ(lines(text, QStringLiteral("segment 0 ")).isEmpty(), brief);
        EXPECT_EQ(lines(text, QStringLiteral("area 0 ")).size(), brief ? 0 : 1);
        EXPECT_EQ(lines(text, QStringLiteral("tab 0 ")).size(), 3);
        EXPECT_EQ(lines(text, QStringLiteral("window ")).size(), 1);
        // The next start must not hand its file to this instance.
        program->kill();
        program->waitForFinished(20000);
    }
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

// The services the libraries reach through ports: the running program has filled each (an
// empty one would make every file dialog answer as cancelled, grid printing print nothing, the
// chart-file notices plain messages, sub-chart printing and in-place editing do nothing, and
// the e-mail attachment offer no settings).
TEST_F(ZentrelProgram, EveryPortOfTheRunningProgramIsFilled)
{
    const QString report = file(QStringLiteral("report.txt"));
    QProcess *program = start({}, report);
    const QString text = waitForReport(report, [](const QString &t) {
        return t.contains(QLatin1String("[insert]")) && t.contains(QLatin1String("\nport "));
    });
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    const QStringList ports = lines(text, QStringLiteral("port "));
    const char *const names[] = {"fileDialogs",        "gridPrintDialog", "chartFileNotices",
                                 "subchartPrintViews", "inPlaceEditors",  "attachSettings"};
    ASSERT_EQ(ports.size(), qsizetype(std::size(names))) << text.toStdString();
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(ports[qsizetype(i)],
                  QStringLiteral("port %1 filled").arg(QLatin1String(names[i])));
}

TEST_F(ZentrelProgram, ASecondStartWithHandOffGivesItsFileToTheRunningInstanceAndExitsZero)
{
    const QString first = file(QStringLiteral("first.ztx"));
    const QString second = file(QStringLiteral("second.ztx"));
    ASSERT_FALSE(writeOrganisation(first, 10).isEmpty());
    ASSERT_FALSE(writeOrganisation(second, 15).isEmpty());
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
        // No object server, automation or DDE here: refused with a message, the failure bit
        // and its detail 0x08.
        {{QStringLiteral("-Embedding")}, 0x0C},
        {{QStringLiteral("-Automation")}, 0x0C},
        {{QStringLiteral("-dde")}, 0x0C},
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
