// The program zentrel run from the command line with no display for what needs no window:
// a print into a PDF file (the printer "PDF"), read back with the PDF tools and set beside
// the print system's own print of the same chart; each row of the exit-status table from a
// real run; the modes whose subsystem this system does not have, which fail with their own
// status and write nothing.

#include "ZentrelClient/tests/BatchRunSupport.h"
#include "ZentrelClient/tests/FilePrintQueue.h"

#include <QtCore/QFileInfo>

namespace kvx::test::BatchRun {
using ZentrelBatchRun = BatchRunTest;

TEST_F(ZentrelBatchRun, APrintToThePdfPrinterNeedsNoDisplayAndHoldsThePagesThePrintSystemPrints)
{
    CFilePrintQueue queues;
    QString why;
    ASSERT_TRUE(queues.Started(&why)) << why.toStdString();
    const char *queue = CFilePrintQueue::kOtherQueue;
    struct Case
    {
        const char *name;
        int boxes;
    };
    const Case cases[] = {{"small.ztx", 12}, {"large.ztx", 400}};
    int jobs = 0;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString chart = file(QString::fromLatin1(row.name));
        ASSERT_TRUE(writeStaffChart(chart, row.boxes));
        const QString pdf = file(QStringLiteral("%1.pdf").arg(row.boxes));
        const SRun printed = run({QStringLiteral("-pt"), chart, QStringLiteral("PDF"),
                                  QStringLiteral("x"), pdf});
        ASSERT_TRUE(printed.finished) << printed.said.toStdString();
        EXPECT_EQ(printed.code, 0) << printed.said.toStdString();
        EXPECT_TRUE(pdfSound(pdf));
        const int pages = pdfPages(pdf);
        EXPECT_GT(pages, 0);
        EXPECT_EQ(pdfBoxes(pdf), row.boxes);

        // The same chart through the print system's queue: as many pages.
        const SRun queued =
            run({QStringLiteral("-pt"), chart, QString::fromLatin1(queue)}, queues.Socket());
        ASSERT_TRUE(queued.finished) << queued.said.toStdString();
        EXPECT_EQ(queued.code, 0) << queued.said.toStdString();
        ASSERT_TRUE(queues.WaitForJobsDone(queue, 60000));
        EXPECT_EQ(queues.JobCount(queue), ++jobs);
        EXPECT_EQ(pdfPages(queues.OutputFile(queue)), pages);

        // A second print keeps the file without "-y" and replaces it with it.
        ASSERT_TRUE(writeBytes(pdf, "kept"));
        const SRun kept = run({QStringLiteral("-pt"), chart, QStringLiteral("PDF"),
                               QStringLiteral("x"), pdf});
        EXPECT_EQ(kept.code, kTargetKept) << kept.said.toStdString();
        EXPECT_TRUE(kept.said.contains(QStringLiteral("%1: %2 already exists and was kept")
                                           .arg(kTitle, pdf)))
            << kept.said.toStdString();
        EXPECT_EQ(bytesOf(pdf), QByteArray("kept"));
        const SRun replaced = run({QStringLiteral("-pt"), chart, QStringLiteral("PDF"),
                                   QStringLiteral("x"), pdf, QStringLiteral("-y")});
        EXPECT_EQ(replaced.code, 0) << replaced.said.toStdString();
        EXPECT_EQ(pdfPages(pdf), pages);
    }
}

