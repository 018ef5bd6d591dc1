// The program zentrel keeps its workspace from one run to the next, in processes of its own on
// the offscreen platform: a run asked to end from outside (as the desktop session ends it)
// closes as the user's close of its window does, and the chart it showed at the end is the one
// a start without a file opens again.

#include "Corvalin/Boundary/FileTypes.h"
#include "ZentrelClient/tests/OptionsSupport.h"
#include "ZentrelClient/tests/ZentrelProgramSupport.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelProgramTest {

/// A chart file of `boxes` boxes in the new chart's design, each showing its person's name,
/// title and department; false when it could not be written.
bool writeShownOrganisation(const QString &path, int boxes)
{
    return !writeOrganisation(path, boxes).isEmpty();
}

TEST_F(ZentrelProgram, TheChartShownAtTheLastExitOpensAgainAtAStartWithoutAFile)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_TRUE(writeShownOrganisation(chart, 20));
    const QString first = file(QStringLiteral("first.txt"));
    QProcess *program = start({chart}, first);
    ASSERT_FALSE(
        waitForReport(first,
                      [](const QString &t) { return t.contains(QLatin1String("\nboxes 0 ")); })
            .isEmpty())
        << program->readAllStandardError().toStdString();

    // Asked to end as the desktop session asks: an unmodified chart closes without a question.
    program->terminate();
    ASSERT_TRUE(program->waitForFinished(60000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();

    // The user asked for the last chart at start-up (the options say no at first).
    ASSERT_TRUE(kvx::test::writeProgramOption(file(QStringLiteral("config")),
                                   QStringLiteral("PreventOpenDocument"), 0));
    const QString second = file(QStringLiteral("second.txt"));
    program = start({}, second);
    const QString text = waitForReport(
        second, [](const QString &t) { return t.contains(QLatin1String("\nboxes 0 ")); });
    ASSERT_FALSE(text.isEmpty()) << program->readAllStandardError().toStdString();
    EXPECT_TRUE(text.startsWith(QLatin1String("documents 1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("path=%1 modified=0").arg(chart)))
        << text.toStdString();
    EXPECT_EQ(lines(text, QStringLiteral("boxes 0 ")), QStringList{QStringLiteral("boxes 0 20")});
}

} // namespace kvx::test::ZentrelProgramTest
