#include "Smorvale/Files/FileNameParts.h"

#include <gtest/gtest.h>

using sm::GetFileName;
using sm::GetFilePath;

namespace {

struct FileNamePartsRow
{
    const char *path;
    const char *name;
    const char *folder;
    const char *why;
};

const FileNamePartsRow kFileNamePartsRows[] = {
    {"C:\\charts\\sales.ztc", "sales.ztc", "C:\\charts\\", "backslashes"},
    {"/srv/charts/sales.ztc", "sales.ztc", "/srv/charts/", "slashes"},
    {"a\\b/c.txt", "c.txt", "a\\b/", "a backslash, then a later slash"},
    {"a/b\\c.txt", "c.txt", "a/b\\", "a slash, then a later backslash"},
    {"report.htm", "report.htm", "", "a bare name"},
    {"out/pages/", "", "out/pages/", "a separator at the end"},
    {"", "", "", "the empty path"},
    {"\\", "", "\\", "a lone separator"},
};

} // namespace

TEST(FileNameParts, SplitsAtTheLastSeparatorOfEitherKind)
{
    for (const FileNamePartsRow &row : kFileNamePartsRows) {
        const QString path = QString::fromUtf8(row.path);
        QString name = QStringLiteral("old");
        QString folder = QStringLiteral("old");
        EXPECT_TRUE(GetFileName(&path, &name)) << row.why;
        EXPECT_TRUE(GetFilePath(&path, &folder)) << row.why;
        EXPECT_EQ(name, QString::fromUtf8(row.name)) << row.why;
        EXPECT_EQ(folder, QString::fromUtf8(row.folder)) << row.why;
    }
}

TEST(FileNameParts, NullPointersChangeNothing)
{
    const QString path = QStringLiteral("a/b.txt");
    QString out = QStringLiteral("kept");
    EXPECT_FALSE(GetFileName(nullptr, &out));
    EXPECT_FALSE(GetFilePath(nullptr, &out));
    EXPECT_EQ(out, QStringLiteral("kept"));
    EXPECT_FALSE(GetFileName(&path, nullptr));
    EXPECT_FALSE(GetFilePath(&path, nullptr));
}

TEST(FileNameParts, OneStringMayBeBothArguments)
{
    QString text = QStringLiteral("dir\\sub/file.ztc");
    ASSERT_TRUE(GetFileName(&text, &text));
    EXPECT_EQ(text, QStringLiteral("file.ztc"));
    text = QStringLiteral("dir\\sub/file.ztc");
    ASSERT_TRUE(GetFilePath(&text, &text));
    EXPECT_EQ(text, QStringLiteral("dir\\sub/"));
}
