// The program zentrel running stored tasks of the task database ("-s n") with no display:
// the database made on first use from the empty one the program ships, the tasks the test
// stores through the database's own layer, the outcome logged under the task log id, the
// publish that takes the best matching task's paths ("-u"); and the bad databases: one that is
// damaged (left as it is), one the program cannot make because its empty one is missing, and
// the tasks that do not exist or name no chart.

#include "ZentrelClient/App/TaskDatabase.h"
#include "ZentrelClient/tests/BatchRunSupport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <cstring>

namespace kvx::test::BatchRun {
namespace {

/// The parts of a task log entry.
struct SLogEntry
{
    bool read = false;
    double time = 0;
    int success = -1;
    QString text;
};
SLogEntry readLogEntry(const QByteArray &entry)
{
    SLogEntry out;
    if (entry.size() < 13)
        return out;
    const quint64 bits = qFromLittleEndian<quint64>(entry.constData());
    std::memcpy(&out.time, &bits, sizeof out.time);
    out.success = entry.at(8);
    const quint32 length = qFromLittleEndian<quint32>(entry.constData() + 9);
    if (qsizetype(13 + 2 * length) != entry.size())
        return out;
    for (quint32 i = 0; i < length; ++i)
        out.text.append(QChar(qFromLittleEndian<quint16>(entry.constData() + 13 + 2 * i)));
    out.read = true;
    return out;
}

/// Today as an automation date's whole days.
double automationToday()
{
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

} // namespace

using ZentrelStoredTask = BatchRunTest;

TEST_F(ZentrelStoredTask, ATaskOfTheDatabaseRunsAndItsOutcomeIsLoggedUnderTheTaskLogId)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_TRUE(writeStaffChart(chart, 10));
    // The first use makes the database from the empty one; the task is not in it.
    const SRun first = run({QStringLiteral("-s"), QStringLiteral("10")});
    ASSERT_TRUE(first.finished) << first.said.toStdString();
    EXPECT_EQ(first.code, kFailed);
    EXPECT_TRUE(first.said.contains(
        QStringLiteral("There is no stored task 10 in the task database %1").arg(taskDatabase())))
        << first.said.toStdString();
    ASSERT_TRUE(QFileInfo::exists(taskDatabase()));

