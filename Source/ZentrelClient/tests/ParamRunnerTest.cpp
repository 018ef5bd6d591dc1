// The command-line runner's choices that a run of the program shows only in part: which lines
// run without a window, the stored task a publish with "-u" takes, the task log's names; and
// the stored-task database's layer: made from its SQL text, its parameters as text, number
// and bytes, a file that is no database left as it is.

#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/App/ParamRunner.h"
#include "ZentrelClient/App/TaskDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::ParamRunnerTest {
namespace {

const QString kSchema = QStringLiteral(ZT_BUILD_SHARE_DIR "/zentrel/Zentrel10.sql");

} // namespace

TEST(ParamRunner, TheLinesThatRunWithoutAWindow)
{
    struct Case
    {
        QStringList words; ///< after the program word
        bool batch;
    };
    const Case cases[] = {
        {{}, false},
        {{QStringLiteral("c.ztx")}, false},
        {{QStringLiteral("-new")}, false},
        {{QStringLiteral("-newTempl")}, false},
        {{QStringLiteral("-p"), QStringLiteral("c.ztx")}, true},
        {{QStringLiteral("-pt"), QStringLiteral("c.ztx"), QStringLiteral("PDF")}, true},
        {{QStringLiteral("-ppdf"), QStringLiteral("c.ztx")}, true},
        {{QStringLiteral("-s"), QStringLiteral("3")}, true},
        {{QStringLiteral("-r"), QStringLiteral("c.ztx")}, true},
        {{QStringLiteral("-c"), QStringLiteral("c.xml")}, true},
        {{QStringLiteral("-q"), QStringLiteral("c.csv")}, true},
        {{QStringLiteral("-n"), QStringLiteral("c.ztx")}, true},
        {{QStringLiteral("-Embedding")}, true},
        {{QStringLiteral("-dde")}, true},
        // A line the reader rejects, by its switches.
        {{QStringLiteral("-bogus"), QStringLiteral("-p"), QStringLiteral("c.ztx")}, true},
        {{QStringLiteral("-bogus"), QStringLiteral("c.ztx")}, false},
        // A path holding "-p" is no switch.
        {{QStringLiteral("/home/a-p/c.ztx")}, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.words.join(u' ').toStdString());
        EXPECT_EQ(CParamRunner::IsBatchStart(QStringList{QStringLiteral("zentrel")} + row.words),
                  row.batch);
    }
}

TEST(ParamRunner, StoredSettingsTakeTheFirstTaskMatchingBothPathsElseTheFirstMatchingTheChart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chart = folder.filePath(QStringLiteral("c.ztx"));
    const QString out = folder.filePath(QStringLiteral("out.pdf"));
    QFile(chart).open(QIODevice::WriteOnly);
    const QString otherSpelling = folder.path() + QStringLiteral("/sub/../c.ztx");
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sub")));
    const std::vector<STaskRecord> tasks = {
        {1, folder.filePath(QStringLiteral("other.ztx")), out, {}, 8},
        {2, otherSpelling, folder.filePath(QStringLiteral("a.pdf")), {}, 8},
        {3, chart.toUpper(), out, {}, 8}, // the paths are compared case-sensitive
        {4, chart, out, {}, 8},
        {5, chart, out, {}, 8},
    };
    struct Case
    {
        QString second;
        std::int32_t chosen; ///< 0: none
    };
    const Case cases[] = {{out, 4}, {QString(), 2}, {folder.filePath(QStringLiteral("x.pdf")), 2}};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.second.toStdString());
        const STaskRecord *chosen = CParamRunner::ChooseStoredTask(tasks, chart, row.second);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->id, row.chosen);
    }
    EXPECT_EQ(CParamRunner::ChooseStoredTask(tasks, folder.filePath(QStringLiteral("n.ztx")), out),
              nullptr);
    EXPECT_EQ(CParamRunner::ChooseStoredTask(tasks, QString(), out), nullptr);
}

TEST(ParamRunner, ARunnerForAStoredTaskTakesTheGivenPathsWhereTheyDifferFromTheTasks)
{
    const STaskRecord record{7, QStringLiteral("/charts/a.ztx"), QStringLiteral("/out/a.pdf"), {},
                             25};
    const QString otherChart = QStringLiteral("/charts/b.ztx");
    const QString otherSecond = QStringLiteral("/out/b.pdf");
    struct Case
    {
        const QString *chart;
        const QString *second;
        QString source;     ///< the import source afterwards
        QString secondFile; ///< the second file afterwards
    };
    const Case cases[] = {
        {nullptr, nullptr, QString(), QString()},
        {&record.chartPath, &record.secondPath, QString(), QString()},
        {nullptr, &otherSecond, record.chartPath, otherSecond},
        {&otherChart, nullptr, otherChart, QString()},
        {&otherChart, &otherSecond, otherChart, otherSecond},
    };
    for (const Case &row : cases) {
        CParamRunner runner(false);
        runner.SetFromTask(record, row.chart, row.second);
        EXPECT_EQ(runner.m_nCommand, CParamParser::eStoredTask);
        EXPECT_EQ(runner.m_nTask, 7);
        EXPECT_EQ(runner.m_nTarget, 20); // kinds 20 to 99 publish to target 20
        EXPECT_EQ(runner.m_strDocument, row.source);
        EXPECT_EQ(runner.m_strSecondFile, row.secondFile);
    }
}

