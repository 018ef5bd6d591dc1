#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/TextFiles.h"
#include "Platform/CodePage/CodePage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace TextFilesTest {

using namespace zt;

namespace {

QByteArray utf16Le(const QString &text)
{
    return zt::platform::utf16LeBytes(text);
}

const QByteArray Utf16LeMark("\xFF\xFE", 2);
const QByteArray Utf8Mark("\xEF\xBB\xBF", 3);

QString tempFile(const QString &name)
{
    return QDir(zt::test::makeTempFolder(QStringLiteral("text"))).filePath(name);
}

} // namespace

TEST(SplitLines, LineEnds)
{
    struct Case
    {
        QString text;
        QStringList lines;
        const char *why;
    };
    const Case cases[] = {
        {QString(), {}, "empty text gives no lines"},
        {QStringLiteral("a"), {QStringLiteral("a")}, "one line"},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}, "LF"},
        {QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}, "CR LF"},
        {QStringLiteral("a\r\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}, "CR CR LF"},
        {QStringLiteral("a\rb"), {QStringLiteral("a"), QStringLiteral("b")}, "lone CR"},
        {QStringLiteral("a\r\rb"),
         {QStringLiteral("a"), QString(), QStringLiteral("b")},
         "two lone CRs end two lines"},
        {QStringLiteral("a\n"), {QStringLiteral("a"), QString()}, "trailing LF: last empty"},
        {QStringLiteral("a\r"), {QStringLiteral("a")}, "trailing CR is forgotten"},
        {QStringLiteral("\n\n"), {QString(), QString(), QString()}, "only line feeds"},
        {QStringLiteral("a\nb") + QChar(0) + QStringLiteral("c"),
         {QStringLiteral("a"), QStringLiteral("b")},
         "a zero character ends the text"},
    };
    for (const Case &c : cases) {
        QStringList lines{QStringLiteral("stale")};
        SplitLines(c.text, lines);
        EXPECT_EQ(lines, c.lines) << c.why;
    }
}

TEST(JoinLines, EveryLineEndsWithCrLf)
{
    QString text = QStringLiteral("stale");
    EXPECT_EQ(JoinLines({QStringLiteral("a"), QString(), QStringLiteral("b")}, text), 3);
    EXPECT_EQ(text, QStringLiteral("a\r\n\r\nb\r\n"));
    EXPECT_EQ(JoinLines({}, text), 0);
    EXPECT_EQ(text, QString());
}

TEST(ReadTextFile, QueryFiles)
{
    struct Case
    {
        QString content;
        bool raw;
        QString text;
        const char *why;
    };
    const Case cases[] = {
        {QStringLiteral("-- the query\r\nSELECT a\r\nFROM b\r\n"), false,
         QStringLiteral("SELECT a FROM b"), "comment dropped, lines joined by a blank"},
        {QStringLiteral("  SELECT a \\\r\n\t\r\n\tFROM b  "), false,
         QStringLiteral("SELECT a FROM b"),
         "lines trimmed, backslash on the right, empty lines dropped"},
        {QStringLiteral("SELECT '--'\r\n  -- indented comment\r\nFROM b"), false,
         QStringLiteral("SELECT '--' FROM b"), "comment after trimming"},
        {QStringLiteral("-- c\r\nSELECT a \r\nFROM b\r\n"), true,
         QStringLiteral("SELECT a \nFROM b\n"), "raw keeps lines and their ends"},
        {QString(), false, QString(), "empty file"},
    };
    for (const Case &c : cases) {
        const QString path = tempFile(QStringLiteral("query.sql"));
        ASSERT_TRUE(zt::test::writeFile(path, Utf16LeMark + utf16Le(c.content)));
        QString text = QStringLiteral("stale");
        EXPECT_TRUE(ReadTextFile(text, path, c.raw)) << c.why;
        EXPECT_EQ(text, c.text) << c.why;
    }
}

TEST(ReadTextFile, Encodings)
{
    const QString query = QStringLiteral("SELECT \u00e9t\u00e9\r\nFROM \u6570");
    struct Case
    {
        QByteArray bytes;
        bool ok;
        const char *why;
    };
    const Case cases[] = {
        {Utf16LeMark + utf16Le(query), true, "UTF-16LE with its mark"},
        {utf16Le(query), true, "UTF-16LE without a mark"},
        {Utf8Mark + query.toUtf8(), true, "UTF-8 with its mark"},
        {Utf16LeMark + utf16Le(query) + "x", false, "odd byte count"},
        {Utf8Mark + QByteArray("SELECT \xC3"), false, "malformed UTF-8"},
    };
    for (const Case &c : cases) {
        const QString path = tempFile(QStringLiteral("query.sql"));
        ASSERT_TRUE(zt::test::writeFile(path, c.bytes));
        QString text = QStringLiteral("stale");
        EXPECT_EQ(ReadTextFile(text, path), c.ok) << c.why;
        EXPECT_EQ(text, c.ok ? QStringLiteral("SELECT \u00e9t\u00e9 FROM \u6570") : QString())
            << c.why;
    }
}