    const QString published = file(QStringLiteral("published.pdf"));
    {
        CTaskDatabase database;
        ASSERT_EQ(database.Open(taskDatabase()), CTaskDatabase::EOpen::Opened);
        ASSERT_TRUE(database.PutShortcut({10, chart, published, {}, 8}));
        ASSERT_TRUE(database.PutShortcut({11, {}, {}, {}, 8}));
        ASSERT_TRUE(database.PutShortcut({12, chart, {}, QStringLiteral("Text"), 0}));
        ASSERT_TRUE(database.PutShortcut({13, chart, file(QStringLiteral("d.txt")), {}, 11}));
        ASSERT_TRUE(database.PutShortcut({14, chart, file(QStringLiteral("e.html")), {}, 7}));
    }
    struct Case
    {
        QStringList arguments;
        int code;
        QString said;      ///< on stderr (nothing checked when empty)
        const char *logged; ///< the task log value written; none when null
        int success;
        QString text;
    };
    const Case cases[] = {
        {{QStringLiteral("-s"), QStringLiteral("10"), QStringLiteral("-TaskId"),
          QStringLiteral("10")},
         0, {}, "data0A", 1, QStringLiteral("10")},
        // A task log id of 0 logs nothing.
        {{QStringLiteral("-s"), QStringLiteral("10"), QStringLiteral("-TaskId"),
          QStringLiteral("0"), QStringLiteral("-y")},
         0, {}, nullptr, 0, {}},
        {{QStringLiteral("-s"), QStringLiteral("11"), QStringLiteral("-TaskId"),
          QStringLiteral("255")},
         kFailed, QStringLiteral("The stored task 11 names no chart file"), "dataFF", 0,
         QStringLiteral("11")},
        {{QStringLiteral("-s"), QStringLiteral("12")}, kNotBuilt,
         QStringLiteral("Importing a data file is not available"), nullptr, 0, {}},
        // An export of a table whose task keeps no table of fields.
        {{QStringLiteral("-s"), QStringLiteral("13")}, kFailed,
         QStringLiteral("The stored task 13 holds no table of fields to export"), nullptr, 0, {}},
        {{QStringLiteral("-s"), QStringLiteral("14")}, kNotBuilt,
         QStringLiteral("publishers failed to initialize"), nullptr, 0, {}},
        {{QStringLiteral("-s"), QStringLiteral("99"), QStringLiteral("-TaskId"),
          QStringLiteral("256")},
         kFailed, QStringLiteral("There is no stored task 99"), "data100", 0,
         QStringLiteral("99")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        const SRun ran = run(row.arguments);
        ASSERT_TRUE(ran.finished) << ran.said.toStdString();
        EXPECT_EQ(ran.code, row.code) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains(row.said)) << ran.said.toStdString();
        if (row.logged) {
            const SLogEntry entry = readLogEntry(taskLog(QString::fromLatin1(row.logged)));
            ASSERT_TRUE(entry.read);
            EXPECT_EQ(entry.success, row.success);
            EXPECT_EQ(entry.text, row.text);
            EXPECT_GE(entry.time, automationToday());
            EXPECT_LT(entry.time, automationToday() + 2);
        }
    }
    EXPECT_TRUE(taskLog(QStringLiteral("data00")).isEmpty());
    EXPECT_TRUE(pdfSound(published));
    EXPECT_EQ(pdfBoxes(published), 10);
    for (const char *written : {"d.txt", "e.html"})
        EXPECT_FALSE(QFileInfo::exists(file(QString::fromLatin1(written)))) << written;
}

TEST_F(ZentrelStoredTask, APublishWithStoredSettingsTakesTheSecondFileOfTheMatchingTask)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    const QString other = file(QStringLiteral("other.ztx"));
    ASSERT_TRUE(writeStaffChart(chart, 6));
    ASSERT_TRUE(writeStaffChart(other, 3));
    ASSERT_EQ(run({QStringLiteral("-s"), QStringLiteral("1")}).code, kFailed); // made
    {
        CTaskDatabase database;
        ASSERT_EQ(database.Open(taskDatabase()), CTaskDatabase::EOpen::Opened);
        ASSERT_TRUE(database.PutShortcut({20, other, file(QStringLiteral("other.pdf")), {}, 8}));
        // The same file by another spelling of its path.
        ASSERT_TRUE(database.PutShortcut(
            {21, home.path() + QStringLiteral("/./organisation.ztx"), file(QStringLiteral("a.pdf")),
             {}, 8}));
        ASSERT_TRUE(database.PutShortcut({22, chart, file(QStringLiteral("b.pdf")), {}, 8}));
        // Another target's task is not looked at.
        ASSERT_TRUE(database.PutShortcut({19, chart, file(QStringLiteral("print.pdf")), {}, 2}));
    }
    const SRun ran = run({QStringLiteral("-ppdf"), QStringLiteral("-u"), chart});
    ASSERT_TRUE(ran.finished) << ran.said.toStdString();
    EXPECT_EQ(ran.code, 0) << ran.said.toStdString();
    EXPECT_EQ(pdfBoxes(file(QStringLiteral("a.pdf"))), 6);
    for (const char *kept : {"b.pdf", "other.pdf", "print.pdf", "organisation.pdf"})
        EXPECT_FALSE(QFileInfo::exists(file(QString::fromLatin1(kept)))) << kept;
    // Without "-u" the second file is beside the chart.
    EXPECT_EQ(run({QStringLiteral("-ppdf"), chart}).code, 0);
    EXPECT_EQ(pdfBoxes(file(QStringLiteral("organisation.pdf"))), 6);
}

