#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/PathUtils.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

using namespace zt;

namespace {
struct TextCase
{
    QString input;
    QString expected;
    const char *why;
};
} // namespace

TEST(PathUtils, JoinPath)
{
    const struct
    {
        QString folder;
        QString name;
        QString expected;
        const char *why;
    } rows[] = {
        {"/data ", "a.ini", "/data/a.ini", "the folder is trimmed, a separator is put between"},
        {"  /data", "a.ini", "/data/a.ini", "leading blanks go too"},
        {"C:\\Data ", "a.ini", "C:\\Data/a.ini", "a Windows folder gets our separator"},
        {"/data/", "/a.ini", "/data//a.ini", "both separators stay when both are there"},
        {"C:\\Data\\", "\\a.ini", "C:\\Data\\\\a.ini", "backslashes likewise"},
        {"/data/", "a.ini", "/data/a.ini", "the folder's separator is used"},
        {"/data\\", "a.ini", "/data\\a.ini", "a trailing backslash counts as a separator"},
        {"/data", "\\a.ini", "/data\\a.ini", "a leading backslash of the name counts too"},
        {"", "a.ini", "a.ini", "an empty folder gives the name"},
        {"   ", " a.ini", " a.ini", "a blank folder is empty; the name is left alone"},
        {"/data", "", "/data/", "an empty name still gets the separator"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(JoinPath(row.folder, row.name), row.expected) << row.why;
}

TEST(PathUtils, SplittingTakesBothSeparators)
{
    const struct
    {
        QString path;
        QString folder;
        QString nameWithExtension;
        QString name;
        QString extension;
    } rows[] = {
        {"/home/u/chart.ztx", "/home/u/", "chart.ztx", "chart", ".ztx"},
        {"C:\\Charts\\Org.Chart.ztx", "C:\\Charts\\", "Org.Chart.ztx", "Org.Chart", ".ztx"},
        {"C:\\Mixed/sub\\file.txt", "C:\\Mixed/sub\\", "file.txt", "file", ".txt"},
        {"/folder.d/noext", "/folder.d/", "noext", "noext", ""},
        {"plain", "", "plain", "plain", ""},
        {"trailing.", "", "trailing.", "trailing", "."},
        {"/data/.hidden", "/data/", ".hidden", "", ".hidden"},
        {"/data/", "/data/", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(FolderOfPath(row.path), row.folder) << row.path.toStdString();
        EXPECT_EQ(FileNameOfPath(row.path, true), row.nameWithExtension) << row.path.toStdString();
        EXPECT_EQ(FileNameOfPath(row.path, false), row.name) << row.path.toStdString();
        EXPECT_EQ(ExtensionOfPath(row.path), row.extension) << row.path.toStdString();
    }
}

TEST(PathUtils, ExistenceTests)
{
    const QString folder = zt::test::makeTempFolder();
    const QString file = folder + "/a.txt";
    ASSERT_TRUE(zt::test::writeFile(file, "x"));
    EXPECT_TRUE(IsExistingFile(file));
    EXPECT_FALSE(IsExistingFolder(file));
    EXPECT_TRUE(IsExistingFolder(folder));
    EXPECT_FALSE(IsExistingFile(folder));
    EXPECT_FALSE(IsExistingFile(folder + "/missing"));
    EXPECT_FALSE(IsExistingFolder(folder + "/missing"));
    EXPECT_FALSE(IsExistingFile(QString()));
    EXPECT_FALSE(IsExistingFolder(QString()));
}

TEST(PathUtils, IsSameFile)
{
    const QString folder = zt::test::makeTempFolder();
    const QString file = folder + "/a.txt";
    const QString other = folder + "/b.txt";
    ASSERT_TRUE(zt::test::writeFile(file, "same bytes"));
    ASSERT_TRUE(zt::test::writeFile(other, "same bytes"));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(folder + "/hard.txt").constData()),
              0);
    ASSERT_TRUE(QFile::link(file, folder + "/soft.txt"));

    EXPECT_TRUE(IsSameFile(file, file));
    EXPECT_TRUE(IsSameFile(file, folder + "/./a.txt")) << "another spelling of the path";
    EXPECT_TRUE(IsSameFile(file, folder + "/hard.txt")) << "a hard link";
    EXPECT_TRUE(IsSameFile(folder + "/soft.txt", file)) << "a symbolic link";
    EXPECT_FALSE(IsSameFile(file, other)) << "equal content is not the same file";
    EXPECT_FALSE(IsSameFile(folder + "/x", folder + "/x")) << "paths that do not exist";
    EXPECT_FALSE(IsSameFile(file, folder + "/x"));
    EXPECT_FALSE(IsSameFile(QString(), QString()));
}

TEST(PathUtils, FileCrc32)
{
    const QString folder = zt::test::makeTempFolder();
    const struct
    {
        QByteArray content;
        uint32_t crc;
    } rows[] = {
        {"abc", 0x352441C2u},
        {"", 0x00000000u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    int n = 0;
    for (const auto &row : rows) {
        const QString path = folder + QStringLiteral("/f%1").arg(n++);
        ASSERT_TRUE(zt::test::writeFile(path, row.content));
        uint32_t crc = 0xDEADBEEF;
        ASSERT_TRUE(FileCrc32(path, crc)) << row.content.constData();
        EXPECT_EQ(crc, row.crc) << row.content.constData();
    }
    // A file larger than one read chunk.
    const QString big = folder + "/big";
    ASSERT_TRUE(zt::test::writeFile(big, QByteArray(200000, 'a')));
    uint32_t crc = 0;
    ASSERT_TRUE(FileCrc32(big, crc));
    EXPECT_EQ(crc, 0xE069539Bu);

    uint32_t untouched = 7;
    EXPECT_FALSE(FileCrc32(folder + "/missing", untouched));
    EXPECT_FALSE(FileCrc32(folder, untouched)) << "a folder is not a file to read";
    EXPECT_EQ(untouched, 7u);
}

TEST(PathUtils, FileMd5)
{
    const QString folder = zt::test::makeTempFolder();
    const QString path = folder + "/abc";
    ASSERT_TRUE(zt::test::writeFile(path, "abc"));
    unsigned char digest[20];
    std::memset(digest, 0xAA, sizeof digest);
    ASSERT_TRUE(FileMd5(path, digest, 16));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(digest), 16).toHex(),
              QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(digest[16], 0xAA) << "nothing is written past 16 bytes";

    std::memset(digest, 0xAA, sizeof digest);
    EXPECT_FALSE(FileMd5(path, digest, 20)) << "the buffer must be 16 bytes";
    EXPECT_FALSE(FileMd5(path, digest, 15));
    EXPECT_EQ(digest[0], 0xAA) << "a wrong length leaves the buffer alone";
    EXPECT_FALSE(FileMd5(path, nullptr, 16));

    EXPECT_FALSE(FileMd5(folder + "/missing", digest, 16));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(digest), 16), QByteArray(16, '\0'))
        << "the buffer is zeroed first";

    const QString big = folder + "/big";
    ASSERT_TRUE(zt::test::writeFile(big, QByteArray(200000, 'a')));
    ASSERT_TRUE(FileMd5(big, digest, 16));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(digest), 16).toHex(),
              QByteArray("561b1994f6baacd6e5eaf4baaa12849f"));
}

TEST(PathUtils, CanonicalizeUrl)
{
    QString out = QStringLiteral("unchanged");
    ASSERT_TRUE(CanonicalizeUrl(QStringLiteral("HTTPS://example.com/a%2Cb/./c?x=%41 1"), out));
    EXPECT_EQ(out, QStringLiteral("https://example.com/a%2Cb/./c?x=%41%201"));

    out = QStringLiteral("unchanged");
    EXPECT_FALSE(CanonicalizeUrl(QStringLiteral("not a url"), out));
    EXPECT_EQ(out, QStringLiteral("unchanged"));

    const QString longPath(2100, QLatin1Char('p'));
    EXPECT_FALSE(CanonicalizeUrl(QStringLiteral("http://example.com/") + longPath, out))
        << "longer than a URL may be";
    const QString fits(2083 - 19, QLatin1Char('p'));
    ASSERT_TRUE(CanonicalizeUrl(QStringLiteral("http://example.com/") + fits, out));
    EXPECT_EQ(out.size(), 2083);
}
