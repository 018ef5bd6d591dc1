// The program zentrel running stored export tasks ("-s n" of a task of the export kind) with
// no display, on a designed organisation whose boxes show their persons' names: the chart
// written into the task's second file in the format its extension (or its adapter) names,
// each read back by the tools that read that format (poppler for the PDF, every name read,
// the picture readers, the program itself for the chart file it wrote, the table as text);
// and the exports that cannot be done: a format or a write mode without an exporter, a table
// task without its fields, a target kept without "-y", a folder that is not there.

#include "Panovex/TableExport/CopyTableInfo.h"
#include "ZentrelClient/App/TaskDatabase.h"
#include "ZentrelClient/tests/BatchRunSupport.h"
#include "TestChartWriter.h"

#include <QtCore/QRegularExpression>

#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>
#include <QtGui/QImage>

namespace kvx::test::BatchRun {
namespace {

constexpr std::int16_t kExportKind = 11;
constexpr int kBoxes = 12;

/// Whether the text of the PDF holds every one of `names` (every run of white space read as
/// one blank, as the PDF tools break lines in boxes).
bool pdfShowsAll(const QString &path, const QStringList &names)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
                             .out.replace(blanks, QStringLiteral(" "));
    for (const QString &name : names)
        if (!text.contains(name))
            return false;
    return !names.isEmpty();
}

/// The stored table of fields of an export of `fields` with their header row.
QByteArray tableOf(const QStringList &fields)
{
    CCopyTableInfo table(nullptr);
    table.m_fields = fields;
    table.m_headers = true;
    QByteArray block(int(table.GetBinaryData(nullptr, 0)), '\0');
    table.GetBinaryData(block.data(), long(block.size()));
    return block;
}

/// The lines of a table file the program wrote (UTF-16 with its byte-order mark).
QStringList tableLines(const QString &path)
{
    QStringDecoder utf16(QStringDecoder::Utf16);
    const QString text = utf16(bytesOf(path));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

/// The files of the run's folder that the export may not leave: its hidden working copies.
QStringList hiddenLeft(const QStringList &files)
{
    QStringList hidden;
    for (const QString &name : files)
        if (name.startsWith(u'.'))
            hidden << name;
    return hidden;
}

} // namespace

using ZentrelStoredExport = BatchRunTest;

TEST_F(ZentrelStoredExport, AnExportTaskWritesTheChartInTheFormatOfItsTarget)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    const QStringList names =
        kvx::test::writeOrganisation(chart, kBoxes, COrgGenerator::defaultSeed);
    ASSERT_EQ(names.size(), kBoxes);
    ASSERT_EQ(run({QStringLiteral("-s"), QStringLiteral("1")}).code, kFailed)
        << "the first run makes the database";
    const auto picture = [](const QString &path) {
        const QImage read(path);
        return !read.isNull() && read.width() > 100 && read.height() > 50;
    };
    const auto tableOfNames = [&names](const QString &path, QChar separator) {
        const QStringList lines = tableLines(path);
        if (lines.size() != kBoxes + 1 ||
            lines.front() != QStringLiteral("Name") + separator + QStringLiteral("Title"))
            return false;
        QStringList listed;
        for (qsizetype i = 1; i < lines.size(); ++i)
            listed << lines[i].section(separator, 0, 0);
        QStringList expected = names;
        listed.sort();
        expected.sort();
        return listed == expected;
    };
    const struct
    {
        std::int32_t task;
        const char *target;
        const char *adapter;
        std::function<bool(const QString &)> sound;
        QStringList written = {};
    } rows[] = {
        {20, "chart.pdf", "",
         [&](const QString &path) { return pdfSound(path) && pdfShowsAll(path, names); }},
        {21, "chart.png", "", picture},
        {22, "chart.jpg", "", picture},
        {23, "chart.bmp", "", picture},
        {24, "page.html", "",
         [&](const QString &path) {
             return bytesOf(path).contains("src=\"page.jpg\"") &&
                    picture(file(QStringLiteral("page.jpg")));
         },
         {QStringLiteral("page.jpg")}},
        {25, "copy.chart", "FakeZTXAdapter",
         [&](const QString &path) {
             // The program reads the chart it wrote and prints every box of it.
             const QString copy = file(QStringLiteral("copy.ztx"));
             const QString pdf = file(QStringLiteral("copy.pdf"));
             return QFile::copy(path, copy) &&
                    run({QStringLiteral("-pt"), copy, QStringLiteral("PDF"), QStringLiteral("x"),
                         pdf})
                            .code == 0 &&
                    pdfShowsAll(pdf, names) && QFile::remove(copy) && QFile::remove(pdf);
         }},
        {26, "chart.ztml", "",
         [](const QString &path) { return bytesOf(path).startsWith("<?xml"); }},
        {27, "staff.csv", "",
         [&](const QString &path) { return tableOfNames(path, u','); }},
        {28, "staff.txt", "",
         [&](const QString &path) { return tableOfNames(path, u'\t'); }},
    };
    {
        CTaskDatabase database;
        ASSERT_EQ(database.Open(taskDatabase()), CTaskDatabase::EOpen::Opened);
        for (const auto &row : rows) {
            ASSERT_TRUE(database.PutShortcut({row.task, chart, file(QString::fromLatin1(row.target)),
                                              QString::fromLatin1(row.adapter), kExportKind}));
            ASSERT_TRUE(database.WriteBytes(
                row.task, 1234, tableOf({QStringLiteral("Name"), QStringLiteral("Title")})));
        }
    }
    const QByteArray before = bytesOf(chart);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.target);
        const QStringList earlier = filesWritten();
        const SRun ran = run({QStringLiteral("-s"), QString::number(row.task)});
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.code, 0) << ran.said.toStdString();
        const QString target = file(QString::fromLatin1(row.target));
        EXPECT_TRUE(row.sound(target));
        QStringList expected = earlier;
        expected << QString::fromLatin1(row.target) << row.written;
        expected.sort();
        EXPECT_EQ(filesWritten(), expected);
    }
    EXPECT_EQ(bytesOf(chart), before) << "the chart exported is left as it was";
    EXPECT_TRUE(hiddenLeft(filesWritten()).isEmpty())
        << hiddenLeft(filesWritten()).join(u' ').toStdString();
}

