#include "Common/TestSupport/TestSupport.h"
#include "Platform/Profile/Profile.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace zt::platform;
using zt::test::makeTempFolder;
using zt::test::readFile;
using zt::test::writeFile;

namespace {

QByteArray utf16File(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QString iniWith(const QByteArray &content)
{
    const QString path = makeTempFolder(QStringLiteral("ini")) + QStringLiteral("/test.ini");
    EXPECT_TRUE(writeFile(path, content));
    return path;
}

const QByteArray sample = "; settings of the sample\r\n"
                          "[Application Data]\r\n"
                          "Main Title = Chart Maker \r\n"
                          "Quoted=\"  padded  \"\r\n"
                          "Single='x'\r\n"
                          "Lonely=\"\r\n"
                          "Empty=\r\n"
                          "Twice=first\r\n"
                          "twice=second\r\n"
                          ";Hidden=comment\r\n"
                          "Equation=a=b\r\n"
                          "\r\n"
                          "[ ServerURLs ]\r\n"
                          "Host=example.test\r\n"
                          "[Unclosed\r\n"
                          "Key=inside unclosed\r\n";

} // namespace

TEST(Profile, ReadsKeysOfSections)
{
    const QString path = iniWith(sample);
    struct Case
    {
        const char *section;
        const char *key;
        const char *expected;
        const char *why;
    };
    const Case cases[] = {
        {"Application Data", "Main Title", "Chart Maker", "blanks around key and value"},
        {"APPLICATION DATA", "main title", "Chart Maker", "names compare without case"},
        {"Application Data", "Quoted", "  padded  ", "enclosing quotes removed, inside kept"},
        {"Application Data", "Single", "x", "single quotes too"},
        {"Application Data", "Lonely", "\"", "one quote is not a pair"},
        {"Application Data", "Empty", "", "present and empty"},
        {"Application Data", "Twice", "first", "first of two keys wins"},
        {"Application Data", ";Hidden", "<dflt>", "comment lines are no keys"},
        {"Application Data", "Equation", "a=b", "value keeps later equals signs"},
        {"Application Data", "Host", "<dflt>", "key of another section"},
        {"ServerURLs", "host", "example.test", "blanks inside the brackets"},
        {"Unclosed", "Key", "inside unclosed", "header without closing bracket"},
        {"Missing", "Host", "<dflt>", "no such section"},
        {"ServerURLs", "Port", "<dflt>", "no such key"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readProfileString(path, c.section, c.key, QStringLiteral("<dflt>")),
                  QString::fromUtf8(c.expected))
            << c.why;
}

TEST(Profile, MissingFileGivesTheDefault)
{
    const QString path = makeTempFolder() + QStringLiteral("/absent.ini");
    EXPECT_EQ(readProfileString(path, "S", "K", QStringLiteral("fallback")), "fallback");
    EXPECT_EQ(readProfileString(path, "S", "K"), QString());
    EXPECT_EQ(readProfileString(QString(), "S", "K", QStringLiteral("d")), "d");
}

TEST(Profile, ReadsEveryEncodingAlike)
{
    const QString text = QStringLiteral("[Sect]\r\nName=Caf\u00e9 \u20ac\r\n");
    struct Case
    {
        const char *why;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"ANSI (windows-1252)", "[Sect]\r\nName=Caf\xE9 \x80\r\n"},
        {"UTF-16LE with BOM", utf16File(text)},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8()},
        {"Unix line ends", "[Sect]\nName=Caf\xE9 \x80\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readProfileString(iniWith(c.bytes), "sect", "name"),
                  QStringLiteral("Caf\u00e9 \u20ac"))
            << c.why;
}

TEST(Profile, ValueIsCutAtTheBufferSize)
{
    const QByteArray longValue(2000, 'v');
    const QString path = iniWith("[S]\nLong=" + longValue + "\nShort=abc\n");
    EXPECT_EQ(readProfileString(path, "S", "Long", {}, 1024).size(), 1023);
    EXPECT_EQ(readProfileString(path, "S", "Short", {}, 4), "abc");
    EXPECT_EQ(readProfileString(path, "S", "Short", {}, 3), "ab");
    EXPECT_EQ(readProfileString(path, "S", "Short", {}, 1), "");
    EXPECT_EQ(readProfileString(path, "S", "Short", {}, 0), "");
    EXPECT_EQ(readProfileString(path, "S", "Short", {}, -5), "");
    EXPECT_EQ(readProfileString(path, "S", "None", QStringLiteral("default"), 4), "def");

    // A character outside the BMP is never split in half.
    const QString path2 = iniWith("\xEF\xBB\xBF[S]\nK=a\xF0\x9F\x98\x80\n");
    EXPECT_EQ(readProfileString(path2, "S", "K", {}, 3), "a");
    EXPECT_EQ(readProfileString(path2, "S", "K", {}, 4), QString::fromUtf8("a\xF0\x9F\x98\x80"));
}

TEST(Profile, WriteCreatesAnAnsiFile)
{
    const QString path = makeTempFolder() + QStringLiteral("/new.ini");
    ASSERT_TRUE(writeProfileString(path, "Application Data", "Main Title", "Caf\u00e9"));
    EXPECT_EQ(readFile(path), QByteArray("[Application Data]\r\nMain Title=Caf\xE9\r\n"));
    ASSERT_TRUE(writeProfileString(path, "Other", "K", "v"));
    EXPECT_EQ(readFile(path),
              QByteArray("[Application Data]\r\nMain Title=Caf\xE9\r\n[Other]\r\nK=v\r\n"));
}

TEST(Profile, WriteKeepsEveryOtherLine)
{
    const QByteArray original = "; keep me\n[A]\nx = 1\nY=2\n\n[B]\nz=3";
    struct Case
    {
        const char *why;
        const char *section;
        const char *key;
        const char *value;
        QByteArray expected;
    };
    const Case cases[] = {
        {"replace a key, found without case", "a", "y", "new",
         "; keep me\n[A]\nx = 1\ny=new\n\n[B]\nz=3"},
        {"add a key before the blank line", "A", "w", "4",
         "; keep me\n[A]\nx = 1\nY=2\nw=4\n\n[B]\nz=3"},
        {"add a key to the last section", "B", "q", "5",
         "; keep me\n[A]\nx = 1\nY=2\n\n[B]\nz=3\nq=5\n"},
        {"add a section", "C", "k", "", "; keep me\n[A]\nx = 1\nY=2\n\n[B]\nz=3\n[C]\nk=\n"},
    };
    for (const Case &c : cases) {
        const QString path = iniWith(original);
        ASSERT_TRUE(writeProfileString(path, c.section, c.key, c.value)) << c.why;
        EXPECT_EQ(readFile(path), c.expected) << c.why;
        EXPECT_EQ(readProfileString(path, c.section, c.key, "<none>"), c.value) << c.why;
    }
}

TEST(Profile, WriteKeepsTheEncoding)
{
    const QString text = QStringLiteral("[S]\r\nOld=\u0416\r\n");
    {
        const QString path = iniWith(utf16File(text));
        ASSERT_TRUE(writeProfileString(path, "S", "New", QStringLiteral("\u20ac\u4e2d")));
        EXPECT_EQ(readFile(path), utf16File(text + QStringLiteral("New=\u20ac\u4e2d\r\n")));
    }
    {
        const QString path = iniWith("\xEF\xBB\xBF" + text.toUtf8());
        ASSERT_TRUE(writeProfileString(path, "S", "New", QStringLiteral("\u4e2d")));
        EXPECT_EQ(readFile(path),
                  "\xEF\xBB\xBF" + (text + QStringLiteral("New=\u4e2d\r\n")).toUtf8());
    }
    {
        const QString path = iniWith("[S]\r\nOld=\xE9\r\n");
        ASSERT_TRUE(writeProfileString(path, "S", "New", QStringLiteral("\u00fc")));
        EXPECT_EQ(readFile(path), QByteArray("[S]\r\nOld=\xE9\r\nNew=\xFC\r\n"));
    }
}

TEST(Profile, RefusesWhatOneLineCannotHold)
{
    const QByteArray original = "[S]\nK=v\n";
    struct Case
    {
        const char *why;
        QString section;
        QString key;
        QString value;
    };
    const Case cases[] = {
        {"line break in the value adds a section", "S", "K", "x\n[Evil]\nk=1"},
        {"carriage return in the value", "S", "K", "x\ry"},
        {"equals sign in the key", "S", "a=b", "v"},
        {"bracket in the section", "S]x", "K", "v"},
        {"empty section", "", "K", "v"},
        {"blank key", "S", "  ", "v"},
        {"key that reads as a section", "S", "[T]", "v"},
        {"key that reads as a comment", "S", ";K", "v"},
    };
    for (const Case &c : cases) {
        const QString path = iniWith(original);
        EXPECT_FALSE(writeProfileString(path, c.section, c.key, c.value)) << c.why;
        EXPECT_EQ(readFile(path), original) << c.why;
    }
}

TEST(Profile, FailedWriteLeavesNoFile)
{
    const QString folder = makeTempFolder();
    EXPECT_FALSE(writeProfileString(folder, "S", "K", "v")) << "a folder is no file";
    const QString inMissingFolder = folder + QStringLiteral("/missing/x.ini");
    EXPECT_FALSE(writeProfileString(inMissingFolder, "S", "K", "v"));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    EXPECT_FALSE(writeProfileString(QString(), "S", "K", "v"));
}
