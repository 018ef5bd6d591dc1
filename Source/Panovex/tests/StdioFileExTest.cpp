// Text files written as UTF-16, UTF-8 or ANSI, byte for byte, and a full disk reported in
// each encoding.

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Transfer/StdioFileEx.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace kvx::test::StdioFileExTest {

constexpr unsigned kWriteText =
    CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText;
constexpr unsigned kWriteBinary =
    CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeBinary;

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

struct WriteCase
{
    const char *what;
    int encoding;
    unsigned flags;
    std::vector<const char16_t *> writes;
    QByteArray bytes;
};

TEST(StdioFileEx, WritesItsTextsInTheEncodingOfItsFlagsByteForByte)
{
    const WriteCase cases[] = {
        {"UTF-16: a mark, then a lone line feed paired",
         ePEncodingUnicode,
         kWriteText,
         {u"a\nb"},
         bytesOf({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0})},
        {"UTF-16: an existing pair is not doubled",
         ePEncodingUnicode,
         kWriteText,
         {u"a\r\nb"},
         bytesOf({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0})},
        {"UTF-16: two writes, one mark",
         ePEncodingUnicode,
         kWriteText,
         {u"a", u"\u00e9"},
         bytesOf({0xFF, 0xFE, 'a', 0, 0xE9, 0})},
        {"UTF-16 outside text mode: unchanged",
         ePEncodingUnicode,
         kWriteBinary,
         {u"a\nb"},
         bytesOf({0xFF, 0xFE, 'a', 0, '\n', 0, 'b', 0})},
        {"UTF-8: no mark, line feeds as pairs",
         ePEncodingUtf8,
         kWriteText,
         {u"\u00e9\nb"},
         bytesOf({0xC3, 0xA9, '\r', '\n', 'b'})},
        {"UTF-8 outside text mode",
         ePEncodingUtf8,
         kWriteBinary,
         {u"\u20ac\n"},
         bytesOf({0xE2, 0x82, 0xAC, '\n'})},
        {"ANSI: the code page, line feeds as pairs",
         ePEncodingAnsi,
         kWriteText,
         {u"\u00e9\n", u"\u20ac"},
         bytesOf({0xE9, '\r', '\n', 0x80})},
        {"ANSI: a character the code page lacks", 7, kWriteBinary, {u"\u0416"}, QByteArray("?")},
    };
    for (const WriteCase &c : cases) {
        const QString path = zt::test::makeTempFolder() + QStringLiteral("/report.txt");
        {
            CStdioFileEx file(path, CStdioFileEx::GetOpenMode(c.encoding, c.flags));
            for (const char16_t *text : c.writes)
                file.WriteString(QString::fromUtf16(text));
            file.Close();
        }
        EXPECT_EQ(zt::test::readFile(path).toHex(' '), c.bytes.toHex(' ')) << c.what;
    }
}

TEST(StdioFileEx, TheOpenModeCarriesTheEncodingBesideTheFlags)
{
    EXPECT_EQ(CStdioFileEx::GetOpenMode(2, 0x1001), 0x201001u);
    EXPECT_EQ(CStdioFileEx::GetOpenMode(1, 0x1001), 0x101001u);
    EXPECT_EQ(CStdioFileEx::GetOpenMode(0, 0x1001), 0x1001u);
    EXPECT_EQ(CStdioFileEx::GetOpenMode(5, 0x1001), 0x1001u);
    CStdioFileEx file;
    EXPECT_EQ(file.Flags(), 0u);
}

TEST(StdioFileEx, AFullDiskRaisesTheFileExceptionInEveryEncoding)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    for (int encoding : {ePEncodingUnicode, ePEncodingUtf8, ePEncodingAnsi}) {
        CStdioFileEx file;
        CFileException error;
        ASSERT_TRUE(file.Open(QStringLiteral("/dev/full"),
                              CStdioFileEx::GetOpenMode(encoding, kWriteText), &error));
        try {
            file.WriteString(QStringLiteral("a line of the report\n"));
            ADD_FAILURE() << "a write to a full disk reported success, encoding " << encoding;
        } catch (const CFileException &failure) {
            EXPECT_EQ(failure.m_cause, CFileException::diskFull) << encoding;
            EXPECT_EQ(failure.m_strFileName, QStringLiteral("/dev/full"));
        }
    }
}

TEST(StdioFileEx, AFileThatCannotBeOpenedIsReportedAndAnExistingOneIsReadByLines)
{
    const QString folder = zt::test::makeTempFolder();
    CStdioFileEx missing;
    CFileException error;
    EXPECT_FALSE(
        missing.Open(folder + QStringLiteral("/none.txt"), CStdioFileEx::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_THROW(CStdioFileEx(folder + QStringLiteral("/none/x.txt"), kWriteText), CFileException);

    const QString path = folder + QStringLiteral("/lines.txt");
    ASSERT_TRUE(zt::test::writeFile(path, QByteArray("one\r\nt\xE9o\nlast")));
    CStdioFileEx file(path, CStdioFileEx::modeRead | CStdioFileEx::typeText);
    QString line;
    QStringList lines;
    while (file.ReadString(line))
        lines << line;
    EXPECT_EQ(lines, QStringList({QStringLiteral("one"), QString::fromUtf16(u"t\u00e9o"),
                                  QStringLiteral("last")}));
}

TEST(StdioFileEx, OpeningWithoutTruncationKeepsTheFileAndWritesFromItsStart)
{
    const QString path = zt::test::makeTempFolder() + QStringLiteral("/kept.txt");
    ASSERT_TRUE(zt::test::writeFile(path, QByteArray("abcdef")));
    {
        CStdioFileEx file(path, CStdioFileEx::modeCreate | CStdioFileEx::modeNoTruncate |
                                    CStdioFileEx::modeWrite | CStdioFileEx::typeBinary);
        file.WriteString(QStringLiteral("XY"));
    }
    EXPECT_EQ(zt::test::readFile(path), QByteArray("XYcdef"));
}

} // namespace kvx::test::StdioFileExTest
