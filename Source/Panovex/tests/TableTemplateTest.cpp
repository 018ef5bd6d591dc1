// The table template file: every template read is written again as a file that reads the same
// (values holding line breaks, quotes and blanks around them among them), and the files the
// writer wrote before read as they did.

#include "Panovex/TableExport/TableTemplate.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kvx::test::TableTemplateTest {

/// A file holding `bytes` in `folder`.
QString fileOf(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

void expectSameTemplate(const CTableTemplate &a, const CTableTemplate &b)
{
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.headers, b.headers);
    EXPECT_EQ(a.reporting, b.reporting);
    EXPECT_EQ(a.apply, b.apply);
    EXPECT_EQ(a.manager, b.manager);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(a.keys[slot], b.keys[slot]) << slot;
        EXPECT_EQ(a.ascending[slot], b.ascending[slot]) << slot;
    }
}

TEST(TableTemplate, EveryTemplateReadIsWrittenAsAFileThatReadsTheSame)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray mark = "\xEF\xBB\xBF[metadata]\r\nformat=CF_UTF8\r\n";
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList labels; ///< as the file reads
    } cases[] = {
        {"a label holding a carriage return", mark + "numLabels=2\r\n[labels]\r\nlabel1=Team\rLead\r\nlabel2=Name\r\n",
         {QStringLiteral("Team\rLead"), QStringLiteral("Name")}},
        {"a label holding two, and another with backslashes",
         mark + "numLabels=2\r\n[labels]\r\nlabel1=Unit\r\rA\r\nlabel2=C:\\new\\rates\r\n",
         {QStringLiteral("Unit\r\rA"), QStringLiteral("C:\\new\\rates")}},
        {"a label in two pairs of quotes", mark + "numLabels=1\r\n[labels]\r\nlabel1=\"\"Name\"\"\r\n",
         {QStringLiteral("\"Name\"")}},
        {"a label with blanks around it in quotes", mark + "numLabels=1\r\n[labels]\r\nlabel1=\" Name \"\r\n",
         {QStringLiteral(" Name ")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CTableTemplate read;
        ASSERT_TRUE(read.Read(fileOf(folder, QStringLiteral("in.ztt"), c.bytes)));
        EXPECT_EQ(read.labels, c.labels);
        read.manager = c.labels.front();
        read.keys[0] = c.labels.back();
        read.ascending[0] = false;
        const QString written = folder.filePath(QStringLiteral("out.ztt"));
        ASSERT_TRUE(read.Write(written));
        CTableTemplate again;
        ASSERT_TRUE(again.Read(written));
        expectSameTemplate(again, read);
    }
}

TEST(TableTemplate, AFileOfValuesWithoutLineBreaksIsWrittenAsBefore)
{
    // What the writer wrote before values could hold line breaks: values as they stand, a
    // backslash among them, and no escaped key.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CTableTemplate made;
    made.labels = {QStringLiteral("Team"), QStringLiteral("C:\\new\\rates")};
    made.headers = true;
    made.manager = QStringLiteral("Reports to");
    made.keys[0] = QStringLiteral("Team");
    const QString path = folder.filePath(QStringLiteral("made.ztt"));
    ASSERT_TRUE(made.Write(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("\xEF\xBB\xBF[metadata]\r\nformat=CF_UTF8\r\nnumLabels=2\r\nheaders=1\r\n"
                         "apply=0\r\nmanager=Reports to\r\n[labels]\r\nlabel1=Team\r\n"
                         "label2=C:\\new\\rates\r\n[keyorders]\r\ntype1=REGULAR\r\nkey1=Team\r\n"
                         "order1=Ascending\r\n"));
    CTableTemplate read;
    ASSERT_TRUE(read.Read(path));
    expectSameTemplate(read, made);
}

} // namespace kvx::test::TableTemplateTest