TEST(ParamRunner, TheTaskLogEntryIsThirteenBytesAndTheTextsUnits)
{
    EXPECT_EQ(CParamRunner::TaskLogName(10), QStringLiteral("data0A"));
    EXPECT_EQ(CParamRunner::TaskLogName(1), QStringLiteral("data01"));
    EXPECT_EQ(CParamRunner::TaskLogName(0x1AB), QStringLiteral("data1AB"));
    const QByteArray entry = CParamRunner::TaskLogEntry(2.5, true, QStringLiteral("Ab\u00e9"));
    const QByteArray expected("\x00\x00\x00\x00\x00\x00\x04\x40"
                              "\x01"
                              "\x03\x00\x00\x00"
                              "A\x00"
                              "b\x00"
                              "\xe9\x00",
                              19);
    EXPECT_EQ(entry, expected);
    EXPECT_EQ(CParamRunner::TaskLogEntry(0, false, QString()).size(), 13);
}

TEST(TaskDatabase, MadeFromItsTextItKeepsTasksAndParametersAndLeavesAForeignFileAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A folder name with the characters an address gives a meaning to.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a #?% b")));
    const QString path = folder.filePath(QStringLiteral("a #?% b/tasks.mdb"));
    {
        CTaskDatabase database;
        EXPECT_EQ(database.Open(path), CTaskDatabase::EOpen::NotMade); // no text to make it
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(database.Open(path, kSchema), CTaskDatabase::EOpen::Opened);
        // Values with quotes and statement text stay values.
        const QString odd = QStringLiteral("a'; DROP TABLE ShortcutsRecord; --");
        ASSERT_TRUE(database.PutShortcut({3, odd, QStringLiteral("s"), QStringLiteral("A"), 11}));
        ASSERT_TRUE(database.WriteText(3, 1099, QStringLiteral("  42abc")));
        ASSERT_TRUE(database.WriteText(3, 1098, odd));
        ASSERT_TRUE(database.WriteBytes(3, 1234, QByteArray("\x00\x01\xff", 3)));
        EXPECT_EQ(database.ReadNumber(3, 1099), 42);
        EXPECT_EQ(database.ReadText(3, 1098), odd);
        EXPECT_EQ(database.ReadBytes(3, 1234), QByteArray("\x00\x01\xff", 3));
        EXPECT_EQ(database.ReadText(3, 1), std::nullopt);
        EXPECT_EQ(database.ReadText(4, 1099), std::nullopt);
        const std::optional<STaskRecord> record = database.GetShortcut(3);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->chartPath, odd);
        EXPECT_EQ(record->kind, 11);
        EXPECT_EQ(database.ListShortcuts(11).size(), 1u);
        EXPECT_TRUE(database.ListShortcuts(8).empty());
        EXPECT_FALSE(database.GetShortcut(4));
    }
    // Opened again (the text is not run over an existing file): as it was left.
    CTaskDatabase again;
    ASSERT_EQ(again.Open(path, kSchema), CTaskDatabase::EOpen::Opened);
    EXPECT_EQ(again.ReadNumber(3, 1099), 42);

    const QString foreign = folder.filePath(QStringLiteral("foreign.mdb"));
    const QByteArray bytes("SQLite format 3\0 but not really", 31);
    {
        QFile out(foreign);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    CTaskDatabase damaged;
    QString why;
    EXPECT_EQ(damaged.Open(foreign, kSchema, &why), CTaskDatabase::EOpen::Damaged);
    EXPECT_FALSE(why.isEmpty());
    QFile in(foreign);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), bytes);
}

TEST(ParamRunner, ANumberedMessageGoesToTheProgramsPrompterOrGetsItsSafeAnswer)
{
    class CRecordingPrompter final : public zt::platform::IPrompter
    {
    public:
        int Message(QWidget *, const QString &text, const QString &caption,
                    zt::platform::PromptButtons, zt::platform::PromptIcon icon) override
        {
            said.append(caption + QStringLiteral(": ") + text);
            lastIcon = icon;
            return zt::platform::IDYES;
        }
        int RunModal(QDialog *) override { return 0; }
        QStringList said;
        zt::platform::PromptIcon lastIcon = zt::platform::MB_ICONNONE;
    };
    CRecordingPrompter recording;
    zt::platform::IPrompter *former = zt::platform::setPrompter(&recording);
    EXPECT_EQ(zt::platform::numberedMessage(591, nullptr, QStringLiteral("text"),
                                            QStringLiteral("title"), zt::platform::MB_YESNO,
                                            zt::platform::MB_ICONERROR),
              zt::platform::IDYES);
    zt::platform::setPrompter(former);
    EXPECT_EQ(recording.said, QStringList{QStringLiteral("title: text")});
    EXPECT_EQ(recording.lastIcon, zt::platform::MB_ICONERROR);
    if (!former) {
        // Without a window: the safe answer (the line goes to stderr).
        EXPECT_EQ(zt::platform::numberedMessage(591, nullptr, QStringLiteral("text"),
                                                QStringLiteral("title"),
                                                zt::platform::MB_YESNOCANCEL,
                                                zt::platform::MB_ICONQUESTION),
                  zt::platform::IDCANCEL);
    }
}

} // namespace kvx::test::ParamRunnerTest