TEST_F(ZentrelBatchRun, EachRowOfTheExitStatusTableComesFromARealRun)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_TRUE(writeStaffChart(chart, 8));
    const QString existing = file(QStringLiteral("existing.pdf"));
    ASSERT_TRUE(writeBytes(existing, "was there"));
    struct Case
    {
        QStringList arguments;
        int code;
        QString said;
    };
    const QString pdf = QStringLiteral("PDF");
    const QString x = QStringLiteral("x");
    const Case cases[] = {
        {{QStringLiteral("-pt"), chart, pdf, x, file(QStringLiteral("written.pdf"))}, 0, {}},
        // An open without interaction ends after the open.
        {{QStringLiteral("-n"), chart}, 0, {}},
        {{QStringLiteral("-Embedding")}, kObjectServerRefused, QStringLiteral("object server")},
        {{QStringLiteral("-dde")}, kObjectServerRefused, QStringLiteral("object server")},
        {{QStringLiteral("-pt"), chart, pdf, x, existing},
         kTargetKept,
         QStringLiteral("%1 already exists and was kept").arg(existing)},
        {{QStringLiteral("-pt"), chart, pdf, x, file(QStringLiteral("none/out.pdf"))},
         kSaveFailed,
         QStringLiteral("%1 cannot be written").arg(file(QStringLiteral("none/out.pdf")))},
        // A parser error of a line that runs without a window: nothing is done.
        {{QStringLiteral("-p"), QStringLiteral("-bogus"), chart},
         kFailed,
         QStringLiteral("The command line was not understood")},
        {{QStringLiteral("-p"), chart},
         kFailed,
         QStringLiteral("No printer was found: %1 was not printed").arg(chart)},
        {{QStringLiteral("-pt"), chart, QStringLiteral("NoSuchPrinter")},
         kFailed,
         QStringLiteral("The printer NoSuchPrinter was not found")},
        {{QStringLiteral("-pt"), file(QStringLiteral("missing.ztx")), pdf, x,
          file(QStringLiteral("missing.pdf"))},
         kFailed,
         QStringLiteral("was not found")},
        {{QStringLiteral("-pt"), chart, pdf}, kFailed, QStringLiteral("needs the file")},
        {{QStringLiteral("-n"), file(QStringLiteral("missing.ztx"))},
         kFailed,
         QStringLiteral("was not found")},
        // A quiet import or a refresh of a source that is not there.
        {{QStringLiteral("-q"), QStringLiteral("-i"), file(QStringLiteral("missing.csv")), chart},
         kFailed,
         QStringLiteral("Can't open file: %1").arg(file(QStringLiteral("missing.csv")))},
        {{QStringLiteral("-r"), file(QStringLiteral("missing.ztx"))},
         kFailed,
         QStringLiteral("Can't open file: %1").arg(file(QStringLiteral("missing.ztx")))},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const SRun ran = run(row.arguments);
        ASSERT_TRUE(ran.finished) << ran.said.toStdString();
        EXPECT_EQ(ran.code, row.code) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains(row.said)) << ran.said.toStdString();
    }
    EXPECT_EQ(bytesOf(existing), QByteArray("was there"));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("missing.pdf"))));
    EXPECT_GT(pdfPages(file(QStringLiteral("written.pdf"))), 0);
}