TEST(ReadTextFile, MissingFileFails)
{
    QString text = QStringLiteral("stale");
    EXPECT_FALSE(ReadTextFile(text, QString()));
    EXPECT_EQ(text, QString());
    EXPECT_FALSE(ReadTextFile(text, tempFile(QStringLiteral("absent.sql"))));
    EXPECT_FALSE(ReadTextFile(text, zt::test::makeTempFolder()));
}

TEST(WriteTextFile, WritesUtf16WithMarkAndCrLf)
{
    const QString path = tempFile(QStringLiteral("out.sql"));
    QString text = QStringLiteral("  SELECT a\n \r\tFROM b\nWHERE c  \n");
    ASSERT_TRUE(WriteTextFile(text, path));
    EXPECT_EQ(text, QStringLiteral("SELECT a FROM b\nWHERE c")) << "the caller sees the change";
    EXPECT_EQ(zt::test::readFile(path),
              Utf16LeMark + utf16Le(QStringLiteral("SELECT a FROM b\r\nWHERE c")));

    QString raw = QStringLiteral(" x\n");
    ASSERT_TRUE(WriteTextFile(raw, path, true));
    EXPECT_EQ(raw, QStringLiteral(" x\n"));
    EXPECT_EQ(zt::test::readFile(path), Utf16LeMark + utf16Le(QStringLiteral(" x\r\n")));
    QString back;
    ASSERT_TRUE(ReadTextFile(back, path, true));
    EXPECT_EQ(back, QStringLiteral(" x\n"));
}

TEST(WriteTextFile, FailuresReportFalse)
{
    QString text = QStringLiteral("x");
    EXPECT_FALSE(WriteTextFile(text, QString()));
    EXPECT_FALSE(WriteTextFile(text, tempFile(QStringLiteral("no/such/folder/q.sql"))));
    // A folder in the way cannot be replaced by a file.
    const QString folder = zt::test::makeTempFolder();
    EXPECT_FALSE(WriteTextFile(text, folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(LinesFiles, RoundTrip)
{
    const QStringList lines{QStringLiteral("first"), QString(), QStringLiteral("caf\u00e9 \u20ac")};
    for (const bool utf16 : {true, false}) {
        const QString path = tempFile(QStringLiteral("lines.txt"));
        ASSERT_TRUE(WriteLinesFile(path, lines, utf16));
        const QByteArray expected =
            utf16 ? Utf16LeMark + utf16Le(QStringLiteral("first\r\n\r\ncaf\u00e9 \u20ac"))
                  : QByteArray("first\r\n\r\ncaf\xE9 \x80");
        EXPECT_EQ(zt::test::readFile(path), expected) << utf16;
        QStringList back{QStringLiteral("stale")};
        ASSERT_TRUE(ReadLinesFile(path, back));
        EXPECT_EQ(back, lines) << utf16;
    }
}

TEST(LinesFiles, ReadsEitherByteOrderAndBlanksZeros)
{
    struct Case
    {
        QByteArray bytes;
        bool ok;
        QStringList lines;
        const char *why;
    };
    const Case cases[] = {
        {Utf16LeMark + utf16Le(QStringLiteral("a\r\nb")),
         true,
         {QStringLiteral("a"), QStringLiteral("b")},
         "UTF-16LE"},
        {QByteArray("\xFE\xFF\x00\x61\x00\x0A\x00\x62", 8),
         true,
         {QStringLiteral("a"), QStringLiteral("b")},
         "UTF-16BE"},
        {Utf16LeMark + utf16Le(QStringLiteral("a")) + QByteArray(2, '\0') +
             utf16Le(QStringLiteral("b")),
         true,
         {QStringLiteral("a b")},
         "zero character becomes a blank"},
        {QByteArray("a\0b\rc", 5),
         true,
         {QStringLiteral("a b"), QStringLiteral("c")},
         "ANSI zero byte becomes a blank"},
        {QByteArray(), true, {}, "empty file"},
        {Utf16LeMark + "abc", false, {}, "odd UTF-16 byte count"},
    };
    for (const Case &c : cases) {
        const QString path = tempFile(QStringLiteral("lines.txt"));
        ASSERT_TRUE(zt::test::writeFile(path, c.bytes));
        QStringList lines{QStringLiteral("stale")};
        EXPECT_EQ(ReadLinesFile(path, lines), c.ok) << c.why;
        EXPECT_EQ(lines, c.lines) << c.why;
    }
}

TEST(LinesFiles, MissingFilesFail)
{
    QStringList lines{QStringLiteral("stale")};
    EXPECT_FALSE(ReadLinesFile(tempFile(QStringLiteral("absent.txt")), lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(ReadLinesFile(QString(), lines));
    EXPECT_FALSE(WriteLinesFile(tempFile(QStringLiteral("no/folder/x.txt")), {}, true));
    EXPECT_FALSE(WriteLinesFile(QString(), {QStringLiteral("a")}, false));
}

} // namespace TextFilesTest