TEST_F(ZentrelStoredTask, ADamagedOrMissingDatabaseEndsTheRunAndIsNeverOverwritten)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_TRUE(writeStaffChart(chart, 4));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(taskDatabase()).absolutePath()));
    const QByteArray damaged("these bytes are no database, and they stay as they are");
    ASSERT_TRUE(writeBytes(taskDatabase(), damaged));
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("-s"), QStringLiteral("1")},
          QStringList{QStringLiteral("-ppdf"), chart, file(QStringLiteral("o.pdf"))}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const SRun ran = run(arguments);
        ASSERT_TRUE(ran.finished) << ran.said.toStdString();
        EXPECT_EQ(ran.code, kFailed) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains(
            QStringLiteral("The task database %1 cannot be read").arg(taskDatabase())))
            << ran.said.toStdString();
        EXPECT_EQ(bytesOf(taskDatabase()), damaged);
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("o.pdf"))));
    }

    // A program whose empty database is missing (its own folders without share/): message
    // 591 and nothing made.
    ASSERT_TRUE(QFile::remove(taskDatabase()));
    const QString prefix = file(QStringLiteral("prefix"));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    const QString built = QString::fromLatin1(ZT_ZENTREL_PROGRAM);
    const QString program = prefix + QStringLiteral("/bin/zentrel");
    ASSERT_EQ(::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()),
              0);
    ASSERT_TRUE(QFile::link(QFileInfo(built).absolutePath() + QStringLiteral("/../lib"),
                            prefix + QStringLiteral("/lib")));
    const SRun missing = run({QStringLiteral("-s"), QStringLiteral("1")}, {}, program);
    ASSERT_TRUE(missing.finished) << missing.said.toStdString();
    EXPECT_EQ(missing.code, kFailed) << missing.said.toStdString();
    EXPECT_TRUE(missing.said.contains(
        QStringLiteral("%1: Could not find input file Zentrel10.mdb [message 591, answered 1]")
            .arg(kTitle)))
        << missing.said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(taskDatabase()));
}

TEST_F(ZentrelStoredTask, TheFirstUseTakesTheTasksOfTheMostRecentEarlierReleaseOver)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_TRUE(writeStaffChart(chart, 5));
    const QString schema = QStringLiteral(ZT_BUILD_SHARE_DIR "/zentrel/Zentrel10.sql");
    struct Older
    {
        const char *folder;
        const char *pdf;
    };
    // Release 9's folder is looked at first; release 8's is not looked at then.
    const Older olders[] = {{"Zentrel9", "nine.pdf"}, {"Zentrel8", "eight.pdf"}};
    for (const Older &older : olders) {
        const QString folder = file(QStringLiteral("data/") + QString::fromLatin1(older.folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        CTaskDatabase database;
        ASSERT_EQ(database.Open(folder + QStringLiteral("/Zentrel.mdb"), schema),
                  CTaskDatabase::EOpen::Opened);
        ASSERT_TRUE(database.PutShortcut(
            {7, chart, file(QString::fromLatin1(older.pdf)), {}, 8}));
        ASSERT_TRUE(database.WriteText(7, 1098, QStringLiteral("kept")));
    }
    const SRun ran = run({QStringLiteral("-s"), QStringLiteral("7")});
    ASSERT_TRUE(ran.finished) << ran.said.toStdString();
    EXPECT_EQ(ran.code, 0) << ran.said.toStdString();
    EXPECT_EQ(pdfBoxes(file(QStringLiteral("nine.pdf"))), 5);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("eight.pdf"))));
    CTaskDatabase current;
    ASSERT_EQ(current.Open(taskDatabase()), CTaskDatabase::EOpen::Opened);
    EXPECT_EQ(current.ReadText(7, 1098), QStringLiteral("kept"));
}

} // namespace kvx::test::BatchRun