TEST_F(ZentrelBatchRun, APdfIntoAFolderTheUserCannotWriteIsAFailedSave)
{
    // The super-user writes into every folder: the run is the system's user "nobody".
    const passwd *nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !nobody)
        GTEST_SKIP() << "no user nobody to run as";
    const std::optional<uid_t> user =
        nobody ? std::optional<uid_t>(nobody->pw_uid) : std::nullopt;
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_TRUE(writeStaffChart(chart, 6));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("locked")));
    if (nobody) {
        for (const QString &path : {home.path(), chart, file(QStringLiteral("locked"))})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid,
                              nobody->pw_gid),
                      0);
    }
    ASSERT_TRUE(QFile::setPermissions(file(QStringLiteral("locked")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString pdf = file(QStringLiteral("locked/out.pdf"));
    const SRun ran = run({QStringLiteral("-pt"), chart, QStringLiteral("PDF"),
                          QStringLiteral("x"), pdf},
                         {}, QString::fromLatin1(ZT_ZENTREL_PROGRAM), user);
    ASSERT_TRUE(ran.finished) << ran.said.toStdString();
    EXPECT_EQ(ran.code, kSaveFailed) << ran.said.toStdString();
    EXPECT_TRUE(ran.said.contains(QStringLiteral("%1 cannot be written").arg(pdf)))
        << ran.said.toStdString();
    EXPECT_TRUE(QDir(file(QStringLiteral("locked"))).isEmpty());
    QFile::setPermissions(file(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(ZentrelBatchRun, ModesWhoseSubsystemIsMissingFailWithTheirStatusAndWriteNothing)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    const QString source = file(QStringLiteral("source.ztx"));
    ASSERT_TRUE(writeStaffChart(chart, 6));
    ASSERT_TRUE(writeStaffChart(source, 4));
    const QByteArray chartBytes = bytesOf(chart);
    const QByteArray sourceBytes = bytesOf(source);
    const QStringList before = filesWritten();
    const QString second = file(QStringLiteral("second.ztx"));
    const QString out = file(QStringLiteral("out.html"));
    const QString missingText = QStringLiteral("is not available on this system yet");
    const QString noPublishers = QStringLiteral(
        "Zentrel publishers failed to initialize properly or none found [message 111");
    struct Case
    {
        QStringList arguments;
        QString said;
    };
    const Case cases[] = {
        {{QStringLiteral("-q"), chart}, QStringLiteral("Importing a data file ") + missingText},
        // The import source is the "-i" file, not the first free word.
        {{QStringLiteral("-q"), QStringLiteral("-i"), source, chart},
         QStringLiteral("(%1)").arg(source)},
        {{QStringLiteral("-r"), chart}, QStringLiteral("Refreshing a chart from its data source")},
        {{QStringLiteral("-r"), chart, QStringLiteral("-i"), source}, missingText},
        {{QStringLiteral("-r"), QStringLiteral("-RefreshToTemp"), chart, second}, missingText},
        {{QStringLiteral("-ppdf"), QStringLiteral("-r"), chart, file(QStringLiteral("o.pdf"))},
         missingText},
        {{QStringLiteral("-phtml"), chart, out}, noPublishers},
        {{QStringLiteral("-pw"), chart, out}, noPublishers},
        {{QStringLiteral("-ppp"), chart, out}, noPublishers},
        {{QStringLiteral("-po"), chart, out}, noPublishers},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const SRun ran = run(row.arguments);
        ASSERT_TRUE(ran.finished) << ran.said.toStdString();
        EXPECT_EQ(ran.code, kNotBuilt) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains(kTitle + QStringLiteral(": "))) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains(row.said)) << ran.said.toStdString();
        EXPECT_EQ(filesWritten(), before);
        EXPECT_EQ(bytesOf(chart), chartBytes);
        EXPECT_EQ(bytesOf(source), sourceBytes);
    }
}

TEST_F(ZentrelBatchRun, ALineThatRunsWithoutAWindowIsNotHandedToTheRunningInstance)
{
    const QString shown = file(QStringLiteral("shown.ztx"));
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_TRUE(writeStaffChart(shown, 5));
    ASSERT_TRUE(writeStaffChart(chart, 6));
    const QString report = file(QStringLiteral("report.txt"));
    QProcess *instance = startRunning({shown}, report);
    ASSERT_FALSE(waitForReport(report, QStringLiteral("path=%1 ").arg(shown)).isEmpty());
    struct Case
    {
        QStringList arguments;
        int code;
        QString said;
    };
    const Case cases[] = {
        // The running instance would only open the file: the run is carried out here.
        {{QStringLiteral("-or"), QStringLiteral("-q"), chart},
         kNotBuilt,
         QStringLiteral("Importing a data file is not available")},
        {{QStringLiteral("-or"), QStringLiteral("-n"), file(QStringLiteral("missing.ztx"))},
         kFailed,
         QStringLiteral("was not found")},
        {{QStringLiteral("-or"), QStringLiteral("-c"), chart}, 0, {}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const SRun ran = run(row.arguments);
        ASSERT_TRUE(ran.finished) << ran.said.toStdString();
        EXPECT_EQ(ran.code, row.code) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains(row.said)) << ran.said.toStdString();
    }
    // The running instance shows its own chart alone.
    const QString text = waitForReport(report, QStringLiteral("documents 1\n"));
    EXPECT_TRUE(text.contains(QStringLiteral("path=%1 ").arg(shown))) << text.toStdString();
    EXPECT_FALSE(text.contains(chart)) << text.toStdString();
    EXPECT_EQ(instance->state(), QProcess::Running);
}

} // namespace kvx::test::BatchRun
