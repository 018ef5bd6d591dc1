// The program zentrel started from the command line for more than opening a chart, in
// processes of its own on the offscreen platform: printing a chart file ("-p", "-pt", "-or -p")
// through a real print system (a CUPS scheduler of the test's own whose printers write files),
// the pages read back with the PDF tools; the prints that find no printer or no file; and the
// title of the message about a wrong command line. (The runs without a display, the exit
// status table and the modes not available yet: ZentrelBatchRunTest.cpp.)

#include "WindowReportWait.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgFields.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TestChartWriter.h"
#include "ZentrelClient/tests/FilePrintQueue.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::ZentrelCommandLineTest {

/// The exit code of a print that printed nothing (the failure bit).
constexpr int kPrintFailedCode = 0x04;
/// The program's title, which its messages carry.
const QString kTitle = QStringLiteral("Veltrane Zentrel");

/// A text with every run of white space as one blank, as the PDF tools break lines in boxes.
QString oneLine(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" "));
}

/// What a PDF tool writes on its standard output for `file`; empty when it fails.
QString readPdf(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString &file)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(readPdf(QStringLiteral("pdfinfo"), {file}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

class ZentrelCommandLine : public ::testing::Test
{
protected:
    /// How a run ended: whether it ended in time, its exit code, what it wrote on stderr.
    struct SRun
    {
        bool finished = false;
        int code = -1;
        QString said;
    };

    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    void TearDown() override
    {
        for (auto &process : processes) {
            process->kill();
            process->waitForFinished(10000);
        }
    }

    QString file(const QString &name) const { return home.filePath(name); }
    /// A socket no print system listens on: a run there finds no printer.
    QString noPrintSystem() const { return file(QStringLiteral("no-cups.sock")); }

    /// Starts the program with `arguments`, its print system the scheduler on `cupsServer`,
    /// reporting its window into `report` (none when empty).
    QProcess *start(const QStringList &arguments, const QString &cupsServer,
                    const QString &report = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), file(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), file(QStringLiteral("cache")));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(file(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), file(QStringLiteral("runtime")));
        env.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
        env.insert(QStringLiteral("ErrorCode"), QStringLiteral("0x0007"));
        env.remove(QStringLiteral("ZT_WINDOW_REPORT"));
        if (!report.isEmpty())
            env.insert(QStringLiteral("ZT_WINDOW_REPORT"), report);
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->start(QString::fromLatin1(ZT_ZENTREL_PROGRAM), arguments);
        EXPECT_TRUE(process->waitForStarted(20000));
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    /// Runs the program to its end (half a minute at most).
    SRun run(const QStringList &arguments, const QString &cupsServer)
    {
        QProcess *program = start(arguments, cupsServer);
        SRun ran;
        ran.finished =
            program->waitForFinished(30000) && program->exitStatus() == QProcess::NormalExit;
        ran.code = program->exitCode();
        ran.said = QString::fromLocal8Bit(program->readAllStandardError());
        return ran;
    }

    /// The report once it holds `wanted`; empty when it does not within a minute.
    static QString waitForReport(const QString &report, const QString &wanted)
    {
        return waitForReportHolding(report, wanted);
    }

    /// What the pages of a printed file show: how many boxes of `names` (each box shows its
    /// person's full name) and which of `names` its text does not hold.
    struct SPrinted
    {
        int boxes = 0;
        QStringList missing;
    };
    static SPrinted readPrint(const QString &printed, const QStringList &names)
    {
        const QString text =
            oneLine(readPdf(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")}));
        SPrinted read;
        for (const QString &name : names) {
            if (text.contains(name))
                ++read.boxes;
            else
                read.missing.append(name);
        }
        return read;
    }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(ZentrelCommandLine, APrintGoesThroughThePrintSystemToTheDefaultOrTheNamedPrinter)
{
    CFilePrintQueue queues;
    QString why;
    ASSERT_TRUE(queues.Started(&why)) << why.toStdString();
    const QString chart = file(QStringLiteral("organisation.ztx"));
    const QStringList names = writeOrganisation(chart, 12, COrgGenerator::defaultSeed);
    ASSERT_EQ(names.size(), 12);
    const char *defaultQueue = CFilePrintQueue::kDefaultQueue;
    const char *otherQueue = CFilePrintQueue::kOtherQueue;
    const QString other = QString::fromLatin1(otherQueue);
    struct Case
    {
        QStringList arguments;
        const char *printedOn;
    };
    const Case cases[] = {
        {{QStringLiteral("-p"), chart}, defaultQueue},
        {{QStringLiteral("-pt"), chart, other}, otherQueue},
        // The driver and port words name nothing on this system.
        {{QStringLiteral("-pt"), chart, other, QStringLiteral("driver"), QStringLiteral("port")},
         otherQueue},
        // No instance runs to hand the print to: this one prints.
        {{QStringLiteral("-or"), QStringLiteral("-p"), chart}, defaultQueue},
    };
    int jobs[2] = {0, 0};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const bool onDefault = row.printedOn == defaultQueue;
        const char *idle = onDefault ? otherQueue : defaultQueue;
        QFile::remove(queues.OutputFile(defaultQueue));
        QFile::remove(queues.OutputFile(otherQueue));
        const SRun ran = run(row.arguments, queues.Socket());
        ASSERT_TRUE(ran.finished) << ran.said.toStdString();
        EXPECT_EQ(ran.code, 0) << ran.said.toStdString();
        ASSERT_TRUE(queues.WaitForJobsDone(row.printedOn, 60000)) << ran.said.toStdString();
        EXPECT_EQ(queues.JobCount(row.printedOn), ++jobs[onDefault ? 0 : 1]);
        EXPECT_EQ(queues.JobCount(idle), jobs[onDefault ? 1 : 0]);
        EXPECT_FALSE(QFile::exists(queues.OutputFile(idle)));
        const QString printed = queues.OutputFile(row.printedOn);
        EXPECT_EQ(pdfPageCount(printed), 1);
        const SPrinted pages = readPrint(printed, names);
        EXPECT_EQ(pages.boxes, 12);
        EXPECT_EQ(pages.missing, QStringList());
    }
}

TEST_F(ZentrelCommandLine, APrintHandedToTheRunningInstancePrintsThereAndClosesItsFileAgain)
{
    CFilePrintQueue queues;
    QString why;
    ASSERT_TRUE(queues.Started(&why)) << why.toStdString();
    const char *queue = CFilePrintQueue::kDefaultQueue;
    const QString shown = file(QStringLiteral("shown.ztx"));
    const QString printed = file(QStringLiteral("printed.ztx"));
    const QStringList shownNames = writeOrganisation(shown, 10, COrgGenerator::defaultSeed);
    const QStringList printedNames = writeOrganisation(printed, 8, COrgGenerator::defaultSeed);
    ASSERT_EQ(shownNames.size(), 10);
    ASSERT_EQ(printedNames.size(), 8);
    const QString report = file(QStringLiteral("report.txt"));
    QProcess *running = start({shown}, queues.Socket(), report);
    ASSERT_FALSE(waitForReport(report, QStringLiteral("path=%1 ").arg(shown)).isEmpty());

    // The second start finds no printer of its own: only the running instance can print.
    const SRun handing =
        run({QStringLiteral("-or"), QStringLiteral("-p"), printed}, noPrintSystem());
    ASSERT_TRUE(handing.finished);
    EXPECT_EQ(handing.code, 0) << handing.said.toStdString();
    ASSERT_TRUE(queues.WaitForJobsDone(queue, 60000)) << handing.said.toStdString();
    EXPECT_EQ(queues.JobCount(queue), 1);
    // The printed chart's eight boxes, not the ten of the shown one: of the shown chart's
    // names the print holds those the printed chart shows too, and none of the others.
    const SPrinted pages = readPrint(queues.OutputFile(queue), printedNames);
    EXPECT_EQ(pages.boxes, 8);
    EXPECT_EQ(pages.missing, QStringList());
    QStringList shownOnly;
    for (const QString &name : shownNames)
        if (!printedNames.contains(name))
            shownOnly.append(name);
    ASSERT_FALSE(shownOnly.isEmpty());
    EXPECT_EQ(readPrint(queues.OutputFile(queue), shownOnly).boxes, 0);
    // The running instance goes on with its own chart; the printed file was open only for
    // the print.
    const QString text = waitForReport(report, QStringLiteral("documents 1\n"));
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("path=%1 ").arg(shown))) << text.toStdString();
    EXPECT_FALSE(text.contains(printed)) << text.toStdString();
    EXPECT_EQ(running->state(), QProcess::Running);
}

TEST_F(ZentrelCommandLine, APrintWithoutItsPrinterOrItsFileSaysSoPrintsNothingAndFails)
{
    CFilePrintQueue queues;
    QString why;
    ASSERT_TRUE(queues.Started(&why)) << why.toStdString();
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_FALSE(writeOrganisation(chart, 6, COrgGenerator::defaultSeed).isEmpty());
    struct Case
    {
        QStringList arguments;
        QString cupsServer;
        QString said;
    };
    const Case cases[] = {
        {{QStringLiteral("-p"), chart},
         noPrintSystem(),
         QStringLiteral("%1: No printer was found: %2 was not printed.").arg(kTitle, chart)},
        {{QStringLiteral("-or"), QStringLiteral("-p"), chart},
         noPrintSystem(),
         QStringLiteral("%1: No printer was found: %2 was not printed.").arg(kTitle, chart)},
        {{QStringLiteral("-pt"), chart, QStringLiteral("NoSuchPrinter")},
         queues.Socket(),
         QStringLiteral("%1: The printer NoSuchPrinter was not found: %2 was not printed.")
             .arg(kTitle, chart)},
        // The printer is there, the file is not: the document says so.
        {{QStringLiteral("-p"), file(QStringLiteral("missing.ztx"))},
         queues.Socket(),
         QStringLiteral("was not found")},
        {{QStringLiteral("-p")},
         queues.Socket(),
         QStringLiteral("%1: No chart file was named to print: nothing was printed.").arg(kTitle)},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const SRun ran = run(row.arguments, row.cupsServer);
        ASSERT_TRUE(ran.finished) << ran.said.toStdString();
        EXPECT_EQ(ran.code, kPrintFailedCode) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains(row.said)) << ran.said.toStdString();
    }
    for (const char *queue : {CFilePrintQueue::kDefaultQueue, CFilePrintQueue::kOtherQueue}) {
        EXPECT_EQ(queues.JobCount(queue), 0) << queue;
        EXPECT_FALSE(QFile::exists(queues.OutputFile(queue))) << queue;
    }
}

TEST_F(ZentrelCommandLine, AWrongCommandLineIsShownUnderTheProgramsTitleAndTheProgramStarts)
{
    const QString report = file(QStringLiteral("report.txt"));
    QProcess *program = start({QStringLiteral("-bogus")}, noPrintSystem(), report);
    // As without arguments: a new chart.
    EXPECT_FALSE(waitForReport(report, QStringLiteral("title=Untitled1 ")).isEmpty());
    EXPECT_EQ(program->state(), QProcess::Running);
    program->kill();
    program->waitForFinished(10000);
    const QString said = QString::fromLocal8Bit(program->readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("%1: Wrong command line %2 -bogus")
                                  .arg(kTitle, QString::fromLatin1(ZT_ZENTREL_PROGRAM))))
        << said.toStdString();
}

} // namespace kvx::test::ZentrelCommandLineTest