TEST_F(ZentrelStoredExport, AnExportThatCannotBeDoneSaysWhyWritesNothingAndFails)
{
    const QString chart = file(QStringLiteral("organisation.ztx"));
    ASSERT_EQ(kvx::test::writeOrganisation(chart, kBoxes, COrgGenerator::defaultSeed).size(),
              kBoxes);
    ASSERT_EQ(run({QStringLiteral("-s"), QStringLiteral("1")}).code, kFailed);
    const QString kept = file(QStringLiteral("kept.png"));
    ASSERT_TRUE(writeBytes(kept, "an earlier picture"));
    const struct
    {
        std::int32_t task;
        QString target;
        bool withTable;
        const char *writeOptions;
        QStringList extra;
        int code;
        QString said;
    } rows[] = {
        {30, file(QStringLiteral("staff.csv")), false, nullptr, {}, kFailed,
         QStringLiteral("The stored task 30 holds no table of fields to export")},
        {31, file(QStringLiteral("report.docx")), true, nullptr, {}, kNotBuilt,
         QStringLiteral("is not available on this system yet")},
        {32, file(QStringLiteral("staff.csv")), true, "4", {}, kNotBuilt,
         QStringLiteral("(write mode 1) is not available")},
        {33, kept, true, nullptr, {}, kTargetKept, QStringLiteral("already exists and was kept")},
        {34, file(QStringLiteral("no folder/chart.png")), true, nullptr, {}, kSaveFailed,
         QStringLiteral("cannot be written")},
        {35, {}, true, nullptr, {}, kFailed, QStringLiteral("names no file to export into")},
        {36, file(QStringLiteral("chart.pdf")), true, nullptr, {QStringLiteral("-r")}, kNotBuilt,
         QStringLiteral("Refreshing a chart from its data source")},
    };
    {
        CTaskDatabase database;
        ASSERT_EQ(database.Open(taskDatabase()), CTaskDatabase::EOpen::Opened);
        for (const auto &row : rows) {
            ASSERT_TRUE(database.PutShortcut({row.task, chart, row.target, {}, kExportKind}));
            if (row.withTable) {
                ASSERT_TRUE(
                    database.WriteBytes(row.task, 1234, tableOf({QStringLiteral("Name")})));
            }
            if (row.writeOptions) {
                ASSERT_TRUE(
                    database.WriteText(row.task, 1099, QString::fromLatin1(row.writeOptions)));
            }
        }
    }
    const QStringList before = filesWritten();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.task);
        const SRun ran = run(QStringList{QStringLiteral("-s"), QString::number(row.task)} + row.extra);
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.code, row.code) << ran.said.toStdString();
        EXPECT_TRUE(ran.said.contains(row.said)) << ran.said.toStdString();
        EXPECT_EQ(filesWritten(), before);
    }
    EXPECT_EQ(bytesOf(kept), QByteArray("an earlier picture"));

    // With "-y" the kept picture is replaced by the chart's.
    const SRun replaced = run({QStringLiteral("-s"), QStringLiteral("33"), QStringLiteral("-y")});
    EXPECT_EQ(replaced.code, 0) << replaced.said.toStdString();
    EXPECT_FALSE(QImage(kept).isNull());
    EXPECT_EQ(filesWritten(), before);
}

} // namespace kvx::test::BatchRun
