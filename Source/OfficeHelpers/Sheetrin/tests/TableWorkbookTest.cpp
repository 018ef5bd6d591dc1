// The spreadsheet target of a table export, read back by the spreadsheet reader of Python
// (openpyxl): text columns stay text (leading zeros kept), date columns are dates, other cells
// numbers when they read as one, the header row is text and the columns are fitted; a workbook
// that cannot be put in its place leaves what was there; a workbook without a path goes to a
// private file handed to the desktop.

#include "OfficeHelpers/Sheetrin/TableWorkbook.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Tessarin/Services/ILinkLauncher.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace kvx::test::TableWorkbookTest {

/// The workbook's first sheet as the reader prints it, row by row.
QStringList readBack(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZT_SHEETRIN_READER), path});
    EXPECT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

const std::list<CAdvExportExcelInfo> columns{
    {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1},
    {-1, 0, 1}, {-1, 1, 1}, {-1, 2, 4}, {-1, 3, 6}, {-1, 4, 3},
};

QString table()
{
    const QString started = QDate(2024, 3, 5).toString(CTableWorkbook::ShortDatePattern());
    return QStringLiteral("Name\tCode\tGrade\tStarted\tSalary\r\n") +
           QStringLiteral("Adler\t00123\t12.5\t") + started + QStringLiteral("\t1234.50\r\n") +
           QStringLiteral("Berg, \"Bo\"\t7\t-3\t\t12 EUR\r\n") +
           QStringLiteral("Ågren\t\t1e3\tsoon\t\r\n");
}

TEST(TableWorkbook, ColumnsKeepTheirKindsAsTheSpreadsheetReaderSeesThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("people.xlsx"));
    QString error;
    ASSERT_TRUE(CTableWorkbook::Write(path, table(), columns, &error)) << error.toStdString();
    const QStringList rows = readBack(path);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], QStringLiteral("s:Name\ts:Code\ts:Grade\ts:Started\ts:Salary"));
    EXPECT_EQ(rows[1], QStringLiteral("s:Adler\ts:00123\tn:12.5\td:2024-03-05\tn:1234.5"));
    EXPECT_EQ(rows[2], QStringLiteral("s:Berg, \"Bo\"\ts:7\tn:-3.0\t-:\ts:12 EUR"));
    EXPECT_EQ(rows[3], QStringLiteral("s:Ågren\t-:\tn:1000.0\ts:soon\t-:"))
        << "a date column's cell that is no date stays its text";
    EXPECT_TRUE(rows[4].startsWith(QStringLiteral("widths:A="))) << rows[4].toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "nothing left beside the workbook";
}

TEST(TableWorkbook, TextsThatReadAsNoFiniteNumberStayText)
{
    // A spreadsheet cell holds no infinity and no NaN: such cells, and numbers too small or
    // too large for a double, keep their text; their neighbours are numbers.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("odd.xlsx"));
    const std::list<CAdvExportExcelInfo> numberColumns{{-1, 0, 4}, {-1, 1, 4}};
    const QString text = QStringLiteral("inf\t2\r\nnan\t-INF\r\n1e999\tInfinity\r\n1e-999\t0.25\r\n");
    QString error;
    ASSERT_TRUE(CTableWorkbook::Write(path, text, numberColumns, &error)) << error.toStdString();
    const QStringList rows = readBack(path);
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringLiteral("s:inf\tn:2.0"));
    EXPECT_EQ(rows[1], QStringLiteral("s:nan\ts:-INF"));
    EXPECT_EQ(rows[2], QStringLiteral("s:1e999\ts:Infinity"));
    EXPECT_EQ(rows[3], QStringLiteral("s:1e-999\tn:0.25"));
}

TEST(TableWorkbook, AWorkbookThatCannotBePutInItsPlaceLeavesWhatWasThere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A folder where the workbook should go: the rename fails, the folder stays.
    const QString taken = folder.filePath(QStringLiteral("taken.xlsx"));
    ASSERT_TRUE(QDir().mkpath(taken + QStringLiteral("/inside")));
    QString error;
    EXPECT_FALSE(CTableWorkbook::Write(taken, table(), columns, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(taken + QStringLiteral("/inside")).exists());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0)
        << "no half-written workbook stays behind";
    EXPECT_FALSE(CTableWorkbook::Write(folder.filePath(QStringLiteral("no/such/folder.xlsx")),
                                       table(), columns));

    // A good workbook is replaced only by a whole one.
    const QString good = folder.filePath(QStringLiteral("good.xlsx"));
    ASSERT_TRUE(CTableWorkbook::Write(good, QStringLiteral("One\r\n"), {}));
    ASSERT_TRUE(CTableWorkbook::Write(good, table(), columns));
    EXPECT_EQ(readBack(good).size(), 5);
}

class CRecordingLauncher final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url.toLocalFile();
        return true;
    }
    QStringList opened;
};

TEST(TableWorkbook, WithoutAPathTheWorkbookGoesToAPrivateFileOpenedForTheUser)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const QByteArray former = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    CRecordingLauncher launcher;
    ILinkLauncher *formerLauncher = SetWorkbookLauncher(&launcher);
    const bool sent = g_fnDoXlPaste(true, QString(), &columns, true, true, table(), false);
    SetWorkbookLauncher(formerLauncher);
    qputenv("XDG_CACHE_HOME", former);
    ASSERT_TRUE(sent);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString opened = launcher.opened.front();
    EXPECT_TRUE(opened.startsWith(cache.path())) << opened.toStdString();
    EXPECT_TRUE(opened.endsWith(QStringLiteral(".xlsx")));
    EXPECT_EQ(QFile::permissions(opened) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "the user's alone";
    EXPECT_EQ(readBack(opened).size(), 5);
}

} // namespace kvx::test::TableWorkbookTest
